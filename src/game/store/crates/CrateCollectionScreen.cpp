/*
 * Plays the opening of a crate reward by reward, in step with the animation object held as parent.
 * A click asks parent for the next reward; the screen is then handed that reward, either as a
 * plain name and amount or with a fragment bar, and both routes end in ShowReward, which makes the
 * screen ready for the next click. The flag rewardCycleReady carries this handshake: while it is
 * false a click skips the running animation instead of advancing. Closing the screen, or ending it
 * unshown, reports the crate to the server once and announces that the collection is over.
 */
#include "game/core/EventManager.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/core/time/TimerManager.h"
#include "game/core/time/ViewTimeEngine.h"
#include "game/economy/rules/DeployableRules.h"
#include "game/economy/rules/StoreFlows.h"
#include "game/player/inventory/InventoryCrates.h"
#include "game/server/ServerAPI.h"
#include "game/server/ServerActions.h"
#include "game/server/commands/CrateCommands.h"
#include "game/staticdata/records/store/CrateSupplyRecords.h"
#include "game/staticdata/text/Lang.h"
#include "game/staticdata/text/LangUtils.h"
#include "game/store/crates/CrateScreens.h"
#include "game/ui/framework/UXUtils.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/elements/UXElement.h"
#include "game/ui/framework/elements/UXLabel.h"
#include "game/ui/framework/elements/UXSlider.h"
#include "game/ui/framework/elements/UXSprite.h"
#include "game/ui/framework/lists/UXGrid.h"
#include "game/ui/screens/ElementScope.h"
#include "game/views/fx/scenes/InventoryCrateAnimation.h"
#include "game/views/fx/scenes/SupplyCrateTag.h"

