/*
 * Drives the input bar of the squad chat: the filter kept by the squad's state manager picks one
 * of three input panels, or none, and the feed's top edge moves to match. Loading the screen looks
 * up the elements and binds the handlers, which the later calls rely on. Showing the view starts
 * listening for filter changes, which run the same refresh as the show itself; hiding or
 * destroying it stops that. The send handlers read their own field and pass its text to the squad
 * controller, and a share also locks its button until a timer fires.
 */
#include "game/squads/screens/SquadScreenChatInputView.h"

#include "game/board/BuildingLookupController.h"
#include "game/board/SmartEntity.h"
#include "game/board/components/BuildingComponent.h"
#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/core/time/TimerManager.h"
#include "game/economy/rules/BattleRules.h"
#include "game/economy/rules/Prices.h"
#include "game/player/BattleEntry.h"
#include "game/player/BattleHistory.h"
#include "game/player/BattleParticipant.h"
#include "game/player/CurrentPlayer.h"
#include "game/server/ServerAPI.h"
#include "game/squads/ProfanityController.h"
#include "game/squads/SquadController.h"
#include "game/squads/SquadMsgUtils.h"
#include "game/squads/SquadUtils.h"
#include "game/squads/screens/SquadSlidingScreen.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/staticdata/text/Lang.h"
#include "game/staticdata/text/LangUtils.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/elements/UXInput.h"
#include "game/ui/framework/elements/UXLabel.h"
#include "game/ui/framework/elements/UXSprite.h"
#include "game/ui/framework/lists/UXTable.h"
#include "game/ui/framework/screens/AlertScreen.h"
#include "runtime/widgets/Label.h"
#include "runtime/widgets/controls/TextInput.h"

