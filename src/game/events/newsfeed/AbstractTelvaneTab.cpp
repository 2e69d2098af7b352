/*
 * Holds what the news feed's tabs share: a button in the navigation table, late loading of
 * textures and the call-to-action buttons of entries. InitializeTab comes first, as it finds the
 * elements and starts the texture timer; OnTabOpen and OnTabClose then keep button and highlight
 * in step with the screen, and OnDestroyTab stops the timer. A tap runs from the checkbox through
 * SetVisibleByTabButton to the screen's OpenTab, while a selection made by OnTabOpen itself is
 * held back by a flag.
 */
#include "game/events/newsfeed/AbstractTelvaneTab.h"

#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/core/time/TimerManager.h"
#include "game/economy/rules/GameUtils.h"
#include "game/events/TelvaneScreen.h"
#include "game/player/CurrentPlayer.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/RecordInterfaces.h"
#include "game/staticdata/records/store/RewardVO.h"
#include "game/staticdata/text/Lang.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/elements/UXCheckbox.h"
#include "game/ui/framework/elements/UXLabel.h"
#include "game/ui/framework/elements/UXSprite.h"
#include "game/ui/framework/elements/UXTexture.h"
#include "game/ui/framework/lists/UXTable.h"
#include "runtime/widgets/Widget.h"

