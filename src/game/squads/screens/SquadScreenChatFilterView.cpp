#include "game/squads/screens/SquadScreenChatFilterView.h"

#include "game/core/PlayerSettings.h"
#include "game/core/Service.h"
#include "game/player/CurrentPlayer.h"
#include "game/squads/ChatServerAdapter.h"
#include "game/squads/SquadController.h"
#include "game/squads/SquadServerManager.h"
#include "game/squads/chat/ChatCryptographyUtils.h"
#include "game/squads/screens/SquadSlidingScreen.h"
#include "game/staticdata/text/Lang.h"
#include "game/ui/framework/controls/JewelControl.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/elements/UXCheckbox.h"
#include "game/ui/framework/elements/UXLabel.h"
#include "game/ui/framework/elements/UXSprite.h"

namespace kelvos {
namespace {

// The badge categories, which are not quite the feed's own: a join request is news here, a request there.
enum class BadgeCategory { None, Messages, Requests, Replays, Updates };

BadgeCategory CategoryOf(SquadMsgType type) {
    switch (type) {
        case SquadMsgType::Chat:
            return BadgeCategory::Messages;
        case SquadMsgType::TroopRequest:
        case SquadMsgType::TroopDonation:
            return BadgeCategory::Requests;
        case SquadMsgType::ShareBattle:
            return BadgeCategory::Replays;
        case SquadMsgType::Join:
        case SquadMsgType::JoinRequest:
        case SquadMsgType::JoinRequestAccepted:
        case SquadMsgType::JoinRequestRejected:
        case SquadMsgType::InviteAccepted:
        case SquadMsgType::Leave:
        case SquadMsgType::Ejected:
        case SquadMsgType::Promotion:
        case SquadMsgType::Demotion:
        case SquadMsgType::WarMatchMakingBegin:
            return BadgeCategory::Updates;
        default:
            return BadgeCategory::None;
    }
}

// The preference that keeps when the player last looked at a category.
const char* PrefOf(BadgeCategory category) {
    switch (category) {
        case BadgeCategory::Messages:
            return SquadScreenChatFilterView::CHAT_FILTER_MESSAGE_COUNT_PREF;
        case BadgeCategory::Requests:
            return SquadScreenChatFilterView::CHAT_FILTER_REQUEST_COUNT_PREF;
        case BadgeCategory::Replays:
            return SquadScreenChatFilterView::CHAT_FILTER_REPLAY_COUNT_PREF;
        case BadgeCategory::Updates:
            return SquadScreenChatFilterView::CHAT_FILTER_UPDATE_COUNT_PREF;
        case BadgeCategory::None:
            return nullptr;
    }
    return nullptr;
}

// The preference that keeps the newest of the squad's messages, by the server's id, that the feed held when the player
// last looked at a category of them; the chat's lines have no id, and keep their own mark (ChatServerAdapter).
std::string SeenIdPrefOf(const char* pref) {
    return Concat(pref, "SeenId");
}

// The server's number of a message of the squad's feed, which grows in the order of posting; nothing for a chat line.
std::optional<int64_t> IdOf(const SquadMsg& message) {
    return message.NotifId.empty() ? std::nullopt : ParseInt64(message.NotifId);
}

ChatServerAdapter* Chat() {
    const SquadServerManager* server = Service::SquadController->ServerManager;
    return server ? server->ChatAdapter() : nullptr;
}

uint32_t LastViewed(const char* pref) {
    return static_cast<uint32_t>(UserPlayerPrefsController::GetInt(SquadScreenChatFilterView::PrefKey(pref), 0));
}

void SetLastViewed(const char* pref, uint32_t time) {
    UserPlayerPrefsController::SetInt(SquadScreenChatFilterView::PrefKey(pref), static_cast<int32_t>(time));
}

// Every message of the category that the feed holds has been shown, and is no news from now on, whatever it was
// stamped. Those that come later are news. For a start, the look marks the newest of what it showed, never the game's
// count of the server's time, which runs seconds behind the feed's stamps: of the squad's messages the newest id that
// the feed holds, which all that a poll brings later exceed, and of the chat's lines the newest shown in the order in
// which the hub handed them on, as the senders' clocks differ. The newest stamp shown stays for what has neither.
void SeeCategory(const char* pref) {
    uint32_t newest = LastViewed(pref);
    int64_t newestId = UserPlayerPrefsController::GetInt(SquadScreenChatFilterView::PrefKey(SeenIdPrefOf(pref)), 0);
    for (const Ref<SquadMsg>& message : Service::SquadController->MsgManager->GetExistingMessages()) {
        newestId = std::max(newestId, IdOf(*message).value_or(0));
        if (const char* own = PrefOf(CategoryOf(message->Type)); own && std::string_view(own) == pref) {
            message->Seen = true;
            newest = std::max(newest, message->TimeSent);
        }
    }
    SetLastViewed(pref, newest);
    if (std::string_view(pref) == SquadScreenChatFilterView::CHAT_FILTER_MESSAGE_COUNT_PREF) {
        if (ChatServerAdapter* chat = Chat()) {
            chat->MarkShownLinesAsSeen();
        }
    } else if (newestId > 0) {
        UserPlayerPrefsController::SetInt(SquadScreenChatFilterView::PrefKey(SeenIdPrefOf(pref)),
                                          static_cast<int32_t>(newestId));
    }
    Service::SquadController->StateManager->ChatCategoriesLooked.insert(pref);
}

// A message of the feed at or below the newest id that a look held: the feed may bring it again after the look, as it
// does when the player comes back into the squad, and it is no news then either.
bool SeenByItsId(const SquadMsg& message, const char* pref) {
    if (std::string_view(pref) == SquadScreenChatFilterView::CHAT_FILTER_MESSAGE_COUNT_PREF || !IdOf(message)) {
        return false;
    }
    const int32_t seenId = UserPlayerPrefsController::GetInt(SquadScreenChatFilterView::PrefKey(SeenIdPrefOf(pref)), 0);
    return seenId > 0 && *IdOf(message) <= seenId;
}

// Before the first look since the start, what the last look marked: a line after the newest that it was shown, which
// the chat marks as it comes; a message of the feed beyond the newest id, or one without an id stamped after the
// newest stamp.
bool SeenAtTheLastLook(const SquadMsg& message, const char* pref) {
    if (std::string_view(pref) == SquadScreenChatFilterView::CHAT_FILTER_MESSAGE_COUNT_PREF) {
        const ChatServerAdapter* chat = Chat();
        if (chat && chat->HasSeenMark()) {
            return false;
        }
    } else if (const int32_t seenId =
                   UserPlayerPrefsController::GetInt(SquadScreenChatFilterView::PrefKey(SeenIdPrefOf(pref)), 0);
               seenId > 0 && IdOf(message)) {
        return *IdOf(message) <= seenId;
    }
    return message.TimeSent <= LastViewed(pref);
}

}  // namespace

SquadScreenChatFilterView::SquadScreenChatFilterView(SquadSlidingScreen* screen)
    : AbstractSquadScreenViewModule(screen) {}

std::string SquadScreenChatFilterView::PrefKey(const std::string& name) {
    const FactionType faction = Service::CurrentPlayer ? Service::CurrentPlayer->Faction() : FactionType::Invalid;
    return Concat(name, ToString(faction));
}

void SquadScreenChatFilterView::OnScreenLoaded() {
    chatFilterPanel = screen->GetElement<UXElement>("ChatFilterOptionsPanel");
    chatFilterPanel->SetVisible(false);
    const auto option = [this](const char* name, ChatFilterType type) {
        auto* checkbox = screen->GetElement<UXCheckbox>(name);
        checkbox->Tag = type;
        checkbox->OnSelected = Bind(this, &SquadScreenChatFilterView::OnChatFilterSelected);
        return checkbox;
    };
    chatShowAllBtn = option("BtnShowAll", ChatFilterType::ShowAll);
    chatShowMsgBtn = option("BtnMessages", ChatFilterType::Messages);
    chatShowRequestsBtn = option("BtnRequests", ChatFilterType::Requests);
    chatShowReplaysBtn = option("BtnReplays", ChatFilterType::Replays);
    chatShowUpdatesBtn = option("BtnUpdates", ChatFilterType::Updates);
    chatOpenFiltersButton = screen->GetElement<UXButton>("BtnFilterChat");
    chatOpenFiltersButton->OnClicked = Bind(this, &SquadScreenChatFilterView::OnChatFilterButton);
    chatOpenFiltersLabel = screen->GetElement<UXLabel>("LabelBtnFilterChat");
    chatFilterBG = screen->GetElement<UXSprite>("SpriteFilterBg");
    chatFilterBGNoVideo = screen->GetElement<UXSprite>("SpriteFilterBg2");
    chatFilterBG->SetVisible(false);
    chatFilterBGNoVideo->SetVisible(true);

    chatBadge = JewelControl::Create(screen.Get(), JewelControl::JEWEL_ID_SOCIAL_CHAT);
    messageBadge = JewelControl::Create(screen.Get(), JewelControl::JEWEL_ID_SOCIAL_MESSAGES);
    requestsBadge = JewelControl::Create(screen.Get(), JewelControl::JEWEL_ID_SOCIAL_REQUESTS);
    replaysBadge = JewelControl::Create(screen.Get(), JewelControl::JEWEL_ID_SOCIAL_REPLAYS);
    updatesBadge = JewelControl::Create(screen.Get(), JewelControl::JEWEL_ID_SOCIAL_UPDATES);

    const int32_t stored = UserPlayerPrefsController::GetInt(PrefKey(CHAT_FILTER_TYPE_PREF),
                                                             static_cast<int32_t>(ChatFilterType::ShowAll));
    Service::SquadController->StateManager->SetSquadScreenChatFilterType(static_cast<ChatFilterType>(stored));
    RefreshView();
}

void SquadScreenChatFilterView::RefreshView() {
    if (!chatOpenFiltersLabel) {
        return;
    }
    const char* textId = nullptr;
    switch (Service::SquadController->StateManager->GetSquadScreenChatFilterType()) {
        case ChatFilterType::ShowAll:
            textId = "s_ShowAll";
            break;
        case ChatFilterType::Messages:
            textId = "s_Messages";
            break;
        case ChatFilterType::Requests:
            textId = "s_Requests";
            break;
        case ChatFilterType::Replays:
            textId = "s_Replays";
            break;
        case ChatFilterType::Updates:
            textId = "s_Updates";
            break;
        default:
            return;
    }
    chatOpenFiltersLabel->SetText(lang->Get(textId));
}

void SquadScreenChatFilterView::ShowView() {
    if (chatFilterPanel) {
        chatFilterPanel->SetVisible(true);
        RefreshView();
    }
}

void SquadScreenChatFilterView::HideView() {
    if (chatFilterPanel) {
        chatFilterPanel->SetVisible(false);
    }
}

bool SquadScreenChatFilterView::IsVisible() const {
    return chatFilterPanel && chatFilterPanel->Visible();
}

void SquadScreenChatFilterView::OnDestroyElement() {}

void SquadScreenChatFilterView::ToggleView() {
    if (IsVisible()) {
        HideView();
    } else {
        ShowView();
    }
}

void SquadScreenChatFilterView::OnChatFilterButton(UXButton*) {
    ToggleView();
}

void SquadScreenChatFilterView::OnChatFilterSelected(UXCheckbox* checkbox, bool selected) {
    if (selected) {
        // The options act as buttons.
        checkbox->SetSelected(false);
        HandleFilterSelection(checkbox->Tag.As<ChatFilterType>(), false);
    }
    HideView();
}

void SquadScreenChatFilterView::OnChatViewOpened() {
    HandleFilterSelection(Service::SquadController->StateManager->GetSquadScreenChatFilterType(), true);
}

void SquadScreenChatFilterView::HandleFilterSelection(ChatFilterType type, bool forceViewTimeUpdate) {
    Service::SquadController->StateManager->SetSquadScreenChatFilterType(type);
    UserPlayerPrefsController::SetInt(PrefKey(CHAT_FILTER_TYPE_PREF), static_cast<int32_t>(type));
    RefreshView();

    const bool screenShown = screen && (screen->IsOpen() || screen->IsOpening());
    if (screenShown || forceViewTimeUpdate) {
        switch (type) {
            case ChatFilterType::ShowAll:
                for (const BadgeCategory category : {BadgeCategory::Messages, BadgeCategory::Requests,
                                                     BadgeCategory::Replays, BadgeCategory::Updates}) {
                    SeeCategory(PrefOf(category));
                }
                break;
            case ChatFilterType::Messages:
                SeeCategory(CHAT_FILTER_MESSAGE_COUNT_PREF);
                break;
            case ChatFilterType::Requests:
                SeeCategory(CHAT_FILTER_REQUEST_COUNT_PREF);
                break;
            case ChatFilterType::Replays:
                SeeCategory(CHAT_FILTER_REPLAY_COUNT_PREF);
                break;
            case ChatFilterType::Updates:
                SeeCategory(CHAT_FILTER_UPDATE_COUNT_PREF);
                break;
            default:
                break;
        }
    }
    UpdateBadges();
}

void SquadScreenChatFilterView::CountChatMessages() {
    msgCount = requestCount = replayCount = updateCount = 0;
    const std::string& playerId = Service::CurrentPlayer->PlayerId;
    // The chat service's history names the player by the hash under which he chats.
    const std::string hashedPlayerId = ChatCryptographyUtils::GetSHA256Hash(playerId);
    const std::set<std::string>& looked = Service::SquadController->StateManager->ChatCategoriesLooked;
    for (const Ref<SquadMsg>& message : Service::SquadController->MsgManager->GetExistingMessages()) {
        if (!message->OwnerData || message->Seen) {
            continue;
        }
        const std::string& ownerId = message->OwnerData->PlayerId;
        const BadgeCategory category = CategoryOf(message->Type);
        if (ownerId == playerId || ownerId == hashedPlayerId || category == BadgeCategory::None) {
            continue;
        }
        // Since a look, all that came after it is news but what it held already; before the first, what lies beyond
        // the last one's mark.
        const char* pref = PrefOf(category);
        if (SeenByItsId(*message, pref) || (!looked.contains(pref) && SeenAtTheLastLook(*message, pref))) {
            continue;
        }
        switch (category) {
            case BadgeCategory::Messages:
                ++msgCount;
                break;
            case BadgeCategory::Requests:
                ++requestCount;
                break;
            case BadgeCategory::Replays:
                ++replayCount;
                break;
            case BadgeCategory::Updates:
                ++updateCount;
                break;
            case BadgeCategory::None:
                break;
        }
    }
    totalChatCount = msgCount + requestCount + replayCount + updateCount;
}

int32_t SquadScreenChatFilterView::UpdateBadges() {
    CountChatMessages();
    const std::pair<JewelControl*, int32_t> badges[] = {{chatBadge.Get(), totalChatCount},
                                                        {messageBadge.Get(), msgCount},
                                                        {requestsBadge.Get(), requestCount},
                                                        {replaysBadge.Get(), replayCount},
                                                        {updatesBadge.Get(), updateCount}};
    for (const auto& [badge, count] : badges) {
        if (badge) {
            badge->SetValue(count);
        }
    }
    return totalChatCount;
}

}  // namespace kelvos
