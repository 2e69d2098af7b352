/*
 * Builds the row of context buttons for the selected building and keeps its prices and timers
 * current. ShowContextButtons pools the old row, works out the mode, asks ContextButtonRules for
 * the plans, turns each plan into a button and slides the row in. A button carries a
 * ContextButtonTag, through which the later calls for toggling, tapping and refreshing find it by
 * context id. contextButtons holds the row on show and contextButtonPool the hidden buttons by
 * element name, and a button moves between the two as rows come and go.
 */
#include "game/ui/hud/HUD.h"

#include "game/board/BuildingController.h"
#include "game/board/SmartEntity.h"
#include "game/board/components/BuildingComponent.h"
#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/core/animation/Anim.h"
#include "game/core/animation/AnimController.h"
#include "game/core/animation/Easing.h"
#include "game/economy/contracts/Contract.h"
#include "game/economy/contracts/ContractUtils.h"
#include "game/economy/contracts/ISupportController.h"
#include "game/economy/rules/DeployableRules.h"
#include "game/player/Building.h"
#include "game/server/ServerAPI.h"
#include "game/squads/SquadController.h"
#include "game/squads/SquadUtils.h"
#include "game/startup/states/EditStates.h"
#include "game/startup/states/GameStateMachine.h"
#include "game/startup/states/HomeState.h"
#include "game/startup/states/MapStates.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/staticdata/text/Lang.h"
#include "game/staticdata/text/LangUtils.h"
#include "game/ui/framework/UXUtils.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/elements/UXElement.h"
#include "game/ui/framework/elements/UXLabel.h"
#include "game/ui/framework/elements/UXSprite.h"
#include "game/ui/hud/ContextButtonRules.h"
#include "game/ui/hud/ContextButtonTag.h"
#include "game/ui/hud/HUDBaseLayoutToolView.h"
#include "game/ui/screens/ElementScope.h"
#include "game/views/fx/scenes/AnimUX.h"
#include "game/views/world/editing/BaseLayoutToolController.h"
#include "runtime/engine/scene/SceneObject.h"