namespace kelvos {

namespace {

constexpr const char* REWARD_ACTION = "reward";
constexpr const char* REWARD_CLAIMED_TEXT = "tq_reward_been_claimed";

}  // namespace

AbstractTelvaneTab::AbstractTelvaneTab(TelvaneScreen* screen, TelvaneControllerType type)
    : screen(screen), type(type), lang(Service::Lang), eventManager(Service::EventManager) {}

ElementScope AbstractTelvaneTab::Ui(const std::string& itemUid) const {
    return ElementScope(screen.Get(), itemUid);
}

void AbstractTelvaneTab::InitializeTab(const std::string& topLevelGroupName, const std::string& tabLabelId) {
    TelvaneScreen* owner = screen.Get();
    topLevelGroup = Ui().Element(topLevelGroupName);

    UXTable* nav = owner->NavTable();
    // The group's name also serves as the uid of the cloned item, which is how the scope below
    // finds the parts of this tab's button.
    tabItem = nav->CloneTemplateItem(topLevelGroupName);
    const ElementScope item = Ui(topLevelGroupName);
    tabButton = item.Checkbox("NavTapProperties");
    highlight = item.Sprite("SpriteTabHighlight");
    badgeGroup = item.Element("BadgeGroup");
    badgeLabel = item.Label("BadgeLabel");
    label = item.Label("NavItemLabel");
    label->SetText(lang->Get(tabLabelId));

    AddSelectionButtonToNavTable();
    tabButton->OnSelected = Bind(this, &AbstractTelvaneTab::SetVisibleByTabButton);
    // The timer runs once and loads what has been deferred by then; a texture deferred later waits
    // for another call of LoadDeferredTextures.
    deferredTexturesTimerId = Service::ViewTimerManager->CreateViewTimer(
        DEFERRED_TEXTURE_DELAY, false, Bind(this, [this] { LoadDeferredTextures(); }));
}

void AbstractTelvaneTab::AddSelectionButtonToNavTable() {
    UXTable* nav = screen->NavTable();
    // The current count as the order puts the tab behind those already in the table.
    nav->AddItem(tabItem, nav->Count());
}

void AbstractTelvaneTab::SetBadgeCount(int32_t count) {
    if (badgeGroup) {
        // A count of 0 or less hides the badge.
        badgeGroup->SetVisible(count > 0);
    }
    if (badgeLabel) {
        badgeLabel->SetText(std::to_string(count));
    }
}

void AbstractTelvaneTab::EnableTabButton() {
    if (tabButton) {
        tabButton->SetSelectable(true);
    }
    ShowTabAvailable(true);
}

void AbstractTelvaneTab::DisableTabButton() {
    if (tabButton) {
        tabButton->SetSelectable(false);
    }
    ShowTabAvailable(false);
}

// While the incoming transmissions play, the tabs wait for them: they are drawn faint, so that they do not look
// as if a tap would open them.
void AbstractTelvaneTab::ShowTabAvailable(bool available) {
    if (widgets::Widget* item = tabItem ? tabItem->GetUIWidget() : nullptr) {
        item->SetAlpha(available ? 1.0f : UNAVAILABLE_TAB_ALPHA);
    }
}

void AbstractTelvaneTab::DeferTexture(UXTexture* texture, const std::string& assetName) {
    if (!texture || assetName.empty()) {
        return;
    }
    texture->DeferTextureForLoad(assetName);
    deferredTextures.emplace_back(texture);
}

void AbstractTelvaneTab::LoadDeferredTextures() {
    // The timer has fired, so OnDestroyTab has nothing left to kill.
    deferredTexturesTimerId = 0;
    // The list is swapped out before the loop, so that a texture deferred while loading joins the
    // next batch and does not change the list being walked.
    const std::vector<Ref<UXTexture>> textures = std::exchange(deferredTextures, {});
    for (const Ref<UXTexture>& texture : textures) {
        texture->LoadDeferred();
    }
}

void AbstractTelvaneTab::PrepareButton(ICallToAction* vo, int32_t btnIndex, UXButton* button, UXLabel* btnLabel) {
    if (!vo || !button || !btnLabel) {
        return;
    }
    // An index other than 1 is taken as the second button, here and in the choices below.
    const std::string& textId = btnIndex == 1 ? vo->Btn1() : vo->Btn2();
    if (textId.empty()) {
        button->SetVisible(false);
        return;
    }
    button->SetVisible(true);
    // Undoes what an earlier call may have left, as the same button can be prepared again after a
    // click.
    button->SetEnabled(true);
    button->OnClicked = btnIndex == 1 ? Bind(this, &AbstractTelvaneTab::FeaturedButton1Clicked)
                                      : Bind(this, &AbstractTelvaneTab::FeaturedButton2Clicked);
    // The click handler gets only the button, and reads the entry back from this tag.
    button->Tag = Cookie(vo);
    btnLabel->SetText(lang->Get(textId));
    if (!IsButtonRewardAction(vo, btnIndex)) {
        return;
    }
    // An entry may name a reward that this content does not have: there is then nothing to claim.
    const std::string& rewardUid = btnIndex == 1 ? vo->Btn1Data() : vo->Btn2Data();
    auto* reward = Service::StaticDataController->GetOptional<LimitedTimeRewardVO>(rewardUid);
    if (!reward) {
        button->SetVisible(false);
        return;
    }
    SetupRewardButton(reward, button, btnLabel);
}

bool AbstractTelvaneTab::IsButtonRewardAction(ICallToAction* vo, int32_t btnIndex) {
    return (btnIndex == 1 ? vo->Btn1Action() : vo->Btn2Action()) == REWARD_ACTION;
}

void AbstractTelvaneTab::SetupRewardButton(LimitedTimeRewardVO* vo, UXButton* button, UXLabel* btnLabel) {
    // Runs after the normal text and the enabled state are set, and overrides both for a reward
    // already received.
    if (HasRewardButton1BeenClaimed(vo)) {
        btnLabel->SetText(lang->Get(REWARD_CLAIMED_TEXT));
        button->SetEnabled(false);
    }
}

bool AbstractTelvaneTab::HasRewardButton1BeenClaimed(LimitedTimeRewardVO* vo) {
    const std::vector<std::string>& received = Service::CurrentPlayer->TelvaneRewards;
    // Serves both buttons, as it goes by the reward's uid alone.
    return std::ranges::find(received, vo->Uid()) != received.end();
}

void AbstractTelvaneTab::SendCallToActionBI(const std::string& action, const std::string& uid, EventId id) {
    // Action "reward" and uid "news7" give "reward|news7|cta_button".
    eventManager->SendEvent(id, Concat(action, "|", uid, "|cta_button"));
}

void AbstractTelvaneTab::SetVisibleByTabButton(UXCheckbox*, bool selected) {
    // Losing the selection opens nothing, nor does the tab's own selection in OnTabOpen; the
    // screen is held weakly and may be gone.
    if (!selected || selectingOwnButton || !screen) {
        return;
    }
    eventManager->SendEvent(EventId::TelvaneChangeTabs);
    screen->OpenTab(type);
}

void AbstractTelvaneTab::OnTabOpen() {
    if (tabButton && !tabButton->Selected()) {
        // Selecting the button can call SetVisibleByTabButton, which would open the tab again; the
        // guard resets the flag at the end of the block.
        const ScopedValue guard(selectingOwnButton, true);
        tabButton->SetSelected(true);
    }
    if (tabButton) {
        tabButton->PlayTween(true);
    }
    if (highlight) {
        highlight->PlayTween(true);
    }
    Service::TelvaneController->SetLastViewed(this);
}

void AbstractTelvaneTab::OnTabClose() {
    if (tabButton) {
        tabButton->SetSelected(false);
        tabButton->PlayTween(false);
    }
    if (highlight) {
        highlight->PlayTween(false);
    }
}

void AbstractTelvaneTab::OnDestroyTab() {
    // A timer still pending would otherwise reach a tab whose screen has closed.
    GameUtils::EnsureTimerKilled(deferredTexturesTimerId);
    deferredTextures.clear();
}

}  // namespace kelvos
