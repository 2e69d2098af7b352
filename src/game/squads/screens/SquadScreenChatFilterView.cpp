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

uint32_t LastViewed(const char* pref) {
    return static_cast<uint32_t>(UserPlayerPrefsController::GetInt(SquadScreenChatFilterView::PrefKey(pref), 0));
}

void SetLastViewed(const char* pref, uint32_t time) {
    UserPlayerPrefsController::SetInt(SquadScreenChatFilterView::PrefKey(pref), static_cast<int32_t>(time));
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
        const uint32_t now = ChatTimeConversionUtils::GetUnixTimestamp();
        switch (type) {
            case ChatFilterType::ShowAll:
                SetLastViewed(CHAT_FILTER_MESSAGE_COUNT_PREF, now);
                SetLastViewed(CHAT_FILTER_REQUEST_COUNT_PREF, now);
                SetLastViewed(CHAT_FILTER_REPLAY_COUNT_PREF, now);
                SetLastViewed(CHAT_FILTER_UPDATE_COUNT_PREF, now);
                break;
            case ChatFilterType::Messages:
                SetLastViewed(CHAT_FILTER_MESSAGE_COUNT_PREF, now);
                break;
            case ChatFilterType::Requests:
                SetLastViewed(CHAT_FILTER_REQUEST_COUNT_PREF, now);
                break;
            case ChatFilterType::Replays:
                SetLastViewed(CHAT_FILTER_REPLAY_COUNT_PREF, now);
                break;
            case ChatFilterType::Updates:
                SetLastViewed(CHAT_FILTER_UPDATE_COUNT_PREF, now);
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
    const uint32_t messagesViewed = LastViewed(CHAT_FILTER_MESSAGE_COUNT_PREF);
    const uint32_t requestsViewed = LastViewed(CHAT_FILTER_REQUEST_COUNT_PREF);
    const uint32_t replaysViewed = LastViewed(CHAT_FILTER_REPLAY_COUNT_PREF);
    const uint32_t updatesViewed = LastViewed(CHAT_FILTER_UPDATE_COUNT_PREF);
    for (const Ref<SquadMsg>& message : Service::SquadController->MsgManager->GetExistingMessages()) {
        if (!message->OwnerData) {
            continue;
        }
        const std::string& ownerId = message->OwnerData->PlayerId;
        if (ownerId == playerId || ownerId == hashedPlayerId) {
            continue;
        }
        switch (CategoryOf(message->Type)) {
            case BadgeCategory::Messages:
                msgCount += messagesViewed < message->TimeSent ? 1 : 0;
                break;
            case BadgeCategory::Requests:
                requestCount += requestsViewed < message->TimeSent ? 1 : 0;
                break;
            case BadgeCategory::Replays:
                replayCount += replaysViewed < message->TimeSent ? 1 : 0;
                break;
            case BadgeCategory::Updates:
                updateCount += updatesViewed < message->TimeSent ? 1 : 0;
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