namespace kelvos {
namespace {

// The one validator of the three fields: a message stays on one line.
void PrepareInput(UXInput* input, const std::string& placeholder) {
    input->InitText(placeholder);
    // The validator and the line limit sit on the inner widget, so an input without one gets its
    // placeholder and nothing more.
    if (widgets::TextInput* field = input->GetUIInputComponent()) {
        field->Validator = LangUtils::OnValidateWNewLines;
        if (widgets::Label* label = field->GetLabel()) {
            label->SetMaxLineCount(1);
        }
    }
}

}  // namespace

// The gray is about 40 of 255 in each color channel (0.157 * 255), fully opaque; it tints the
// stars that a battle did not earn.
SquadScreenChatInputView::SquadScreenChatInputView(SquadSlidingScreen* screen)
    : AbstractSquadScreenViewModule(screen), grayOut(0.157f, 0.157f, 0.157f, 1.0f) {}

void SquadScreenChatInputView::OnScreenLoaded() {
    chatInputBox = screen->GetElement<UXInput>("LabelChatInput");
    PrepareInput(chatInputBox.Get(), Concat(lang->Get("s_Chat"), "..."));
    // Only the chat field sends on submit. The request and share texts leave through their buttons
    // alone.
    if (widgets::TextInput* field = chatInputBox->GetUIInputComponent()) {
        field->Submitted += Bind(this, &SquadScreenChatInputView::OnChatSubmit);
    }
    requestInputBox = screen->GetElement<UXInput>("LabelRequestInput");
    PrepareInput(requestInputBox.Get(), lang->Get("REQUEST_TROOPS_DEFAULT"));
    shareInputBox = screen->GetElement<UXInput>("LabeShareReplayInput");
    // Kept as a member because a share uses it twice more: as the text when the field is empty,
    // and as the placeholder put back afterwards.
    defaultShareText = lang->Get("BATTLE_REPLAY_SHARE_DEFAULT");
    PrepareInput(shareInputBox.Get(), defaultShareText);

    shareOppNameLabel = screen->GetElement<UXLabel>("LabelOpponentNameShare");
    shareTypeLabel = screen->GetElement<UXLabel>("LabelReplayTypeShare");
    shareDamagePercentLabel = screen->GetElement<UXLabel>("LabelDamageShare");
    shareMedalsLabel = screen->GetElement<UXLabel>("LabelReplayMedalsShare");
    share1StarSprite = screen->GetElement<UXSprite>("SpriteStar1Share");
    share2StarSprite = screen->GetElement<UXSprite>("SpriteStar2Share");
    share3StarSprite = screen->GetElement<UXSprite>("SpriteStar3Share");

    screen->GetElement<UXButton>("BtnSendChat")->OnClicked = Bind(this, &SquadScreenChatInputView::OnChatMessageSend);
    requestTroopBtn = screen->GetElement<UXButton>("BtnRequestTroops");
    requestTroopBtn->OnClicked = Bind(this, &SquadScreenChatInputView::OnTroopRequestClicked);
    resendRequestTroopBtn = screen->GetElement<UXButton>("BtnResendRequest");
    // Both request buttons share one handler, which decides at the click whether the request is
    // free.
    resendRequestTroopBtn->OnClicked = Bind(this, &SquadScreenChatInputView::OnTroopRequestClicked);
    shareReplayButton = screen->GetElement<UXButton>("BtnShareReplay");
    shareReplayButton->OnClicked = Bind(this, &SquadScreenChatInputView::OnShareReplayClicked);
    resendRequestTroopCostLabel = screen->GetElement<UXLabel>("LabelBtnBtnResendRequestCost");

    inputModeChat = screen->GetElement<UXElement>("ChatInput");
    inputModeShare = screen->GetElement<UXElement>("ChatInputShare");
    inputModeRequest = screen->GetElement<UXElement>("RequestInput");
    chatPanel = screen->GetElement<UXElement>("ChatPanel");
    chatItemTable = screen->GetElement<UXTable>("ChatTable");
}

// Does nothing before the screen has loaded. The refresh comes first because the filter may have
// changed while the view was hidden and not listening.
void SquadScreenChatInputView::ShowView() {
    if (!chatInputBox) {
        return;
    }
    RefreshView();
    chatInputBox->EnableScrolling();
    Service::EventManager->RegisterObserver(this, EventId::SquadChatFilterUpdated);
}

// Stops the scrolling and the listening but leaves the panels as they are; the next show sets them
// again.
void SquadScreenChatInputView::HideView() {
    if (chatInputBox) {
        chatInputBox->DisableScrolling();
    }
    Service::EventManager->UnregisterObserver(this, EventId::SquadChatFilterUpdated);
}

bool SquadScreenChatInputView::IsVisible() const {
    return chatInputBox && chatInputBox->Visible();
}

EatResponse SquadScreenChatInputView::OnEvent(EventId id, const Cookie&) {
    if (id == EventId::SquadChatFilterUpdated) {
        RefreshView();
    }
    // The event is left uneaten, so that other observers of the filter change can still get it.
    return EatResponse::NotEaten;
}

// The observer entry and the share timer both point back at this view, so both must go before it
// does. The screen may be destroyed without a hide, or within the seconds after a share.
void SquadScreenChatInputView::OnDestroyElement() {
    Service::EventManager->UnregisterObserver(this, EventId::SquadChatFilterUpdated);
    Service::ViewTimerManager->EnsureTimerKilled(shareButtonTimer);
}

// Hides all three panels first and then shows at most one, so no panel of the former filter stays
// behind. An unknown filter shows none and keeps the normal offset.
void SquadScreenChatInputView::RefreshView() {
    if (!inputModeChat) {
        return;
    }
    inputModeChat->SetVisible(false);
    inputModeShare->SetVisible(false);
    inputModeRequest->SetVisible(false);
    int32_t offset = CHAT_PANEL_NORMAL_OFFSET;
    switch (Service::SquadController->StateManager->GetSquadScreenChatFilterType()) {
        case ChatFilterType::ShowAll:
        case ChatFilterType::Messages:
            inputModeChat->SetVisible(true);
            break;
        case ChatFilterType::Requests:
            inputModeRequest->SetVisible(true);
            UpdateTroopRequestMode();
            break;
        case ChatFilterType::Replays:
            // Without a battle to share there is nothing to fill in, so the bar stays empty and
            // the feed takes the same offset as under the updates filter.
            if (const BattleEntry* battle = Service::CurrentPlayer->BattleHistory->GetLatestValidPvPBattle()) {
                inputModeShare->SetVisible(true);
                FillOutReplayShare(battle);
                offset = CHAT_PANEL_REPLAY_OFFSET;
            } else {
                offset = CHAT_PANEL_UPDATE_OFFSET;
            }
            break;
        case ChatFilterType::Updates:
            offset = CHAT_PANEL_UPDATE_OFFSET;
            break;
        default:
            break;
    }
    chatPanel->SetPanelUnifiedAnchorTopOffset(offset);
    // The table is laid out again only after the panel has its new offset, as its items must fit
    // the changed area.
    chatItemTable->RepositionItems();
}

// Shows exactly one of the two request buttons: the plain one, enabled or not, or the resend one
// with its price in crystals.
void SquadScreenChatInputView::UpdateTroopRequestMode() {
    SmartEntity* squadBuilding = Service::BuildingLookupController->GetCurrentSquadBuilding();
    if (!squadBuilding || !squadBuilding->BuildingComp || !squadBuilding->BuildingComp->BuildingType) {
        // Without the building there is no room for given troops, and the server refuses every request.
        requestTroopBtn->SetVisible(true);
        requestTroopBtn->SetEnabled(false);
        resendRequestTroopBtn->SetVisible(false);
        return;
    }
    const int32_t capacity = squadBuilding->BuildingComp->BuildingType->Storage();
    // One reading of the server's time serves both the price and the free check, so the two cannot
    // disagree about the cooldown.
    const uint32_t now = Service::ServerAPI->ServerTime();
    const uint32_t lastRequest = Service::SquadController->StateManager->TroopRequestDate;
    const int32_t cost = SquadUtils::GetTroopRequestCrystalCost(now, lastRequest);
    // This check comes before the free one and wins over it: with a storage of 30 and 30 already
    // used, the plain button stays disabled even when the cooldown is over.
    if (SquadUtils::GetDonatedTroopStorageUsedByCurrentPlayer() >= capacity || !GameUtils::CanAffordCrystals(cost)) {
        requestTroopBtn->SetVisible(true);
        requestTroopBtn->SetEnabled(false);
        resendRequestTroopBtn->SetVisible(false);
    } else if (SquadUtils::CanSendFreeTroopRequest(now, lastRequest)) {
        requestTroopBtn->SetVisible(true);
        requestTroopBtn->SetEnabled(true);
        resendRequestTroopBtn->SetVisible(false);
    } else {
        requestTroopBtn->SetVisible(false);
        resendRequestTroopBtn->SetVisible(true);
        resendRequestTroopCostLabel->SetText(std::to_string(cost));
    }
}

void SquadScreenChatInputView::FillOutReplayShare(const BattleEntry* battle) {
    // A battle without an attacker counts as a defense; the opponent is then null and the name
    // label is left empty.
    const bool wasAttacker = battle->Attacker && battle->Attacker->PlayerId == Service::CurrentPlayer->PlayerId;
    const BattleParticipant* opponent = wasAttacker ? battle->Defender.Get() : battle->Attacker.Get();
    const BattleParticipant* own = wasAttacker ? battle->Attacker.Get() : battle->Defender.Get();
    shareOppNameLabel->SetText(opponent ? opponent->PlayerName : std::string());
    shareTypeLabel->SetText(lang->Get(wasAttacker ? "SQUAD_OFFENSE" : "SQUAD_DEFENSE"));
    shareDamagePercentLabel->SetText(lang->Get("PERCENTAGE", battle->DamagePercent));
    // The medals are worked out from the ratings before and after the battle and then subtracted,
    // so the label shows the change in the total, which may be negative. Without the player's own
    // entry it stays 0.
    int32_t medalChange = 0;
    if (own) {
        const int32_t before = GameUtils::CalcuateMedals(own->AttackRating, own->DefenseRating);
        const int32_t after = GameUtils::CalcuateMedals(own->AttackRating + own->AttackRatingDelta,
                                                        own->DefenseRating + own->DefenseRatingDelta);
        medalChange = after - before;
    }
    shareMedalsLabel->SetText(lang->ThousandsSeparated(medalChange));
    const Ref<UXSprite> stars[] = {share1StarSprite, share2StarSprite, share3StarSprite};
    for (int32_t i = 0; i < 3; ++i) {
        stars[i]->SetVisible(true);
        // Star i is lit from i + 1 earned stars on: with 2 earned, the first two are white and the
        // third is gray.
        stars[i]->SetColor(battle->EarnedStars >= i + 1 ? Color(1.0f, 1.0f, 1.0f, 1.0f) : grayOut);
    }
}

// The button is not used, which lets the submit handler pass null. The field is cleared only after
// its text has been handed over.
void SquadScreenChatInputView::OnChatMessageSend(UXButton*) {
    Service::EventManager->SendEvent(EventId::SquadSend);
    Service::SquadController->PublishChatMessage(chatInputBox->Text());
    chatInputBox->SetText("");
}

void SquadScreenChatInputView::OnChatSubmit() {
    OnChatMessageSend(nullptr);
}

void SquadScreenChatInputView::OnTroopRequestClicked(UXButton*) {
    // Judged anew at the click, not by which button was pressed: if the cooldown ran out while the
    // resend button was showing, the request goes out free. Otherwise the request screen takes
    // over with the typed text.
    const bool free = SquadUtils::CanSendFreeTroopRequest(Service::ServerAPI->ServerTime(),
                                                          Service::SquadController->StateManager->TroopRequestDate);
    const std::string text = requestInputBox->Text();
    // A refused text stays in the field, so the player can correct it.
    if (!Service::ProfanityController->IsValid(text, false)) {
        AlertScreen::ShowModal(false, std::nullopt, lang->Get("INVALID_TEXT"));
    } else if (free) {
        Service::SquadController->SendTroopRequest(text, false);
    } else {
        Service::SquadController->ShowTroopRequestScreen(text, false);
    }
}

void SquadScreenChatInputView::OnShareReplayClicked(UXButton* button) {
    // Looked up again at the click, so what is shared is the latest battle now, even if the panel
    // was filled in with an earlier one.
    const BattleEntry* battle = Service::CurrentPlayer->BattleHistory->GetLatestValidPvPBattle();
    if (!battle) {
        return;
    }
    const std::string typed = shareInputBox->Text();
    const std::string text = typed.empty() ? defaultShareText : typed;
    Service::SquadController->TakeAction(SquadMsgUtils::CreateSendReplayMessage(battle->RecordID, text));
    shareInputBox->SetText("");
    shareInputBox->InitText(defaultShareText);
    shareReplayButton->SetEnabled(false);
    // An older timer must not live on, or it would enable the button before the new wait is over.
    Service::ViewTimerManager->EnsureTimerKilled(shareButtonTimer);
    shareButtonTimer = Service::ViewTimerManager->CreateViewTimer(
        SHARE_DISABLE_SEC, false, Bind(this, &SquadScreenChatInputView::OnShareButtonTimer), Cookie(button));
}

void SquadScreenChatInputView::OnShareButtonTimer(uint32_t, const Cookie&) {
    // The timer has fired, so its id is forgotten and a later kill does not aim at a spent one.
    shareButtonTimer = 0;
    shareReplayButton->SetEnabled(true);
}

}  // namespace kelvos
