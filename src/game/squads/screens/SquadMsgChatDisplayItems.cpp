/*
 * Fills the parts of a row with the text, colours and buttons of its message, and carries out what
 * those buttons do. ProcessMessage has checked the message's data before it calls a Setup method,
 * so most of these read it without checks. A button carries its message as its Tag, and the click
 * handler takes it from there, since one handler serves many rows. SetupTroopRequest also runs for
 * later donations and works the request's state out afresh from donationMsgsByRequestId.
 */
#include "game/battle/pvp/PvpManager.h"
#include "game/core/EventManager.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/economy/rules/BattleRules.h"
#include "game/galaxy/GalaxyViewController.h"
#include "game/player/BattleParticipant.h"
#include "game/player/CurrentPlayer.h"
#include "game/server/ServerAPI.h"
#include "game/squads/SquadController.h"
#include "game/squads/SquadMsgUtils.h"
#include "game/squads/SquadUtils.h"
#include "game/squads/chat/ChatTimeConversionUtils.h"
#include "game/squads/perks/PerkViewController.h"
#include "game/squads/records/PerksInfo.h"
#include "game/squads/records/Squad.h"
#include "game/squads/screens/SquadMsgChatDisplay.h"
#include "game/squads/screens/SquadSlidingScreen.h"
#include "game/squadwar/SquadWarData.h"
#include "game/squadwar/SquadWarManager.h"
#include "game/startup/states/GameStateMachine.h"
#include "game/startup/states/MapStates.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/events/PerkRecords.h"
#include "game/staticdata/records/units/TroopTypeVO.h"
#include "game/staticdata/text/Lang.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/elements/UXLabel.h"
#include "game/ui/framework/elements/UXSlider.h"
#include "game/ui/framework/elements/UXSprite.h"
#include "game/ui/framework/elements/UXTexture.h"
#include "game/ui/framework/screens/ProcessingScreen.h"

