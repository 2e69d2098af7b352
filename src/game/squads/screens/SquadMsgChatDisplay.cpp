/*
 * Turns squad messages into table rows and keeps those rows current until they are removed. A
 * message enters through ProcessMessage, which chooses by its type whether a row is made, has it
 * filled by the Setup methods, then stamps, sizes and trims. The maps keyed by message lead back
 * from a message to its row, so a removal has to clear them together through ForgetMessage. New
 * messages are refused until OnExistingMessagesSetup has run. Events later refilter the rows, drop
 * war requests and refresh the buttons of join requests.
 */
#include "game/squads/screens/SquadMsgChatDisplay.h"

#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/economy/rules/BattleRules.h"
#include "game/player/CurrentPlayer.h"
#include "game/squads/SquadController.h"
#include "game/squads/SquadMsgManager.h"
#include "game/squads/SquadUtils.h"
#include "game/squads/records/Squad.h"
#include "game/squads/screens/SquadSlidingScreen.h"
#include "game/squadwar/SquadWarData.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/events/PerkRecords.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/elements/UXLabel.h"
#include "game/ui/framework/elements/UXSlider.h"
#include "game/ui/framework/elements/UXSprite.h"
#include "game/ui/framework/elements/UXTexture.h"
#include "game/ui/framework/lists/UXTable.h"
#include "game/views/camera/UXCamera.h"

