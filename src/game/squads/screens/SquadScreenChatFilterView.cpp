#include "game/squads/screens/SquadScreenChatFilterView.h"

#include "game/core/PlayerSettings.h"
#include "game/core/Service.h"
#include "game/player/CurrentPlayer.h"
#include "game/squads/SquadController.h"
#include "game/squads/chat/ChatCryptographyUtils.h"
#include "game/squads/chat/ChatTimeConversionUtils.h"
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

uint32_t LastViewed(const char* pref) {
    return static_cast<uint32_t>(UserPlayerPrefsController::GetInt(SquadScreenChatFilterView::PrefKey(pref), 0));
}

void SetLastViewed(const char* pref, uint32_t time) {
    UserPlayerPrefsController::SetInt(SquadScreenChatFilterView::PrefKey(pref), static_cast<int32_t>(time));
}

// Every message of the category that the feed holds has been shown, and is no news from now on, whatever it was
// stamped: the game's count of the server's time runs seconds behind the feed's stamps, and a mate's clock behind it.
// Those that come later are news. After a start only the stamps are left, and those after the newest shown count.
void SeeCategory(const char* pref) {
    uint32_t newest = std::max(LastViewed(pref), ChatTimeConversionUtils::GetUnixTimestamp());
    for (const Ref<SquadMsg>& message : Service::SquadController->MsgManager->GetExistingMessages()) {
        if (const char* own = PrefOf(CategoryOf(message->Type)); own && std::string_view(own) == pref) {
            message->Seen = true;
            newest = std::max(newest, message->TimeSent);
        }
    }
    SetLastViewed(pref, newest);
    Service::SquadController->StateManager->ChatCategoriesLooked.insert(pref);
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
        // Since a look, all that came after it is news; before the first, what is stamped after the last one.
        const char* pref = PrefOf(category);
        if (!looked.contains(pref) && message->TimeSent <= LastViewed(pref)) {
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