namespace kelvos {
namespace {

// Clearables get a text of their own made from display name and level; the other types share the
// general building info string.
std::string DescribeSelectedBuilding(const BuildingTypeVO* type) {
    if (type->Type() == BuildingType::Clearable) {
        return Service::Lang->Get("CLEARABLE_INFO", LangUtils::GetClearableDisplayName(type), type->Lvl());
    }
    return LangUtils::GetBuildingInfoString(type);
}

// The price of the buttons that get cheaper by the second; nothing for the others.
std::optional<int> CurrentCrystalCostOf(const std::string& contextId, const std::string& buildingKey) {
    if (contextId == "Finish_Now") {
        // Without a running contract the search gives null and the function ends with no value, so
        // a refresh leaves the label as it was.
        if (Contract* contract = Service::ISupportController->FindCurrentContract(buildingKey)) {
            return ContractUtils::GetCrystalCostToFinishContract(contract);
        }
    } else if (contextId == "RequestTroopsPaid") {
        // Computed from the server's time, so the result can change from one refresh to the next
        // while the row itself stays the same.
        return SquadUtils::GetTroopRequestCrystalCost(Service::ServerAPI->ServerTime(),
                                                      Service::SquadController->StateManager->TroopRequestDate);
    }
    return std::nullopt;
}

// A prestige button and its standard counterpart share one pooled element, because
// AddContextButton strips the suffix before naming it. Both sets of parts are therefore switched
// on each call, one on and the other off; otherwise a reused button would keep the look of its
// last use.
void ShowContextLook(ContextButtonTag* tag, const ElementScope& ui, const ContextButtonPlan& plan, bool prestige) {
    tag->ContextBackground = ui.Sprite("BackgroundContext");
    if (!plan.backgroundName.empty()) {
        tag->ContextBackground->SetSpriteName(plan.backgroundName);
    }

    // A plan without a sprite name falls back to the prefix followed by the context id. The id is
    // already stripped of its prestige suffix, so both looks fall back to the same icon.
    tag->SpriteName = plan.spriteName.empty() ? LangUtils::CONTEXT_PREFIX + tag->ContextId : plan.spriteName;
    tag->ContextIconSprite = ui.Sprite("SpriteContextIcon");
    tag->ContextIconSprite->SetSpriteName(tag->SpriteName);
    tag->ContextIconSprite->SetVisible(!prestige);
    tag->ContextIconSpritePrestige = ui.Sprite("SpriteContextIconPrestige");
    tag->ContextIconSpritePrestige->SetSpriteName(tag->SpriteName);
    tag->ContextIconSpritePrestige->SetVisible(prestige);

    ui.Hide(prestige ? "LabelContext" : "LabelContextPrestige");
    tag->ContextLabel = ui.ShowText(prestige ? "LabelContextPrestige" : "LabelContext",
                                    LangUtils::GetContextButtonText(tag->ContextId));
    ui.Show("WidgetContextStandard", !prestige);
    ui.Show("WidgetContextPrestige", prestige);
}

// The crystal price comes first and the timer last, because both write to LabelHardCost: on a
// button with a timer, the time is what ends up there.
void ShowContextPriceAndBadge(ContextButtonTag* tag, const ElementScope& ui, const ContextButtonPlan& plan) {
    tag->HardCostLabel = ui.Label("LabelHardCost");
    tag->ShowCrystalCost(plan.crystals);
    // Zero stands for "no crystal price", so the label is blanked instead of offering the action
    // for 0.
    if (plan.crystals == 0) {
        tag->HardCostLabel->SetText("");
    }
    ui.Show("SpriteHardCost", plan.crystals != 0);

    // The old price is present only during a sale. With crystals at 80 and crystalsBeforeSale at
    // 100, LabelHardCost shows 80 and the strikethrough label shows 100.
    const bool onSale = plan.crystalsBeforeSale.has_value();
    tag->SaleWidget = ui.Element("WidgetContextSpecial");
    tag->SaleWidget->SetVisible(onSale);
    tag->SaleLabel = ui.Label("LabelStrikethroughCost");
    if (onSale) {
        tag->SaleLabel->SetText(Service::Lang->Get("lever_bonus_old_cost_strike_format",
                                                   Service::Lang->ThousandsSeparated(*plan.crystalsBeforeSale)));
    }

    tag->JewelWidget = ui.Element("ContainerJewelContext");
    // A sale takes the badge over from the count. With badgeCount 3 the badge reads "!" during a
    // sale and 3 otherwise; with badgeCount 0 and no sale it is hidden.
    tag->JewelWidget->SetVisible(onSale || plan.badgeCount > 0);
    tag->JewelLabel = ui.SetText("LabelMessageCountContext", onSale ? "!" : Concat(plan.badgeCount));

    if (plan.timerSeconds) {
        tag->TimerLabel = tag->HardCostLabel;
        tag->TimerSecondsDelegate = plan.timerSeconds;
        // Fills the label at once; later updates come from RefreshContextCostsAndTimers.
        tag->UpdateTimerLabel();
    }
}

}  // namespace

// Also serves to clear the row: for null or an entity without a BuildingComp, the old buttons are
// pooled and both description labels emptied before the early return.
void HUD::ShowContextButtons(SmartEntity* selectedBuilding) {
    PoolContextButtons();
    contextDescLabel->SetText("");
    BaseLayoutToolView->SelectedBuildingLabel->SetText("");
    if (!selectedBuilding || !selectedBuilding->BuildingComp || Service::BuildingController->IsPurchasing() ||
        isAnimating) {
        return;
    }

    const GameStateMachine* states = Service::GameStateMachine;
    const ContextMode mode{.home = states->IsIn<HomeState>(),
                           .visiting = GameUtils::IsVisitingBase(),
                           .layoutTool = Service::BaseLayoutToolController->IsActive(),
                           .lifted = Service::BuildingController->IsLifted(selectedBuilding)};
    // Outside home, visits, the layout tool, base editing and the war board, the row stays empty
    // even with a building selected.
    if (!mode.home && !mode.visiting && !mode.layoutTool && !states->IsIn<EditBaseState>() &&
        !states->IsIn<WarBoardState>()) {
        return;
    }
    UXLabel* description = mode.layoutTool ? BaseLayoutToolView->SelectedBuildingLabel : contextDescLabel;
    description->SetText(DescribeSelectedBuilding(selectedBuilding->BuildingComp->BuildingType));

    // Elements can be measured only while they show.
    const bool wasVisible = Visible();
    if (!wasVisible) {
        SetVisible(true);
    }
    // The template shows while its clones are made and the slide is laid out, and is hidden
    // afterwards so that only the clones are seen.
    contextButtonParentTemplate->SetVisible(true);
    for (const ContextButtonPlan& plan : ContextButtonRules::ButtonsFor(selectedBuilding, mode)) {
        AddContextButton(plan);
    }
    SlideContextButtonsIn(mode.layoutTool);
    contextButtonParentTemplate->SetVisible(false);
    if (!wasVisible) {
        SetVisible(false);
    }
    // The row reuses its buttons and binds their clicks afresh, which takes a click back from a story that is
    // pointing at one of them; told of it, the story takes it again.
    Service::EventManager->SendEvent(EventId::ScreenRefreshed, this);
}

// Slides are completed before the buttons are hidden, so that no old animation goes on moving a
// button which the next row takes from the pool. Exchanging each list for an empty one leaves the
// members ready for the new row.
void HUD::PoolContextButtons() {
    for (Anim* anim : std::exchange(curAnims, {})) {
        Service::AnimController->CompleteAnim(anim);
    }
    for (UXElement* button : std::exchange(contextButtons, {})) {
        button->SetVisible(false);
        // The root name is the key that GetContextButtonFromPool asks for, so a context id gets
        // its own former button back.
        contextButtonPool[button->RootName()] = button;
    }
}

void HUD::SlideContextButtonsIn(bool isBaseLayoutToolMode) {
    constexpr float CONTEXT_ANIMATION_DURATION_IN = 0.5f;

    const float pitch = contextButtonTemplate->ColliderWidth();
    const Vec3 origin = contextButtonParentTemplate->LocalPosition();
    const float restingY =
        isBaseLayoutToolMode ? GetElement<UXElement>("StashContextLocator")->LocalPosition().y : origin.y;
    // Centres the row on x = 0. With a pitch of 100, three buttons start at (1 - 3) * 0.5 * 100 =
    // -100 and stand at -100, 0 and 100; four stand at -150, -50, 50 and 150.
    float x = static_cast<float>(1 - CountOf(contextButtons)) * 0.5f * pitch;

    for (UXElement* button : contextButtons) {
        // The row's origin is the lower edge of the screen, so this is just out of sight.
        button->SetLocalPosition({x, -origin.y, origin.z});
        auto* slide = New<AnimUXPosition>(button, CONTEXT_ANIMATION_DURATION_IN, Vec3(x, restingY, origin.z));
        // The button already stands at its final x and z, so those axes hold their start value and
        // only y moves.
        slide->EaseFunctionX = Easing::AlwaysStart;
        slide->EaseFunctionY = Easing::ExpoEaseOut;
        slide->EaseFunctionZ = Easing::AlwaysStart;
        // Remembered so that PoolContextButtons can complete a slide that is still running.
        curAnims.emplace_back(slide);
        Service::AnimController->Animate(slide);
        x += pitch;
    }
}

// The order matters: the element needs its name before ElementScope can look up parts by it, and
// the tag needs its buttons and labels before SetEnabled is called on it.
ContextButtonTag* HUD::AddContextButton(const ContextButtonPlan& plan) {
    constexpr int MAX_COST_LABEL_WIDTH = 108;
    const std::string suffix = LangUtils::CONTEXT_ID_PRESTIGE_SUFFIX;

    auto* tag = New<ContextButtonTag>();
    const bool prestige = plan.id.ends_with(suffix);
    // An id made of X and the suffix becomes X. An id that is nothing but the suffix is kept
    // whole, since stripping it would leave no id to name or find the button by.
    tag->ContextId = prestige && plan.id != suffix ? Text::Replace(plan.id, suffix, "") : plan.id;

    const std::string name = Format("{0}_{1}", contextButtonParentTemplate->RootName(), tag->ContextId);
    UXElement* button = GetContextButtonFromPool(name);
    button->Tag = tag;
    contextButtons.emplace_back(button);

    const ElementScope ui(this, name);
    tag->ContextButton = ui.OnClick("ButtonContext", Bind(this, &HUD::OnContextButtonClicked), tag->ContextId);
    tag->ContextDimButton =
        ui.OnClick("ButtonContextDim", Bind(this, &HUD::OnDisabledContextButtonClicked), tag->ContextId);
    ShowContextLook(tag, ui, plan, prestige);
    ShowContextPriceAndBadge(tag, ui, plan);
    // Crystals are passed as zero because ShowContextPriceAndBadge has already put them on their
    // own label.
    UXUtils::SetupCostElements(this, "Cost", name, plan.credits, plan.materials, plan.contraband, /*crystals=*/0,
                               /*eventPoints=*/0, plan.timeInSeconds, /*locked=*/false, {}, MAX_COST_LABEL_WIDTH);
    tag->SetEnabled(!ContextButtonRules::ShouldDisableContextButton(tag->ContextId, plan));
    return tag;
}

// A pooled button loses its pool entry when it is handed out, so it cannot be given to two plans.
// On a miss a new clone is made under the parent of the template's root.
UXElement* HUD::GetContextButtonFromPool(const std::string& name) {
    if (UXElement* pooled = GetOr(contextButtonPool, name)) {
        contextButtonPool.erase(name);
        pooled->SetVisible(true);
        return pooled;
    }
    return CloneElement<UXElement>(contextButtonParentTemplate, name, contextButtonParentTemplate->Root()->Parent());
}

// An id that is not in the row is ignored.
void HUD::ToggleContextButton(const std::string& contextId, bool enabled) {
    for (const UXElement* button : contextButtons) {
        auto* tag = button->Tag.As<ContextButtonTag>();
        if (tag->ContextId == contextId) {
            tag->SetEnabled(enabled);
            return;
        }
    }
}

std::vector<std::string> HUD::ShownContextIds() const {
    std::vector<std::string> ids;
    for (const UXElement* button : contextButtons) {
        ids.push_back(button->Tag.As<ContextButtonTag>()->ContextId);
    }
    return ids;
}

// Returns whether the id was in the row, not whether the action went ahead: a tap passed to the
// dim button also gives true.
bool HUD::TapContextButton(const std::string& contextId) {
    for (const UXElement* button : contextButtons) {
        const auto* tag = button->Tag.As<ContextButtonTag>();
        if (tag->ContextId == contextId) {
            // A dimmed button's twin takes its taps, and tells why it is dimmed.
            UXButton* tapped = tag->ContextButton->Enabled() ? tag->ContextButton.Get() : tag->ContextDimButton.Get();
            tapped->InternalOnClick();
            return true;
        }
    }
    return false;
}

// Updates the row in place, without rebuilding it, so buttons keep their position and their
// enabled state.
void HUD::RefreshContextCostsAndTimers() {
    const BuildingComponent* selected = Service::BuildingController->SelectedBuilding()->BuildingComp;
    if (!selected || !selected->BuildingTO || selected->BuildingTO->Key.empty()) {
        return;
    }
    for (const UXElement* button : contextButtons) {
        auto* tag = button->Tag.As<ContextButtonTag>();
        const std::optional<int> crystals = CurrentCrystalCostOf(tag->ContextId, selected->BuildingTO->Key);
        // No value means that the price does not run with time, and a negative one is not drawn;
        // either way the label keeps its text.
        if (crystals && *crystals >= 0) {
            tag->ShowCrystalCost(*crystals);
        }
        tag->UpdateTimerLabel();
    }
}

}  // namespace kelvos