// What each kind of row of the squad feed shows, and what its buttons do.
namespace kelvos {
namespace {

const Squad* CurrentSquad() {
    return Service::SquadController->StateManager->GetCurrentSquad();
}

// Null stands for a role that has no text, and RoleText turns it into an empty string, so an
// unknown role leaves a gap in a sentence instead of failing.
const char* RoleTextId(SquadRole role) {
    switch (role) {
        case SquadRole::Member:
            return "SQUAD_MEMBER";
        case SquadRole::Officer:
            return "SQUAD_OFFICER";
        case SquadRole::Owner:
            return "SQUAD_OWNER";
        default:
            return nullptr;
    }
}

std::string RoleText(Lang* lang, SquadRole role) {
    const char* id = RoleTextId(role);
    return id ? lang->Get(id) : std::string();
}

// Text parts start hidden in a new row, so setting the text alone would show nothing.
void ShowText(UXLabel* label, const std::string& text) {
    label->SetVisible(true);
    label->SetText(text);
}

}  // namespace

void SquadMsgChatDisplay::SetupPlayerName(ChatItemElements* elements, const std::string& playerName,
                                          const std::string& playerId) {
    // Counted in UTF-16 units, as the names are limited where they are made.
    std::string name = playerName;
    // A name of exactly 30 units stays whole; one of 31 is cut to 30 and then gets the suffix, so
    // the result may be longer than the limit.
    if (Text::Utf16Length(name) > MAX_PLAYER_NAME_LENGTH) {
        name = Concat(Text::TruncateUtf16(name, MAX_PLAYER_NAME_LENGTH),
                      Service::Lang->Get("SQUAD_CHAT_PLAYER_NAME_SUFFIX"));
    }
    // Added after the cut, so that the spaces are neither counted nor lost.
    name += PLAYER_NAME_SPACING;
    ShowText(elements->PlayerNameLabel.Get(), ApplyPlayerColor(playerId, name));
}

// The colour is part of a localized text that wraps the name. It depends on the current squad at
// the time of the call, so a name already shown keeps its colour when that changes.
std::string SquadMsgChatDisplay::ApplyPlayerColor(const std::string& playerId, const std::string& text) const {
    const bool prestige = SquadUtils::IsSquadMemeberPrestige(playerId, CurrentSquad());
    return Service::Lang->Get(prestige ? "SQUAD_CHAT_PRESTIGE_PLAYER_NAME_COLORIZE" : "SQUAD_CHAT_PLAYER_NAME_COLORIZE",
                              text);
}

void SquadMsgChatDisplay::SetupPlayerRole(ChatItemElements* elements, const std::string& playerId) {
    const Squad* squad = CurrentSquad();
    const SquadMember* member = SquadUtils::GetSquadMemberById(squad, playerId);
    // The sender may have left the squad since he wrote. His row then stays without a role, as the
    // label is hidden from the start.
    if (!member) {
        return;
    }
    const bool prestige = SquadUtils::IsSquadMemeberPrestige(playerId, squad);
    ShowText(elements->PlayerRoleLabel.Get(),
             Service::Lang->Get(prestige ? "SQUAD_ROLE_EMPHASIS_PRESTIGE" : "SQUAD_ROLE_EMPHASIS",
                                RoleText(Service::Lang, member->Role)));
}

// Without chat data the label stays hidden but the background still shows, because shared battles
// and requests use it even when they come without words.
void SquadMsgChatDisplay::SetupChatMessage(ChatItemElements* elements, const SquadMsg* message) {
    if (message->ChatData) {
        ShowText(elements->PlayerMessageLabel.Get(), message->ChatData->Message);
    }
    elements->MessageBG->SetVisible(true);
}

// The time is stored as well as shown, because UpdateAllTimestamps works out the age again from
// it. For a request that a donation has filled, the time passed in is the donation's.
void SquadMsgChatDisplay::SetupTimestamp(ChatItemElements* elements, uint32_t time) {
    elements->Time = time;
    elements->TimestampLabel->SetVisible(true);
    UpdateTimestampLabel(elements->TimestampLabel.Get(), time);
    elements->SpriteMessageArrow->SetVisible(false);
}

// The text is an age and not a date, so it goes stale and has to be set again as time passes.
void SquadMsgChatDisplay::UpdateTimestampLabel(UXLabel* label, uint32_t time) {
    label->SetText(ChatTimeConversionUtils::GetFormattedAge(time, Service::Lang));
}

// One-line updates.

void SquadMsgChatDisplay::SetupJoinOrLeave(ChatItemElements* elements, const SquadMsg* message) {
    const SqmOwnerData& owner = *message->OwnerData;
    // The text id is built from the message type, which lets one method serve joins, departures,
    // ejections and answered join requests. A type sent here needs a text whose id is its name
    // followed by _SQUAD_NOTIF.
    ShowText(elements->LabelSquadUpdate.Get(), Service::Lang->Get(Concat(ToString(message->Type), "_SQUAD_NOTIF"),
                                                                  ApplyPlayerColor(owner.PlayerId, owner.PlayerName)));
}

// Uses the same text ids by type as SetupJoinOrLeave, with the new role as a second argument.
// MemberData must be present.
void SquadMsgChatDisplay::SetupRoleChange(ChatItemElements* elements, const SquadMsg* message) {
    const SqmOwnerData& owner = *message->OwnerData;
    ShowText(elements->LabelSquadUpdate.Get(),
             Service::Lang->Get(Concat(ToString(message->Type), "_SQUAD_NOTIF"),
                                ApplyPlayerColor(owner.PlayerId, owner.PlayerName),
                                RoleText(Service::Lang, message->MemberData->MemberRole)));
}

// The owner of the message is the player who accepted; the invite data names the one who had
// invited him.
void SquadMsgChatDisplay::SetupInviteAccepted(ChatItemElements* elements, const SquadMsg* message) {
    const SqmOwnerData& owner = *message->OwnerData;
    const SqmFriendInviteData& invite = *message->FriendInviteData;
    ShowText(elements->LabelSquadUpdate.Get(),
             Service::Lang->Get("SQUAD_INVITE_ACCEPTED_CHAT", ApplyPlayerColor(owner.PlayerId, owner.PlayerName),
                                ApplyPlayerColor(invite.SenderId, invite.SenderName)));
}

void SquadMsgChatDisplay::SetupMatchmakingStarted(ChatItemElements* elements) {
    ShowText(elements->LabelSquadUpdate.Get(), Service::Lang->Get("WAR_MATCHMAKING_STARTED"));
}

// Reached only for attacks that captured the base, so the text can state the capture as a fact.
void SquadMsgChatDisplay::SetupWarBuffBaseCaptured(ChatItemElements* elements, const SquadMsg* message) {
    const SqmOwnerData& owner = *message->OwnerData;
    ShowText(elements->LabelSquadUpdate.Get(),
             Service::Lang->Get(
                 "WAR_BUFF_BASE_CAPTURED",
                 Service::SquadController->WarManager->GetWarBuffDisplayName(message->WarEventData->BuffBaseUid),
                 ApplyPlayerColor(owner.PlayerId, owner.PlayerName)));
}

void SquadMsgChatDisplay::SetupWarPlayerAttacked(ChatItemElements* elements, const SquadMsg* message) {
    const SqmOwnerData& owner = *message->OwnerData;
    const SqmWarEventData& event = *message->WarEventData;
    // The arguments fill the text by position: opponent, attacker, stars, points. A change in
    // their order would need the same change in each translation.
    ShowText(elements->LabelSquadUpdate.Get(), Service::Lang->Get("WAR_PLAYER_ATTACKED", event.OpponentName,
                                                                  ApplyPlayerColor(owner.PlayerId, owner.PlayerName),
                                                                  event.StarsEarned, event.VictoryPointsTaken));
}

void SquadMsgChatDisplay::SetupWarEnded(ChatItemElements* elements) {
    ShowText(elements->LabelSquadUpdate.Get(), Service::Lang->Get("WAR_END_TRANSMISSION_TITLE"));
}

void SquadMsgChatDisplay::SetupSquadLeveledUp(ChatItemElements* elements, const SquadMsg* message) {
    ShowText(elements->LabelSquadUpdate.Get(),
             Service::Lang->Get("PERK_SQUAD_CHAT_LEVEL_UP", std::to_string(message->SquadData->Level)));
}

// The name belongs to the perk's group, so the tiers of one perk share it. ProcessMessage has
// turned away unknown perks already; the empty name is for a lookup that fails all the same.
void SquadMsgChatDisplay::SetupPerkUnlocked(ChatItemElements* elements, const SquadMsg* message) {
    const auto* perk = Service::StaticDataController->GetOptional<PerkVO>(message->PerkData->PerkUId);
    const std::string name = perk ? Service::PerkViewController->GetPerkNameForGroup(perk->PerkGroup()) : "";
    ShowText(elements->LabelSquadUpdate.Get(), Service::Lang->Get("PERK_SQUAD_CHAT_PERK_UNLOCK", name));
}

// Differs from an unlocked perk in naming the tier too, because the group's name does not tell
// which tier was reached.
void SquadMsgChatDisplay::SetupPerkUpgraded(ChatItemElements* elements, const SquadMsg* message) {
    const auto* perk = Service::StaticDataController->GetOptional<PerkVO>(message->PerkData->PerkUId);
    const std::string name = perk ? Service::PerkViewController->GetPerkNameForGroup(perk->PerkGroup()) : "";
    const std::string tier = perk ? std::to_string(perk->PerkTier()) : "";
    ShowText(elements->LabelSquadUpdate.Get(), Service::Lang->Get("PERK_SQUAD_CHAT_PERK_UPGRADE", name, tier));
}

// Join requests.

void SquadMsgChatDisplay::SetupJoinRequest(ChatItemElements* elements, SquadMsg* message) {
    // Both buttons are revealed for each viewer, and the permission check at the end decides
    // whether they can be pressed.
    elements->PrimaryButton->SetVisible(true);
    elements->PrimaryButtonLabel->SetText(Service::Lang->Get("BUTTON_ACCEPT"));
    // The Tag is what the click handlers read to learn which request the button belongs to.
    elements->PrimaryButton->Tag = message;
    elements->PrimaryButton->OnClicked = Bind(this, &SquadMsgChatDisplay::OnJoinAcceptClicked);
    elements->SecondaryButton->SetVisible(true);
    elements->SecondaryButtonLabel->SetText(Service::Lang->Get("BUTTON_DECLINE"));
    elements->SecondaryButton->Tag = message;
    elements->SecondaryButton->OnClicked = Bind(this, &SquadMsgChatDisplay::OnDeclineClicked);
    UpdateJoinRequestActionPermission(elements, message);
}

// Runs when the row is made and again whenever the player's rank may have changed, so it sets both
// states and does not merely enable.
void SquadMsgChatDisplay::UpdateJoinRequestActionPermission(ChatItemElements* elements, const SquadMsg* message) {
    const bool own = message->OwnerData->PlayerId == Service::CurrentPlayer->PlayerId;
    // Needs a rank other than Member and a request from somebody else. An officer can answer
    // another player's request, while a plain member sees the same buttons disabled.
    const bool enabled = !own && Service::SquadController->StateManager->Role != SquadRole::Member;
    elements->PrimaryButton->SetEnabled(enabled);
    elements->SecondaryButton->SetEnabled(enabled);
}

void SquadMsgChatDisplay::UpdateExistingJoinRequestActionPermissions() {
    for (const auto& [message, item] : joinRequestItems) {
        // A request whose row has been forgotten is passed over.
        if (ChatItemElements* elements = ElementsOf(message)) {
            UpdateJoinRequestActionPermission(elements, message);
        }
    }
}

// Sends the acceptance and waits: the row is not touched until the answer arrives in
// OnJoinRequestAccepted.
void SquadMsgChatDisplay::OnJoinAcceptClicked(UXButton* button) {
    auto* message = button->Tag.TryAs<SquadMsg>();
    if (!message || !message->OwnerData) {
        return;
    }
    // The processing screen stays up until OnJoinRequestHandled hides it, so it is shown only
    // after the checks above. An early return after this point would leave it standing.
    ProcessingScreen::Show();
    // The message is passed as the cookie, by which the callback finds the row again.
    Service::SquadController->TakeAction(SquadMsgUtils::CreateAcceptJoinRequestMessage(
        message->OwnerData->PlayerId, JOIN_ACCEPT_SOURCE, Bind(this, &SquadMsgChatDisplay::OnJoinRequestAccepted),
        message));
}

// Follows the same course as accepting, with its own callback, since the answer itself does not
// say which button was pressed.
void SquadMsgChatDisplay::OnDeclineClicked(UXButton* button) {
    auto* message = button->Tag.TryAs<SquadMsg>();
    if (!message || !message->OwnerData) {
        return;
    }
    ProcessingScreen::Show();
    Service::SquadController->TakeAction(SquadMsgUtils::CreateRejectJoinRequestMessage(
        message->OwnerData->PlayerId, Bind(this, &SquadMsgChatDisplay::OnJoinRequestDeclined), message));
}

void SquadMsgChatDisplay::OnJoinRequestAccepted(bool success, const Cookie& cookie) {
    OnJoinRequestHandled(success, cookie.TryAs<SquadMsg>(), true);
}

void SquadMsgChatDisplay::OnJoinRequestDeclined(bool success, const Cookie& cookie) {
    OnJoinRequestHandled(success, cookie.TryAs<SquadMsg>(), false);
}

// The common end of accepting and declining. The row stays in the feed, with the outcome in place
// of its buttons.
void SquadMsgChatDisplay::OnJoinRequestHandled(bool success, SquadMsg* message, bool accepted) {
    // Comes before any return, so that a failed request also frees the screen.
    ProcessingScreen::Hide();
    ChatItemElements* elements = message ? ElementsOf(message) : nullptr;
    // After a failure the buttons remain, so the player can try again. The row itself may have
    // gone while the answer was under way, and then there is nothing to change.
    if (!success || !elements) {
        return;
    }
    elements->PrimaryButton->SetVisible(false);
    elements->SecondaryButton->SetVisible(false);
    static constexpr Color WELCOME_COLOR{0.0f, 1.0f, 0.0f, 1.0f};
    static constexpr Color REJECTED_COLOR{1.0f, 0.0f, 0.0f, 1.0f};
    // The label that held the applicant's own words now takes the outcome, in green for a welcome
    // and red for a rejection.
    UXLabel* label = elements->PlayerMessageLabel.Get();
    ShowText(label, Service::Lang->Get(accepted ? "s_sqd_Welcome" : "s_sqd_Rejected", message->OwnerData->PlayerName));
    label->SetTextColor(accepted ? WELCOME_COLOR : REJECTED_COLOR);
}

// Troop requests and donations.

bool SquadMsgChatDisplay::CanShowWarTroopRequest(const SqmRequestData& request) const {
    const SquadWarData* war = Service::SquadController->WarManager->CurrentSquadWar.Get();
    // The ids are compared because a request may stem from an earlier war. The phase is taken by
    // server time, so the device's clock plays no part.
    return war && war->WarId == request.WarId &&
           SquadUtils::GetWarStatus(war, Service::ServerAPI->ServerTime()) == SquadWarStatusType::PhasePrep;
}

// Adds up troop size times count: 4 troops of size 3 and 5 of size 1 take 17. A donation without
// data counts as 0.
int32_t SquadMsgChatDisplay::DonatedSize(const SquadMsg* donation) const {
    if (!donation->DonationData) {
        return 0;
    }
    int32_t size = 0;
    for (const auto& [uid, count] : donation->DonationData->Donations) {
        // Content of another version may name a troop that this one lacks; it takes no room here.
        if (const auto* troop = Service::StaticDataController->GetOptional<TroopTypeVO>(uid)) {
            size += troop->Size() * count;
        }
    }
    return size;
}

// Must reach the same verdict as SetupTroopRequest, which makes the same sum while it fills the
// row. This one is needed earlier, when ReplaceEarlierRequest has to decide before a row exists.
bool SquadMsgChatDisplay::IsRequestFull(const SquadMsg* message) const {
    const auto* donations = Find(donationMsgsByRequestId, message->NotifId);
    // Without a recorded donation a request does not count as full, whatever its capacities say.
    if (!donations || !message->RequestData) {
        return false;
    }
    const SqmRequestData& request = *message->RequestData;
    // The room that was already taken when the request was made counts as given. With a total of
    // 40 and 30 available at the start, the sum begins at 10 and donations of size 30 fill it.
    int32_t given = request.TotalCapacity - request.StartingAvailableCapacity;
    for (const Ref<SquadMsg>& donation : *donations) {
        given += DonatedSize(donation.Get());
    }
    return given >= request.TotalCapacity;
}

// Brings a request's row in line with the donations known so far and answers whether it is full.
// The sum starts anew on each call, so running it again does not count a donation twice.
bool SquadMsgChatDisplay::SetupTroopRequest(ChatItemElements* elements, SquadMsg* message) {
    SqmRequestData& request = *message->RequestData;
    const std::string& playerId = Service::CurrentPlayer->PlayerId;
    const bool own = message->OwnerData->PlayerId == playerId;
    // The player's own share comes from the message manager's list, not from the donations
    // recorded here, so it does not depend on which of them this display has processed.
    const int32_t mine = SquadUtils::GetDonationCount(Service::SquadController->MsgManager->GetExistingMessages(),
                                                      message->NotifId, playerId);
    const int32_t limit = request.TroopDonationLimit;
    int32_t given = request.TotalCapacity - request.StartingAvailableCapacity;

    bool full = false;
    std::string thanks;
    if (const auto* donations = Find(donationMsgsByRequestId, message->NotifId)) {
        std::vector<std::string> donors;
        for (const Ref<SquadMsg>& donation : *donations) {
            if (donation->OwnerData) {
                const std::string donor =
                    ApplyPlayerColor(donation->OwnerData->PlayerId, donation->OwnerData->PlayerName);
                // A player who gave several times is thanked once, in the place of his first
                // donation.
                if (!Contains(donors, donor)) {
                    donors.push_back(donor);
                }
            }
            // Stands outside the owner check, so a donation without owner data still fills room
            // although nobody can be named for it.
            given += DonatedSize(donation.Get());
        }
        full = given >= request.TotalCapacity;
        if (full) {
            const std::string requester =
                ApplyPlayerColor(message->OwnerData->PlayerId, message->OwnerData->PlayerName);
            Lang* lang = Service::Lang;
            // The sentence depends on how many donors can be named, as each number has its own
            // text.
            switch (donors.size()) {
                // Full, but no donation had an owner: the thanks stay empty.
                case 0:
                    break;
                case 1:
                    thanks = lang->Get("X_DONATED_TROOPS_TO_Y", donors[0], requester);
                    break;
                case 2:
                    thanks = lang->Get("X_AND_Y_DONATED_TROOPS_TO_Z", donors[0], donors[1], requester);
                    break;
                case 3:
                    thanks = lang->Get("X_Y_AND_Z_DONATED_TROOPS_TO_A", donors[0], donors[1], donors[2], requester);
                    break;
                // Four donors or more. With six, the first four are named and the other two are
                // left out.
                default:
                    thanks = lang->Get("X_Y_Z_AND_A_DONATED_TROOPS_TO_B", donors[0], donors[1], donors[2], donors[3],
                                       requester);
                    break;
            }
        }
    }
    // Kept on the request because OnDonateClicked hands these figures to the donation view; they
    // have to be refreshed with each donation or that view would open with old ones.
    request.CurrentDonationSize = given;
    request.CurrentPlayerDonationCount = mine;

    // A full request gives up its button and bar, and the thanks replace the requester's message.
    if (full) {
        elements->PrimaryButton->SetVisible(false);
        ShowText(elements->PlayerMessageLabel.Get(), thanks);
        elements->DonateProgBar->SetVisible(false);
    } else {
        elements->DonateProgBar->SetVisible(true);
        // With a limit of 6 the button is there after 5 and gone after 6. A player does not get it
        // on his own request. It is set either way, because the row may have shown it before his
        // last donation.
        const bool canDonate = !own && mine < limit;
        elements->PrimaryButton->SetVisible(canDonate);
        if (canDonate) {
            elements->PrimaryButton->SetEnabled(true);
            elements->PrimaryButtonLabel->SetText(Service::Lang->Get("BUTTON_DONATE"));
            elements->PrimaryButton->Tag = message;
            elements->PrimaryButton->OnClicked = Bind(this, &SquadMsgChatDisplay::OnDonateClicked);
        }
    }

    const bool war = request.IsWarRequest();
    elements->SpriteWarIcon->SetVisible(war);
    // At most one container is visible: the war one or the ordinary one while the request is open,
    // and neither when it is full.
    elements->ContainerChatWar->SetVisible(war && !full);
    elements->ContainerChat->SetVisible(!full && !war);
    // The texture is loaded only when the container that shows it is visible.
    if (war && !full) {
        elements->WarRequestTexture->LoadTexture(WAR_REQUEST_TEXTURE);
    }

    if (!full) {
        elements->PlayerMessageLabel->SetVisible(true);
        elements->MessageBG->SetVisible(true);
        elements->DonateProgBarLabel->SetText(Service::Lang->Get("FRACTION", given, request.TotalCapacity));
        // A total below 1 would mean a division by zero, so the bar is then left empty. Otherwise
        // 25 given of 40 sets it to 0.625.
        elements->DonateProgBar->SetValue(
            request.TotalCapacity < 1 ? 0.0f : static_cast<float>(given) / static_cast<float>(request.TotalCapacity));
    }
    // ProcessMessage picks the row's height by this answer, and a donation uses it to tell whether
    // the row needs a new size and time.
    return full;
}

// Files a donation under its request and refreshes that request's row. The answer is null unless
// the request is now full, so a partial donation moves the bar without a new layout or timestamp.
ChatItemElements* SquadMsgChatDisplay::UpdateExistingTroopRequestWithDonation(SquadMsg* message) {
    const std::string& requestId = message->DonationData->RequestId;
    if (requestId.empty()) {
        Service::Logger->Warn("Troop donation message does not have request Id");
        return nullptr;
    }
    SquadMsg* request = Service::SquadController->MsgManager->GetMsgById(requestId);
    // A donation to a war request that may no longer be shown is not even recorded.
    if (request && request->RequestData && request->RequestData->IsWarRequest() &&
        !CanShowWarTroopRequest(*request->RequestData)) {
        return nullptr;
    }
    // Recorded before the row is looked for, because the request may not have been laid out yet;
    // its row then counts this donation when it is made. There is no check for repeats, so a
    // donation must be passed in once.
    donationMsgsByRequestId[requestId].push_back(message);
    ChatItemElements* elements = request ? ElementsOf(request) : nullptr;
    if (!elements || !request->RequestData) {
        return nullptr;
    }
    return SetupTroopRequest(elements, request) ? elements : nullptr;
}

void SquadMsgChatDisplay::OnDonateClicked(UXButton* button) {
    Service::EventManager->SendEvent(EventId::SquadNext);
    auto* message = button->Tag.TryAs<SquadMsg>();
    SquadSlidingScreen* screen = parentScreen.Get();
    // The screen is held weakly and may be gone by the time of the click, so it is checked along
    // with the message.
    if (!message || !message->RequestData || !message->OwnerData || !screen) {
        return;
    }
    const SqmRequestData& request = *message->RequestData;
    // The size and count given so far are those that SetupTroopRequest stored last, so the
    // donation view starts from the same numbers as the row.
    screen->OpenDonationView(message->OwnerData->PlayerId, message->OwnerData->PlayerName, request.CurrentDonationSize,
                             request.TotalCapacity, request.CurrentPlayerDonationCount, message->NotifId,
                             request.IsWarRequest(), request.TroopDonationLimit,
                             Service::CurrentPlayer->TroopDonationProgress.Get());
}

// Shared battles.

bool SquadMsgChatDisplay::IsReplaySupported(const SqmReplayData& replay) const {
    // Both versions, that of the content and that of the battle, go into the decision.
    // ProcessMessage asks this before it makes a row, so a replay button belongs to a supported
    // battle.
    return GameUtils::IsBattleVersionSupported(replay.CMSVersion, replay.BattleVersion);
}

// Adds the battle's result and the replay button to a row that already has the sharer's name, role
// and message.
void SquadMsgChatDisplay::SetupBattleReplay(ChatItemElements* elements, SquadMsg* message) {
    const SqmReplayData& replay = *message->ReplayData;
    elements->ReplayParent->SetVisible(true);
    elements->PrimaryButton->SetVisible(true);
    elements->PrimaryButtonLabel->SetText(Service::Lang->Get("BUTTON_REPLAY"));
    elements->PrimaryButton->Tag = message;
    elements->PrimaryButton->OnClicked = Bind(this, &SquadMsgChatDisplay::OnReplayClicked);
    static constexpr Color EARNED{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr Color UNEARNED{0.0f, 0.0f, 0.0f, 1.0f};
    UXSprite* stars[] = {elements->ReplayStar1.Get(), elements->ReplayStar2.Get(), elements->ReplayStar3.Get()};
    for (int32_t i = 0; i < 3; ++i) {
        // The stars are coloured rather than hidden: a result of 2 gives two white and one black,
        // and a number above 3 colours all three white.
        stars[i]->SetColor(i < std::min(replay.Stars, 3) ? EARNED : UNEARNED);
    }
    elements->ReplayOpponentNameLabel->SetText(replay.OpponentName);
    elements->ReplayDamageLabel->SetText(Service::Lang->Get("PERCENTAGE", replay.DamagePercent));
    // A type other than Attack is labelled as a defence, which matches the choice of defender in
    // OnReplayClicked.
    elements->ReplayTypeLabel->SetText(
        Service::Lang->Get(replay.BattleType == SquadBattleReplayType::Attack ? "SQUAD_OFFENSE" : "SQUAD_DEFENSE"));
    elements->ReplayMedals->SetText(Service::Lang->ThousandsSeparated(replay.MedalDelta));
}

void SquadMsgChatDisplay::OnReplayClicked(UXButton* button) {
    auto* message = button->Tag.TryAs<SquadMsg>();
    if (!message || !message->ReplayData || !message->OwnerData) {
        return;
    }
    // From the galaxy the game is sent home first, before the replay is asked for.
    if (Service::GameStateMachine->IsIn<GalaxyState>()) {
        Service::GalaxyViewController->GoToHome();
    }
    const SqmReplayData& replay = *message->ReplayData;
    // A shared defence shows the sharer's own base; a shared attack the opponent's.
    auto* defender =
        replay.BattleType != SquadBattleReplayType::Attack
            ? New<BattleParticipant>(message->OwnerData->PlayerId, message->OwnerData->PlayerName, replay.SharerFaction)
            : New<BattleParticipant>(replay.OpponentId, replay.OpponentName, replay.OpponentFaction);
    // The last argument is the sharer's id in both cases, even when the base shown is the
    // opponent's.
    Service::PvpManager->ReplayBattle(replay.BattleId, defender, message->OwnerData->PlayerId);
    // Closing comes last, when all that is needed from the message has been passed on. A screen
    // that is gone or already closed is left alone.
    if (SquadSlidingScreen* screen = parentScreen.Get(); screen && screen->IsOpen()) {
        screen->AnimateClosed(false, {});
    }
}

}  // namespace kelvos