namespace kelvos {

// The table is set up before any row is added, and the observers are registered last, when the
// filter lists that OnEvent reads are complete.
SquadMsgChatDisplay::SquadMsgChatDisplay(SquadSlidingScreen* screen, UXTable* table)
    : AbstractSquadMsgDisplay(table), parentScreen(screen) {
    // Rows are placed by the table's layout, a hidden row takes no room, and the list hangs from its top.
    table->BypassLocalPositionOnAdd = true;
    table->SetHideInactive(true);
    table->ChangeScrollDirection(true);
    // ShowAll has no entry, because ProcessMessageByFilter lets it pass without a lookup. A type
    // may stand in more than one list, as Invite does under Requests and Updates.
    chatFilterMappings[ChatFilterType::Messages] = {SquadMsgType::Chat};
    chatFilterMappings[ChatFilterType::Requests] = {SquadMsgType::JoinRequest, SquadMsgType::TroopRequest,
                                                    SquadMsgType::Invite};
    chatFilterMappings[ChatFilterType::Replays] = {SquadMsgType::ShareBattle};
    chatFilterMappings[ChatFilterType::Updates] = {SquadMsgType::Join,
                                                   SquadMsgType::JoinRequestAccepted,
                                                   SquadMsgType::JoinRequestRejected,
                                                   SquadMsgType::InviteAccepted,
                                                   SquadMsgType::Leave,
                                                   SquadMsgType::Ejected,
                                                   SquadMsgType::Promotion,
                                                   SquadMsgType::Demotion,
                                                   SquadMsgType::Invite,
                                                   SquadMsgType::InviteRejected,
                                                   SquadMsgType::WarMatchMakingBegin,
                                                   SquadMsgType::WarStarted,
                                                   SquadMsgType::WarPrepared,
                                                   SquadMsgType::WarBuffBaseAttackStart,
                                                   SquadMsgType::WarBuffBaseAttackComplete,
                                                   SquadMsgType::WarPlayerAttackStart,
                                                   SquadMsgType::WarPlayerAttackComplete,
                                                   SquadMsgType::SquadLevelUp,
                                                   SquadMsgType::PerkUnlocked,
                                                   SquadMsgType::PerkUpgraded};
    // A squad fetched again may bring the player another rank, as when its owner leaves it to him.
    Service::EventManager->RegisterObserver(
        this, {EventId::SquadChatFilterUpdated, EventId::WarPhaseChanged, EventId::SquadDetailsUpdated});
    // Cleanup reads this flag, so that it unregisters once however often it is called.
    registered = true;
}

// Marks the end of the first load. Before this call a message passed as new is turned away by
// ProcessMessage, while one passed with isNew false is laid out.
void SquadMsgChatDisplay::OnExistingMessagesSetup() {
    readyForNewMessageSetup = true;
    // The feed opens at its newest rows, as a chat does, and so follows the rows that come next until the player drags
    // it back to read.
    if (table) {
        // Scrolling waits for the layout pass, as the end of the list is not known until the new
        // rows have their heights.
        table->RepositionItemsFrameDelayed(Bind(this, &SquadMsgChatDisplay::ScrollToNewest));
    }
}

// Lays out a batch of messages and then moves the view once for the whole batch, not once per row.
void SquadMsgChatDisplay::ProcessNewMessages(const std::vector<SquadMsg*>& messages) {
    // Read before the loop, because the rows added there push the end of the list away from where
    // the player was looking.
    const bool atTheNewest = table && table->ShowsItsEnd();
    bool shown = false;
    bool ownShown = false;
    for (SquadMsg* message : messages) {
        // The call has its own statement so that it runs for each message; placed behind the || it
        // would be skipped as soon as one row had been shown.
        const bool added = ProcessMessage(message, true);
        shown = added || shown;
        // OwnerData can be read here because added is true only for a message that passed the
        // owner check in ProcessMessage.
        ownShown = ownShown || (added && message->OwnerData->PlayerId == Service::CurrentPlayer->PlayerId);
    }
    // A batch may change nothing that needs a new layout: a donation that leaves its request
    // unfilled moves the progress bar but answers false, so the badges and the view are left as
    // they are.
    if (!shown) {
        return;
    }
    if (SquadSlidingScreen* screen = parentScreen.Get()) {
        screen->UpdateBadges();
    }
    if (!table) {
        return;
    }
    // A row comes in at the foot of the feed, which may lie below the view: the feed follows it there, as a chat
    // follows its newest line, when the player looked at the newest rows, and always to a line that he has just
    // sent, as he looks for it. One who has dragged up to read earlier rows keeps his place.
    if (ownShown || atTheNewest) {
        table->RepositionItemsFrameDelayed(Bind(this, &SquadMsgChatDisplay::ScrollToNewest));
    } else {
        table->RepositionItemsKeepingPlace();
    }
}

void SquadMsgChatDisplay::ScrollToNewest(AbstractUXList* list) {
    list->Scroll(1.0f);
}

// Through the base interface a message counts as new, so it too is refused before
// OnExistingMessagesSetup.
bool SquadMsgChatDisplay::ProcessMessage(SquadMsg* message) {
    return ProcessMessage(message, true);
}

namespace {

// Without a current squad nobody is a member, so role changes and troop requests make no row then.
bool IsMemberOfCurrentSquad(const std::string& playerId) {
    const Squad* squad = Service::SquadController->StateManager->GetCurrentSquad();
    return squad && SquadUtils::IsPlayerInSquad(playerId, squad);
}

}  // namespace

// Answers true when the message made a row or completed the troop request of an existing one.
// False covers refused messages as well as donations that only moved a progress bar.
bool SquadMsgChatDisplay::ProcessMessage(SquadMsg* message, bool isNew) {
    if (!message || !message->OwnerData || !table || (isNew && !readyForNewMessageSetup)) {
        return false;
    }
    // The number is used up even if the message is refused further down, so row ids may have gaps
    // but do not repeat. It starts at -1, which gives the first message 0, and it is also the sort
    // order passed to AddItem.
    ++nextItemId;
    // Perk messages that name a perk missing from the static data stop here, before any row exists
    // that would have to be taken away again.
    if (message->PerkData && !Service::StaticDataController->GetOptional<PerkVO>(message->PerkData->PerkUId)) {
        return false;
    }
    const std::string& ownerId = message->OwnerData->PlayerId;
    const std::string& ownerName = message->OwnerData->PlayerName;
    const std::string id = std::to_string(nextItemId);

    ChatItemElements* elements = nullptr;
    UXElement* item = nullptr;
    // One-line updates keep this height; the kinds with a message, buttons or a replay set a
    // taller one in their case.
    float height = CHAT_ITEM_UPDATEONLY_SIZE;
    uint32_t time = message->TimeSent;
    // Must run before the Setup call of its case, since elements is null until CreateNewChatItem
    // has filled it in.
    const auto oneLine = [&] { item = CreateNewChatItem(id, ITEM_TEMPLATE, message, elements); };

    switch (message->Type) {
        case SquadMsgType::Chat:
            item = CreateNewChatItem(id, ITEM_TEMPLATE, message, elements);
            SetupPlayerName(elements, ownerName, ownerId);
            SetupPlayerRole(elements, ownerId);
            SetupChatMessage(elements, message);
            height = CHAT_ITEM_SMALL_SIZE;
            break;
        case SquadMsgType::Join:
        case SquadMsgType::Leave:
        case SquadMsgType::Ejected:
            oneLine();
            SetupJoinOrLeave(elements, message);
            break;
        case SquadMsgType::JoinRequest:
            item = CreateNewChatItem(id, ITEM_TEMPLATE, message, elements);
            SetupPlayerName(elements, ownerName, ownerId);
            SetupJoinRequest(elements, message);
            SetupChatMessage(elements, message);
            // Remembered so that the accept and decline buttons can be switched when the player's
            // own rank changes.
            joinRequestItems[message] = item;
            height = CHAT_ITEM_LARGE_SIZE;
            break;
        case SquadMsgType::JoinRequestAccepted:
        case SquadMsgType::JoinRequestRejected:
            if (!message->ApplyData) {
                return false;
            }
            oneLine();
            SetupJoinOrLeave(elements, message);
            break;
        case SquadMsgType::InviteAccepted:
            if (!message->FriendInviteData) {
                return false;
            }
            oneLine();
            SetupInviteAccepted(elements, message);
            break;
        case SquadMsgType::Promotion:
        case SquadMsgType::Demotion:
            // SetupRoleChange reads the new role from MemberData without a check of its own, so a
            // message without it has to stop here.
            if (!IsMemberOfCurrentSquad(ownerId) || !message->MemberData) {
                return false;
            }
            oneLine();
            SetupRoleChange(elements, message);
            // The player's own promotion or demotion decides whether he may answer the join
            // requests already on display.
            if (ownerId == Service::CurrentPlayer->PlayerId) {
                UpdateExistingJoinRequestActionPermissions();
            }
            break;
        case SquadMsgType::ShareBattle:
            // The replay button needs a battle id and an opponent, and a battle version that this
            // client supports; without them the whole row is left out rather than shown without
            // its button.
            if (!message->ReplayData || !IsReplaySupported(*message->ReplayData) ||
                message->ReplayData->OpponentId.empty() || message->ReplayData->BattleId.empty()) {
                return false;
            }
            item = CreateNewChatItem(id, ITEM_TEMPLATE, message, elements);
            SetupPlayerName(elements, ownerName, ownerId);
            SetupPlayerRole(elements, ownerId);
            SetupChatMessage(elements, message);
            SetupBattleReplay(elements, message);
            height = CHAT_ITEM_LARGE_SIZE;
            break;
        case SquadMsgType::TroopRequest: {
            // A request without its data would be laid out from nothing.
            if (!message->RequestData) {
                return false;
            }
            if (!IsMemberOfCurrentSquad(ownerId)) {
                return false;
            }
            const bool isWar = message->RequestData->IsWarRequest();
            // A war request is shown only while its own war is in preparation. One that is read
            // later, for instance from the existing messages, is skipped.
            if (isWar && !CanShowWarTroopRequest(*message->RequestData)) {
                return false;
            }
            // Comes before the new row is made, so that an older open request of the same player
            // and kind is gone first. It reads RequestData, which was checked above.
            ReplaceEarlierRequest(message);
            item = CreateNewChatItem(id, ITEM_TEMPLATE, message, elements);
            SetupPlayerName(elements, ownerName, ownerId);
            SetupPlayerRole(elements, ownerId);
            SetupChatMessage(elements, message);
            // The request may already be full on arrival, when its donations were processed first
            // and wait in donationMsgsByRequestId. It then gets the small height of a row with
            // thanks only.
            const bool full = SetupTroopRequest(elements, message);
            if (isWar) {
                warTroopRequestItems[message] = item;
            }
            height = full ? CHAT_ITEM_SMALL_SIZE : CHAT_ITEM_LARGE_SIZE;
            break;
        }
        // A donation makes no row of its own. It updates the row of its request and goes on to the
        // steps below only if the request is now full.
        case SquadMsgType::TroopDonation:
            if (!message->DonationData) {
                return false;
            }
            elements = UpdateExistingTroopRequestWithDonation(message);
            if (!elements) {
                return false;
            }
            // From here on the request's row is handled as if it were new: it shrinks to the small
            // height and, as time still holds the donation's TimeSent, takes the donation's age.
            item = elements->parent.Get();
            height = CHAT_ITEM_SMALL_SIZE;
            break;
        case SquadMsgType::WarMatchMakingBegin:
            oneLine();
            SetupMatchmakingStarted(elements);
            break;
        case SquadMsgType::WarBuffBaseAttackComplete:
            // Attacks on a buff base that did not capture it leave no row.
            if (!message->WarEventData || !message->WarEventData->BuffBaseCaptured) {
                return false;
            }
            oneLine();
            SetupWarBuffBaseCaptured(elements, message);
            break;
        case SquadMsgType::WarPlayerAttackComplete:
            if (!message->WarEventData) {
                return false;
            }
            oneLine();
            SetupWarPlayerAttacked(elements, message);
            break;
        case SquadMsgType::WarEnded:
            oneLine();
            SetupWarEnded(elements);
            break;
        case SquadMsgType::SquadLevelUp:
            if (!message->SquadData) {
                return false;
            }
            oneLine();
            SetupSquadLeveledUp(elements, message);
            break;
        case SquadMsgType::PerkUnlocked:
            if (!message->PerkData) {
                return false;
            }
            oneLine();
            SetupPerkUnlocked(elements, message);
            break;
        case SquadMsgType::PerkUpgraded:
            if (!message->PerkData) {
                return false;
            }
            oneLine();
            SetupPerkUpgraded(elements, message);
            break;
        // Types without a case make no row, even those that the filter lists name, such as
        // WarStarted.
        default:
            return false;
    }
    if (!item || !elements) {
        return false;
    }
    // Stamping and sizing follow the Setup calls, because the height depends on the text that the
    // message label holds by now.
    SetupTimestamp(elements, time);
    ResizeItem(item, elements->PlayerMessageLabel.Get(), height);
    // Trimming comes last, so that the row just added is counted against the limit.
    TrimToMessageLimit();
    return true;
}

void SquadMsgChatDisplay::ReplaceEarlierRequest(SquadMsg* message) {
    // A request that arrives full neither removes an earlier one nor is recorded, so a later
    // request of the same player leaves it standing.
    if (IsRequestFull(message)) {
        return;
    }
    // War and ordinary requests have separate keys, so a player can have one of each on display.
    // Player "42" is stored under "42" for an ordinary request and under "42war" for a war
    // request.
    const std::string key = Concat(message->OwnerData->PlayerId, message->RequestData->IsWarRequest() ? "war" : "");
    if (const Ref<SquadMsg>* earlier = Find(lastRequestMessage, key)) {
        // A copy, not the pointer into the map: RemoveItemForMsg ends in ForgetMessage, which
        // erases this very entry, and the message must outlive that.
        const Ref<SquadMsg> previous = *earlier;
        if (ChatItemElements* elements = ElementsOf(previous.Get())) {
            RemoveItemForMsg(elements->parent.Get(), previous.Get());
        }
    }
    lastRequestMessage[key] = message;
}

// Clones a row, ties it to its message in both directions and applies the current filter. The map
// leads from message to row and the row's Tag leads back, which TrimToMessageLimit relies on.
UXElement* SquadMsgChatDisplay::CreateNewChatItem(const std::string& id, const std::string& templateName,
                                                  SquadMsg* message, ChatItemElements*& elements) {
    // The template is set on the table only when it differs from the last one used, so
    // currentTemplate must match what the table holds.
    if (templateName != currentTemplate) {
        table->SetTemplateItem(templateName);
        currentTemplate = templateName;
    }
    UXElement* item = table->CloneTemplateItem(id);
    table->AddItem(item, nextItemId);
    auto* record = New<ChatItemElements>();
    record->Message = message;
    msgToElementsMap[message] = record;
    item->Tag = record;
    if (templateName == ITEM_TEMPLATE) {
        SetupChatItemElements(record, id, item);
    } else {
        record->parent = item;
    }
    // Needs record->parent, which both branches above have set. A row that the filter excludes is
    // still created, so that a change of filter can reveal it.
    ProcessMessageByFilter(Service::SquadController->StateManager->GetSquadScreenChatFilterType(), message, record);
    elements = record;
    return item;
}

// Looks up the parts of a cloned row and puts them in a common starting state: mostly hidden, so
// that a Setup method needs to reveal only what its kind of row uses.
void SquadMsgChatDisplay::SetupChatItemElements(ChatItemElements* elements, const std::string& id, UXElement* item) {
    elements->parent = item;
    // The part's type comes from the field passed in. Where a visibility is given, the part is
    // used at once, so its name has to exist in the template.
    const auto find = [&]<class T>(Ref<T>& field, const char* name, std::optional<bool> visible) {
        field = table->GetSubElement<T>(id, name);
        if (visible) {
            field->SetVisible(*visible);
        }
    };
    // An empty optional leaves a part's visibility as the template has it.
    constexpr std::optional<bool> kept;
    find(elements->PrimaryButton, "BtnPrimary", false);
    find(elements->PrimaryButtonLabel, "LabelBtnPrimary", kept);
    find(elements->SecondaryButton, "BtnSecondary", false);
    find(elements->SecondaryButtonLabel, "LabelBtnSecondary", kept);
    find(elements->DonateProgBar, "PbarDonate", false);
    find(elements->DonateProgBarLabel, "LabelPbarDonate", kept);
    find(elements->DonateRewardLabel, "LabelDonateReward", false);
    find(elements->MessageBG, "SpritePlayerMessage", false);
    find(elements->ReplayParent, "Replay", false);
    find(elements->ReplayTypeLabel, "LabelReplayType", kept);
    find(elements->ReplayDamageLabel, "LabelDamage", kept);
    find(elements->ReplayOpponentNameLabel, "LabelOpponentName", kept);
    find(elements->ReplayMedals, "LabelReplayMedals", kept);
    find(elements->ReplayStar1, "SpriteStar1", kept);
    find(elements->ReplayStar2, "SpriteStar2", kept);
    find(elements->ReplayStar3, "SpriteStar3", kept);
    find(elements->PlayerMessageLabel, "LabelPlayerMessage", false);
    find(elements->PlayerNameLabel, "LabelPlayerName", false);
    find(elements->PlayerRoleLabel, "LabelPlayerRole", false);
    find(elements->LabelSquadUpdate, "LabelSquadUpdate", false);
    find(elements->SpriteMessageArrow, "SpritePlayerMessageArrow", false);
    find(elements->TimestampLabel, "LabelTimeStamp", false);
    // The ordinary container is the starting choice; SetupTroopRequest swaps it for the war
    // container or hides both.
    find(elements->ContainerChat, "ContainerChat", true);
    find(elements->ContainerChatWar, "ContainerChatWar", false);
    find(elements->SpriteWarIcon, "SpriteWarIcon", false);
    find(elements->WarRequestTexture, "TextureWarRequest", kept);
}

// A filter that has no list hides the row. Only visibility changes here; the caller has to
// reposition the table, since hidden rows take no room.
void SquadMsgChatDisplay::ProcessMessageByFilter(ChatFilterType filter, const SquadMsg* message,
                                                 ChatItemElements* elements) {
    bool visible = filter == ChatFilterType::ShowAll;
    if (!visible) {
        if (const std::vector<SquadMsgType>* types = Find(chatFilterMappings, filter)) {
            visible = Contains(*types, message->Type);
        }
    }
    elements->parent->SetVisible(visible);
}

void SquadMsgChatDisplay::ResizeItem(UXElement* item, UXLabel* messageLabel, float desiredHeight) {
    // The fixed heights are multiplied by the camera's scale, while the label heights are added
    // unscaled. At scale 2, a small row whose label is 60 high with lines of 20 gets 40 + 110 * 2
    // = 260.
    const float scale = item->uxCamera ? item->uxCamera->Scale() : 1.0f;
    // A message of several lines makes its row taller by the lines beyond the first.
    const float extra =
        messageLabel && messageLabel->Visible() ? messageLabel->Height() - messageLabel->LineHeight() : 0.0f;
    // A label lower than one line gives a negative extra, which is held at zero so that the row
    // does not fall below its base height.
    item->SetHeight(std::max(0.0f, extra) + desiredHeight * scale);
}

// Clears the entries that lead from this message to a row. The pointer serves only as a key, as
// erasing the record may release the message. Donations stay, since they are filed by request id.
void SquadMsgChatDisplay::ForgetMessage(const SquadMsg* message) {
    msgToElementsMap.erase(message);
    joinRequestItems.erase(message);
    warTroopRequestItems.erase(message);
    std::erase_if(lastRequestMessage, [message](const auto& entry) { return entry.second.Get() == message; });
}

// The row leaves the table before the screen destroys it, so the table does not keep a destroyed
// element. The message is forgotten even when there is no row or table.
void SquadMsgChatDisplay::RemoveItemForMsg(UXElement* item, const SquadMsg* message) {
    if (item && table) {
        table->RemoveItem(item);
        if (SquadSlidingScreen* screen = parentScreen.Get()) {
            screen->DestroyElement(item);
        }
        table->RepositionItems();
    }
    ForgetMessage(message);
}

// A message that has no row is no error: ElementsOf answers null and nothing is taken from the
// table.
void SquadMsgChatDisplay::RemoveMessage(SquadMsg* message) {
    if (ChatItemElements* elements = ElementsOf(message)) {
        RemoveItemForMsg(elements->parent.Get(), message);
    }
    joinRequestItems.erase(message);
    warTroopRequestItems.erase(message);
}

// The oldest row goes but for one that the feed keeps however busy it has been, as a standing application.
void SquadMsgChatDisplay::TrimToMessageLimit() {
    // One call removes at most one row, which keeps pace with ProcessMessage as it calls this
    // after each row. The layout is left to the caller.
    if (!table || table->Count() <= Service::SquadController->MessageLimit) {
        return;
    }
    UXElement* oldest = nullptr;
    Ref<SquadMsg> message;
    // Row 0 is the oldest, because item numbers grow. With a limit of 50 and 51 rows, of which the
    // first two outlast the limit, the third goes.
    for (int32_t row = 0; row < table->Count() && !oldest; ++row) {
        UXElement* item = table->GetItem(row);
        auto* elements = item->Tag.TryAs<ChatItemElements>();
        message = elements ? elements->Message : Ref<SquadMsg>();
        if (!message || !SquadMsgManager::OutlastsTheLimit(message.Get())) {
            oldest = item;
        }
    }
    // If each row outlasts the limit, the feed is allowed to exceed it.
    if (!oldest) {
        return;
    }
    // The local message reference keeps the message alive until ForgetMessage below has finished
    // with it.
    table->RemoveItem(oldest);
    if (SquadSlidingScreen* screen = parentScreen.Get()) {
        screen->DestroyElement(oldest);
    }
    if (message) {
        ForgetMessage(message.Get());
    }
}

// A count above the number of rows empties the table: with 5 rows and a count of 8 the loop ends
// after 5 and the answer is 0. A negative count removes nothing.
int32_t SquadMsgChatDisplay::RemoveElementsByCount(int32_t count) {
    if (!table) {
        return 0;
    }
    for (int32_t i = 0; i < count && table->Count() > 0; ++i) {
        UXElement* newest = table->GetItem(table->Count() - 1);
        table->RemoveItem(newest);
        if (SquadSlidingScreen* screen = parentScreen.Get()) {
            screen->DestroyElement(newest);
        }
    }
    return table->Count();
}

// Every row's age moves on, from the time that the row was stamped with: one-line updates and shared battles
// without words too, and a filled request keeps the age of the donation that filled it.
void SquadMsgChatDisplay::UpdateAllTimestamps() {
    // Rows hidden by the filter are updated as well, so their age is right when they are shown
    // again.
    for (const auto& [message, elements] : msgToElementsMap) {
        UpdateTimestampLabel(elements->TimestampLabel.Get(), elements->Time);
    }
}

// Handles the three events registered in the constructor and leaves them for other observers too.
EatResponse SquadMsgChatDisplay::OnEvent(EventId id, const Cookie& cookie) {
    if (id == EventId::SquadChatFilterUpdated) {
        const auto filter = cookie.As<ChatFilterType>();
        for (const auto& [message, elements] : msgToElementsMap) {
            ProcessMessageByFilter(filter, message, elements.Get());
        }
        if (table) {
            // The rows that have just been hidden or revealed change the room needed, so the
            // layout has to be redone.
            table->RepositionItems();
        }
    } else if (id == EventId::WarPhaseChanged) {
        const auto phase = cookie.TryAs<SquadWarStatusType>();
        // The action phase ends the time in which CanShowWarTroopRequest allows a war request, so
        // the rows already on display go as well.
        if (phase && *phase == SquadWarStatusType::PhaseAction) {
            // Removing forgets, so the rows are walked by a copy.
            const std::vector<std::pair<const SquadMsg*, Ref<UXElement>>> items(warTroopRequestItems.begin(),
                                                                                warTroopRequestItems.end());
            for (const auto& [message, item] : items) {
                RemoveItemForMsg(item.Get(), message);
            }
            warTroopRequestItems.clear();
        }
    } else if (id == EventId::SquadDetailsUpdated) {
        UpdateExistingJoinRequestActionPermissions();
    }
    return EatResponse::NotEaten;
}

// Once the row map is empty, ElementsOf answers null, so a server reply to a join request that
// arrives afterwards changes no row.
void SquadMsgChatDisplay::Cleanup() {
    msgToElementsMap.clear();
    chatFilterMappings.clear();
    joinRequestItems.clear();
    warTroopRequestItems.clear();
    if (registered) {
        Service::EventManager->UnregisterObserver(
            this, {EventId::SquadChatFilterUpdated, EventId::WarPhaseChanged, EventId::SquadDetailsUpdated});
        registered = false;
    }
}

int32_t SquadMsgChatDisplay::ItemCount() const {
    return table ? table->Count() : 0;
}

// Null means that the message was not given a row or that its row has been forgotten; callers
// treat both alike.
ChatItemElements* SquadMsgChatDisplay::ElementsOf(const SquadMsg* message) const {
    const Ref<ChatItemElements>* found = Find(msgToElementsMap, message);
    return found ? found->Get() : nullptr;
}

}  // namespace kelvos