namespace kelvos {

namespace {

constexpr const char* PRIMARY_BUTTON = "BtnPrimary";
constexpr const char* FULL_SCREEN_BUTTON = "BtnCloseFullScreen";
constexpr const char* PRIMARY_LABEL = "LabelBtnPrimary";
constexpr const char* TOP_BAR = "pBarCurrentItemTop";
constexpr const char* TOP_FILL = "SpriteCurrentItempTopBar";
constexpr const char* BOTTOM_BAR = "pBarCurrentItemBottom";
constexpr const char* BOTTOM_FILL = "SpriteCurrentItempBottomBar";
constexpr const char* BAR_COUNTER = "LabelCounter";
constexpr const char* UPGRADE_LABEL = "LabelUpgradeAvailable";
constexpr const char* UPGRADE_LABEL_ALT = "LabelUpgradeAvailableAlt";
// The triggers this screen sets on its own animator, which ResetTriggers clears together. A new
// trigger set on the screen belongs here too, while "ShowListItem" does not, as it goes to a list
// item's animator.
constexpr std::array SCREEN_TRIGGERS = {"ShowButton", "HideButton", "ShowReward", "NextReward", "ShowPbar", "Reset"};

// A whole of zero gives 0 instead of a division by zero, so a reward with no needed amount shows
// an empty bar. 3 of 12 gives 0.25; the result is not capped, so 15 of 10 gives 1.5.
float Fraction(float part, int32_t whole) {
    return whole == 0 ? 0.0f : part / static_cast<float>(whole);
}

// The index keeps ids apart when one crate holds the same supply twice: uid "a" at places 0 and 2
// becomes "a0" and "a2". A reward without a supply is named by its index alone.
std::string ListItemId(const SupplyCrateTag& reward, int32_t index) {
    return Concat(reward.CrateSupply ? reward.CrateSupply->Uid() : std::string(), index);
}

}  // namespace

InventoryCrateCollectionScreen::InventoryCrateCollectionScreen(InventoryCrateAnimation* animation, CrateData* crateData)
    : ClosableScreen("gui_supply_crate_celebration"), parent(animation), crateData(crateData) {
    IsAlwaysOnTop = true;
    overlapsEpisodeWidget = true;
}

// Reads the supply without a null test, so the reward must have one. Fragments get an icon by
// quality, so a quality whose number is 2 gives "icoDataFragQ2", while units share one sample
// icon. An unsupported type is logged and gives an empty name, on which the caller leaves the
// template's sprite alone.
std::string InventoryCrateCollectionScreen::GetRewardListSpriteName(SupplyCrateTag* reward) {
    const SupplyType type = reward->CrateSupply->Type();
    switch (type) {
        case SupplyType::Currency:
            return GameUtils::GetCurrencyIconName(reward->CrateSupply->RewardUid());
        case SupplyType::Shard:
        case SupplyType::ShardTroop:
        case SupplyType::ShardSpecialAttack:
            return Format("icoDataFragQ{0}", ToInt(reward->ShardQuailty));
        case SupplyType::Troop:
        case SupplyType::Hero:
        case SupplyType::SpecialAttack:
            return "icoTroopSample";
        default:
            Service::Logger->Error("Unsupported supply type in GetRewardListSpriteName " + ToString(type));
            return {};
    }
}

void InventoryCrateCollectionScreen::OnScreenLoaded() {
    ClosableScreen::OnScreenLoaded();
    InitButtons();
    CloseButton->SetVisible(false);
    isCrateOpen = false;
    // Starts out true so that the first click asks for a reward; with false it would be taken as a
    // skip of an animation that has not begun.
    rewardCycleReady = true;
    shardReward = false;
    showUpgrade = false;

    const ElementScope ui(this);
    CurrentBackButton = ui.OnClick(PRIMARY_BUTTON, Bind(this, &InventoryCrateCollectionScreen::OnNextRewardClicked));
    CurrentBackDelegate = Bind(this, &InventoryCrateCollectionScreen::OnNextRewardClicked);
    // Without a handler a tap outside the primary button does nothing yet. OnNextRewardClicked
    // binds it once the crate is being opened.
    ui.Button(FULL_SCREEN_BUTTON)->OnClicked = {};
    ui.SetText("LabelCrateType", LangUtils::GetCrateDisplayName(crateData->CrateId));
    ui.Hide("LabelRewardCounter");
    ui.SetText(PRIMARY_LABEL, lang->Get("CRATE_OPEN_SEQUENCE_CTA_OPEN"));

    rewardList = ui.Grid("GridListItem", "TemplateListItem");
    const std::vector<Ref<SupplyCrateTag>>& rewards = parent->GetRewardList();
    // Items go into listItems in the order of parent's reward list. ShowReward uses one index for
    // both, so neither may be reordered or filtered alone.
    for (int32_t i = 0; i < CountOf(rewards); ++i) {
        SupplyCrateTag* reward = rewards[i];
        const std::string id = ListItemId(*reward, i);
        UXElement* item = rewardList->CloneTemplateItem(id);
        const ElementScope row = ui.Item(id);
        if (const std::string sprite = GetRewardListSpriteName(reward); !sprite.empty()) {
            row.Sprite("SpriteTypeListItem")->SetSpriteName(sprite);
        }
        row.SetText("LabelTypeListItem",
                    GameUtils::GetRewardSupplyName(reward->CrateSupply, parent->GetCrateHQLevel()));
        item->InitAnimator();
        // Every item is built now but stays hidden until ShowReward reaches its index, so the list
        // does not give away what is still to come.
        item->SetVisible(false);
        rewardList->AddItem(item, i);
        listItems.emplace_back(item);
    }
    rewardList->RepositionItems();

    ui.SetText(UPGRADE_LABEL, lang->Get("CRATE_REWARD_POPUP_PROGRESS_UPGRADE_SEQ1"));
    ui.SetText(UPGRADE_LABEL_ALT, lang->Get("CRATE_REWARD_POPUP_PROGRESS_UPGRADE_SEQ2"));
    ui.HideAll({UPGRADE_LABEL, UPGRADE_LABEL_ALT, TOP_BAR, BOTTOM_BAR, BAR_COUNTER});
    InitAnimator();
}

void InventoryCrateCollectionScreen::OnNextRewardClicked(UXButton*) {
    if (!parent->IsLoaded) {
        Service::Logger->WarnFormat("Crate animations {0} not ready to play", crateData->CrateId);
        return;
    }
    // When the animation can no longer play there is nothing left to step through, so the screen
    // closes. The default back action is restored first, in place of the one that leads back into
    // this method.
    if (!parent->AvailableToAnimate()) {
        Service::Logger->ErrorFormat("Crate animations {0} can no longer be played", crateData->CrateId);
        InitDefaultBackDelegate();
        HandleClose(nullptr);
        return;
    }
    // isCrateOpen turns true when the first reward is shown, so until then a click that gets this
    // far lets the whole screen act as the button.
    if (!isCrateOpen) {
        ElementScope(this).Button(FULL_SCREEN_BUTTON)->OnClicked =
            Bind(this, &InventoryCrateCollectionScreen::OnNextRewardClicked);
    }
    if (!rewardCycleReady) {
        parent->SkipToEndOfCrateRewardAnim();
        return;
    }
    // Cleared before parent is asked for the reward. ShowReward sets it to true again, and if that
    // happened within the call below, clearing it afterwards would leave the screen taking each
    // click as a skip.
    rewardCycleReady = false;
    // The button is sent away only if the animator stands in its shown state; from another state
    // the screen is reset for the next reward.
    SetTrigger(IsCurrentAnimatorState("Show Button") ? "HideButton" : "Reset");
    parent->ShowNextReward();
}

// Takes over the full-screen tap once the primary button closes the screen. It can cut the last
// animation short but neither advances nor closes, so a stray tap does not dismiss the final
// reward.
void InventoryCrateCollectionScreen::OnFinalSkipClicked(UXButton*) {
    if (!rewardCycleReady) {
        parent->SkipToEndOfCrateRewardAnim();
    }
}

void InventoryCrateCollectionScreen::SkipToEndOfRewardAnim() {
    parent->SkipToEndOfCrateRewardAnim();
}

void InventoryCrateCollectionScreen::ShowOpenButton() {
    SetTrigger("ShowButton");
}

// Button, back action and full-screen tap change together, so that none of them still asks for a
// next reward. changedToClose tells UpdateRewardCounter to leave the new text alone, which matters
// when this runs before the first reward is shown.
void InventoryCrateCollectionScreen::ChangePrimaryButtonToClose() {
    const ElementScope ui(this);
    CurrentBackButton = ui.OnClick(PRIMARY_BUTTON, Bind(this, &InventoryCrateCollectionScreen::OnCloseButtonClicked));
    ui.Button(FULL_SCREEN_BUTTON)->OnClicked = Bind(this, &InventoryCrateCollectionScreen::OnFinalSkipClicked);
    CurrentBackDelegate = Bind(this, &InventoryCrateCollectionScreen::HandleClose);
    ui.SetText(PRIMARY_LABEL, lang->Get("BUTTON_DONE"));
    changedToClose = true;
}

void InventoryCrateCollectionScreen::ResetTriggers() {
    for (const char* trigger : SCREEN_TRIGGERS) {
        ResetTrigger(trigger);
    }
}

// A missing reward or supply empties the label, so the name of the reward before it does not
// linger.
void InventoryCrateCollectionScreen::SetTitle(SupplyCrateTag* reward) {
    const bool known = reward && reward->CrateSupply;
    ElementScope(this).SetText(
        "LabelCurrentItem",
        known ? GameUtils::GetRewardSupplyName(reward->CrateSupply, parent->GetCrateHQLevel()) : std::string());
}

// The route for rewards without a bar. The flags and elements of an earlier fragment reward are
// cleared first; with shardReward false, a fill that is still running no longer reaches
// SetTopBarValue, which would show the counter again. ResetTriggers must come before ShowReward,
// or it would clear the trigger just set there.
void InventoryCrateCollectionScreen::ShowNameAndAmountUI(SupplyCrateTag* reward) {
    shardReward = false;
    showUpgrade = false;
    ElementScope(this).HideAll({TOP_BAR, BOTTOM_BAR, BAR_COUNTER, UPGRADE_LABEL, UPGRADE_LABEL_ALT});
    ResetTriggers();
    SetTitle(reward);
    ShowReward();
}

// The first call marks the crate as open and turns the button's text from opening to going on;
// later calls change just the count.
void InventoryCrateCollectionScreen::UpdateRewardCounter() {
    const ElementScope ui(this);
    const int32_t total = parent->GetTotalRewardsCount();
    if (!isCrateOpen) {
        isCrateOpen = true;
        ui.Show("LabelRewardCounter");
        // A crate of one reward has its closing text already, and keeps it.
        if (!changedToClose) {
            ui.SetText(PRIMARY_LABEL, lang->Get("CRATE_OPEN_SEQUENCE_CTA_NEXT"));
        }
    }
    // The index is capped at the total, so an index of 6 with 5 rewards still reads as the fifth
    // of five.
    ui.SetText("LabelRewardCounter",
               lang->Get("CRATE_OPEN_SEQUENCE_REWARD_COUNT", std::min(total, parent->GetCurrentRewardIndex()), total));
}

void InventoryCrateCollectionScreen::ShowReward() {
    // The current index counts the reward being shown, so 1 stands for the list's item 0. An index
    // of 0 becomes -1, which the range test below turns away; the counter and triggers are still
    // updated.
    const int32_t index = parent->GetCurrentRewardIndex() - 1;
    const std::vector<Ref<SupplyCrateTag>>& rewards = parent->GetRewardList();
    if (index >= 0 && index < CountOf(rewards) && index < CountOf(listItems)) {
        listItems[index]->SetVisible(true);
        listItems[index]->SetTrigger("ShowListItem");
        rewardList->RepositionItems();
    }
    UpdateRewardCounter();
    // The first trigger suits an animator whose button has been hidden; otherwise the screen is
    // moved on from the reward before.
    SetTrigger(IsCurrentAnimatorState("Hide Button") ? "ShowReward" : "NextReward");
    rewardCycleReady = true;
}

void InventoryCrateCollectionScreen::ShowEquipmentPBarUI(SupplyCrateTag* reward, int32_t shardsBefore,
                                                         int32_t shardsAfter, int32_t shardsNeeded, bool showLevel) {
    ShowShardBar(reward, shardsBefore, shardsAfter, shardsNeeded, showLevel);
}

void InventoryCrateCollectionScreen::ShowUnlockShardPBarUI(SupplyCrateTag* reward, int32_t shardsBefore,
                                                           int32_t shardsAfter, int32_t shardsNeeded, bool showLevel) {
    ShowShardBar(reward, shardsBefore, shardsAfter, shardsNeeded, showLevel);
}

// Sets the moving bar and chooses between counter and upgrade labels. The labels take the
// counter's place on the last frame of a fill that reaches the needed amount, and then only if the
// caller asked for them through showUpgrade.
void InventoryCrateCollectionScreen::SetTopBarValue(float value, bool finalFrame) {
    const ElementScope ui(this);
    UXUtils::SetShardProgressBarValue(ui.Slider(TOP_BAR), ui.Sprite(TOP_FILL), value);
    const bool upgradeShown = finalFrame && value >= 1.0f && showUpgrade;
    ui.Show(BAR_COUNTER, !upgradeShown);
    ui.Show(UPGRADE_LABEL, upgradeShown);
    ui.Show(UPGRADE_LABEL_ALT, upgradeShown);
    if (upgradeShown) {
        // The layout's animation alternates the two.
        for (const auto& [name, alpha] : {std::pair{UPGRADE_LABEL, 1.0f}, {UPGRADE_LABEL_ALT, 0.0f}}) {
            UXLabel* label = ui.Label(name);
            Color color = label->TextColor();
            color.a = alpha;
            label->SetTextColor(color);
        }
    }
}

// Two bars lie together: the bottom one shows the new amount at once and the top one grows towards
// it after a delay. With 3 before, 7 after and 10 needed, the bottom stands at 0.7 while the top
// starts at 0.3.
void InventoryCrateCollectionScreen::ShowShardBar(SupplyCrateTag* reward, int32_t from, int32_t to, int32_t needed,
                                                  bool showLevel) {
    showUpgrade = showLevel;
    shardReward = true;
    SetTitle(reward);
    maxRewardItemAmount = needed;
    currentRewardItemAmount = from;
    newRewardItemAmount = to;

    const ElementScope ui(this);
    ui.Show(TOP_BAR);
    ui.Show(BOTTOM_BAR);
    SetTopBarValue(Fraction(static_cast<float>(from), needed), false);
    ui.Show(BAR_COUNTER);
    UXSprite* bottomFill = ui.Sprite(BOTTOM_FILL);
    Color color = ui.Sprite(TOP_FILL)->Color();
    // The bottom bar takes the top bar's colour at half its opacity, so the two can be told apart
    // while the gap between them closes.
    color.a *= 0.5f;
    bottomFill->SetColor(color);
    if (needed != 0) {
        // Capped because the new amount may pass the needed one: 15 of 10 would otherwise ask for
        // 1.5.
        ui.Slider(BOTTOM_BAR)->SetValue(std::min(Fraction(static_cast<float>(to), needed), 1.0f));
    }
    // Ends a delay left over from an earlier reward, so that it cannot start the fill of this one
    // too soon.
    Service::ViewTimerManager->EnsureTimerKilled(pbarDelayTimerId);
    pbarDelayTimerId = Service::ViewTimerManager->CreateViewTimer(
        PBAR_DELAY_TIME_SEC, false, Bind(this, &InventoryCrateCollectionScreen::OnProgressBarDelayDone));
    ui.SetText(BAR_COUNTER, Concat(from, "/", needed));
    ShowReward();
    SetTrigger("ShowPbar");
}

// The timer does not repeat, so its id is dropped here. The elapsed time restarts at zero because
// interpTimer still holds the length of the last fill.
void InventoryCrateCollectionScreen::OnProgressBarDelayDone() {
    pbarDelayTimerId = 0;
    interpTimer = 0;
    Service::ViewTimeEngine->RegisterFrameTimeObserver(this);
}

void InventoryCrateCollectionScreen::OnViewFrameTime(float dt) {
    // Time spent in an animator transition is not counted, so the fill waits for it rather than
    // running unseen.
    if (IsAnimatorTransitioning()) {
        return;
    }
    interpTimer += dt;
    float a = interpTimer / REWARD_BAR_FILL_TIME_SEC;
    const bool finalFrame = a >= 1.0f;
    if (finalFrame) {
        Service::ViewTimeEngine->UnregisterFrameTimeObserver(this);
        // Pinned to exactly 1 so that the last frame lands on the end value. 12 of 12 then gives
        // 1.0, which passes the full-bar test in SetTopBarValue.
        a = 1.0f;
    }
    const float from = static_cast<float>(currentRewardItemAmount);
    const float to = static_cast<float>(newRewardItemAmount);
    const float value = (1.0f - a) * Fraction(from, maxRewardItemAmount) + a * Fraction(to, maxRewardItemAmount);
    // The count is rounded up while the bar is not: from 3 to 7 of 10 with a at 0.3, the amount is
    // 4.2, so the counter reads 5/10 and the bar stands at about 0.42.
    ElementScope(this).SetText(BAR_COUNTER, Concat(CeilToInt((1.0f - a) * from + a * to), "/", maxRewardItemAmount));
    if (shardReward) {
        SetTopBarValue(value, finalFrame);
    }
    Service::EventManager->SendEvent(EventId::InventoryCrateAnimationStateChange,
                                     InventoryCrateAnimationState::ShowPBar);
}

void InventoryCrateCollectionScreen::Close(const Cookie& modalResult) {
    // The collection is confirmed once, whatever closes the screen and however often.
    if (std::exchange(closed, true)) {
        return;
    }
    // Comes ahead of the teardown, while crateData is still at hand for the request.
    ConfirmCollection();
    Service::ViewTimerManager->EnsureTimerKilled(pbarDelayTimerId);
    // Needed if the screen closes in the middle of a fill, as the observer is otherwise removed on
    // the fill's last frame.
    Service::ViewTimeEngine->UnregisterFrameTimeObserver(this);
    listItems.clear();
    // The grid is made in OnScreenLoaded, so it is tested in case the screen closes earlier.
    if (rewardList) {
        rewardList->Clear();
    }
    parent->CleanUp();
    ClosableScreen::Close(modalResult);
    Service::EventManager->SendEvent(EventId::InventoryCrateCollectionClosed, false);
}

// Ends the collection without touching elements, timers or parent. It shares the closed flag with
// Close, so whichever comes first reports the crate and the other does nothing.
void InventoryCrateCollectionScreen::EndUnshown() {
    if (std::exchange(closed, true)) {
        return;
    }
    ConfirmCollection();
    Service::EventManager->SendEvent(EventId::InventoryCrateCollectionClosed, false);
}

// Crates from objectives and squad wars send no command here; for other contexts the crate's UId
// goes to the server.
void InventoryCrateCollectionScreen::ConfirmCollection() {
    if (crateData->Context != ServerAction::OBJECTIVE_CRATE_CONTEXT &&
        crateData->Context != ServerAction::SQUAD_WAR_CRATE_CONTEXT) {
        Service::ServerAPI->Sync(New<AwardCrateSuppliesCommand>(New<AwardCrateSuppliesRequest>(crateData->UId)));
    }
}

}  // namespace kelvos
