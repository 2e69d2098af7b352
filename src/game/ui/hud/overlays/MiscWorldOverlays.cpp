/*
 * Makes the overlays that stand in the game world: health and shield bars, upgrade flags, building
 * tooltips, labels and the accept and cancel buttons for placing a building. Most are clones of a
 * template in the layout, made under a parent that the caller gives. Bars come from pools while
 * those exist, and tooltips reuse the scene objects of earlier ones of the same kind, so each has
 * to be given back through its matching destroy method. The confirm buttons are a single group,
 * initialised once and then moved beside the current building by PlaceConfirmGroup.
 */
#include "game/board/views/SceneObjectViewComponent.h"
#include "game/core/Service.h"
#include "game/core/entities/Entity.h"
#include "game/core/scene/SceneUtils.h"
#include "game/ui/framework/UXUtils.h"
#include "game/ui/framework/elements/UXAnchor.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/elements/UXElement.h"
#include "game/ui/framework/elements/UXLabel.h"
#include "game/ui/framework/elements/UXSlider.h"
#include "game/ui/framework/elements/UXSprite.h"
#include "game/ui/framework/screens/UXController.h"
#include "game/ui/hud/overlays/BuildingTooltip.h"
#include "game/ui/hud/overlays/BuildingTooltipKind.h"
#include "game/ui/hud/overlays/MiscElementsManager.h"
#include "game/ui/screens/ElementScope.h"
#include "game/views/camera/CameraManager.h"
#include "game/views/camera/MainCamera.h"
#include "game/views/camera/UXCamera.h"
#include "game/views/camera/input/UserInputInhibitor.h"
#include "runtime/engine/render/Camera.h"
#include "runtime/engine/scene/BoxCollider.h"
#include "runtime/engine/scene/SceneObject.h"
#include "runtime/widgets/Sprite.h"

namespace kelvos {
namespace {

constexpr const char* HEALTH_SLIDER = "pBarHealth";
constexpr const char* HEALTH_SHIELD_SLIDER = "pBarHealthShield";
constexpr const char* UPGRADE_FLAG = "UpgradeFlag";
constexpr const char* UPGRADE_FLAG_PRESTIGE = "UpgradeFlagPrestige";
constexpr const char* BUBBLE_TOOLTIP = "Tooltip";

}  // namespace

void MiscElementsManager::InitWorldOverlays() {
    // The prestige flag is a renamed copy of the normal one with another sprite. CreateUpgradeFlag
    // looks it up by this name, so InitWorldOverlays has to run before the first prestige flag is
    // asked for.
    auto* prestigeFlag = CloneElement<UXElement>(GetElement<UXElement>(UPGRADE_FLAG), UPGRADE_FLAG_PRESTIGE, Root());
    if (auto* sprite = prestigeFlag->Root()->GetComponentInChildren<widgets::Sprite>()) {
        sprite->SetSpriteName("icoUpgradeFlagPrestige");
    }
    ElementScope(this).Hide("LongPressAnimation");
}

// Cloning is too slow for the thick of a battle, so its bars are made while it loads.
void MiscElementsManager::EnsureHealthSliderPool() {
    constexpr int HEALTH_SLIDER_POOL_INITIAL_SIZE = 40;
    constexpr int SHIELD_SLIDER_POOL_INITIAL_SIZE = 10;
    // The two pools are separate because the bars come from different templates. Calling this
    // again while the pools exist changes nothing.
    CreatePool(healthSliderPool, HEALTH_SLIDER, HEALTH_SLIDER_POOL_INITIAL_SIZE, "HealthSlider");
    CreatePool(shieldSliderPool, HEALTH_SHIELD_SLIDER, SHIELD_SLIDER_POOL_INITIAL_SIZE, "ShieldSlider");
}

void MiscElementsManager::ReleaseHealthSliderPool() {
    ReleasePool(healthSliderPool);
    ReleasePool(shieldSliderPool);
}

void MiscElementsManager::CreatePool(SliderPool& pool, const std::string& templateName, int size,
                                     const std::string& name) {
    // An engaged pool counts as made even when all its bars are in use, so it is not refilled.
    if (pool) {
        return;
    }
    pool.emplace();
    for (int index = 0; index < size; ++index) {
        auto* slider = CloneElement<UXSlider>(GetElement<UXSlider>(templateName), Concat(name, index), Root());
        // Waiting bars stay hidden under this object's root until CreateHealthSlider hands them
        // out.
        slider->SetVisible(false);
        pool->emplace_back(slider);
    }
}

void MiscElementsManager::ReleasePool(SliderPool& pool) {
    if (!pool) {
        return;
    }
    // Only bars that are back in the pool are destroyed here. One still in use is destroyed
    // outright by DestroyHealthSlider, which finds no pool by then.
    for (UXSlider* slider : *pool) {
        DestroyElement(slider);
    }
    pool.reset();
}

UXSlider* MiscElementsManager::CreateHealthSlider(const std::string& name, engine::SceneObject* parent,
                                                  bool forShields) {
    // forShields has to be the same here and in DestroyHealthSlider, or the bar would go back to
    // the pool of the other kind.
    SliderPool& pool = forShields ? shieldSliderPool : healthSliderPool;
    // Without a pool, as outside a battle, each bar is a fresh clone under the given name. A
    // pooled bar keeps the name it got in CreatePool.
    if (!pool) {
        return CloneElement<UXSlider>(GetElement<UXSlider>(forShields ? HEALTH_SHIELD_SLIDER : HEALTH_SLIDER), name,
                                      parent);
    }
    if (pool->empty()) {
        // The pool does not grow. With all 40 health bars out, the next request gets null, so
        // callers have to do without a bar.
        return nullptr;
    }
    UXSlider* slider = pool->front();
    pool->pop_front();
    UXCamera::SetParent(slider->Root(), parent);
    slider->SetVisible(true);
    return slider;
}

void MiscElementsManager::DestroyHealthSlider(UXSlider* slider, bool forShields) {
    SliderPool& pool = forShields ? shieldSliderPool : healthSliderPool;
    if (!pool) {
        DestroyElement(slider);
        return;
    }
    slider->SetVisible(false);
    // Goes to the back while CreateHealthSlider takes from the front, so the bar that has waited
    // longest is used next.
    pool->emplace_back(slider);
}

UXElement* MiscElementsManager::CreateUpgradeFlag(const std::string& name, engine::SceneObject* parent, bool prestige) {
    return CloneElement<UXElement>(GetElement<UXElement>(prestige ? UPGRADE_FLAG_PRESTIGE : UPGRADE_FLAG), name,
                                   parent);
}

void MiscElementsManager::DestroyUpgradeFlag(UXElement* flag) {
    DestroyElement(flag);
}

BuildingTooltip* MiscElementsManager::CreateGeneralTooltip(const std::string& name, engine::SceneObject* parent) {
    return CreateBuildingTooltip("Info", name, parent, BuildingTooltipKind::General);
}

// Three kinds share this template, but each has a free list of its own, so an object returned by
// one kind is not handed to another.
BuildingTooltip* MiscElementsManager::CreateBubbleTooltip(const std::string& name, engine::SceneObject* parent) {
    return CreateBuildingTooltip(BUBBLE_TOOLTIP, name, parent, BuildingTooltipKind::Bubble);
}

BuildingTooltip* MiscElementsManager::CreateHQBubbleTooltip(const std::string& name, engine::SceneObject* parent) {
    return CreateBuildingTooltip(BUBBLE_TOOLTIP, name, parent, BuildingTooltipKind::HQBubble);
}

BuildingTooltip* MiscElementsManager::CreateShardUpgradeTooltip(const std::string& name, engine::SceneObject* parent) {
    return CreateBuildingTooltip(BUBBLE_TOOLTIP, name, parent, BuildingTooltipKind::ShardUpgradeBubble);
}

BuildingTooltip* MiscElementsManager::CreateBubbleRepairTooltip(const std::string& name, engine::SceneObject* parent) {
    return CreateBuildingTooltip("RepairTooltip", name, parent, BuildingTooltipKind::RepairBubble);
}

BuildingTooltip* MiscElementsManager::CreateProgressTooltip(const std::string& name, engine::SceneObject* parent) {
    return CreateBuildingTooltip("Progress", name, parent, BuildingTooltipKind::Progress);
}

BuildingTooltip* MiscElementsManager::CreateIconProgressTooltip(const std::string& name, engine::SceneObject* parent) {
    return CreateBuildingTooltip("Training", name, parent, BuildingTooltipKind::IconProgress);
}

BuildingTooltip* MiscElementsManager::CreateBuildingTooltip(const std::string& templateName, const std::string& name,
                                                            engine::SceneObject* parent, BuildingTooltipKind kind) {
    // The kind alone selects the free list, so a kind must always come with the same template;
    // otherwise a reused object would have the wrong layout.
    auto& freeObjects = tooltipPool[ToInt(kind)];
    UXElement* element = nullptr;
    if (freeObjects.empty()) {
        element = CloneElement<UXElement>(GetElement<UXElement>(templateName), name, parent);
    } else {
        engine::SceneObject* object = freeObjects.front();
        freeObjects.pop_front();
        UXCamera::SetParent(object, parent);
        // The object carries the template's names again since it was returned. It gets the new
        // name before CreateElements builds elements for it, as the old elements were destroyed
        // with the last tooltip.
        UXUtils::AppendNameRecursively(object, name, true);
        element = CreateElements(object);
        element->SetVisible(true);
    }
    return New<BuildingTooltip>(this, element, templateName, name, kind);
}

// The scene objects are kept for the next tooltip of the kind; only their elements go.
void MiscElementsManager::DestroyBuildingTooltip(BuildingTooltip* buildingTooltip) {
    UXElement* element = buildingTooltip->TooltipElement;
    // The root and its name are read now because the element is gone after DestroyElement, while
    // both are still needed below.
    engine::SceneObject* object = element->Root();
    const std::string name = element->RootName();
    element->SetVisible(false);
    DestroyElement(element, /*destroySceneObjects=*/false);
    // Takes the tooltip's name off again, so that the next AppendNameRecursively starts from the
    // template's names and does not add to the old one.
    RevertToOriginalNameRecursively(object, name);
    tooltipPool[ToInt(buildingTooltip->Kind)].emplace_back(object);
}

UXLabel* MiscElementsManager::CreateGameBoardLabel(const std::string& name, UXElement* parent) {
    return CloneUXLabel(GetElement<UXLabel>("TooltipLabel"), name, parent->Root());
}

UXLabel* MiscElementsManager::CreateCollectionLabel(const std::string& name, UXElement* parent) {
    return CloneUXLabel(GetElement<UXLabel>("CollectionLabel"), name, parent->Root());
}

UXElement* MiscElementsManager::CreateLongPress(const std::string& name, UXAnchor* anchor) {
    return CloneElement<UXElement>(GetElement<UXElement>("LongPressAnimation"), name, anchor->Root());
}

UXElement* MiscElementsManager::CreateDebugCursor(const std::string& name, UXAnchor* anchor) {
    return CloneElement<UXElement>(GetElement<UXElement>("tapTarget"), name, anchor->Root());
}

// Every call makes another clone under newParent; none is remembered here, so the caller has to
// keep the result.
UXSprite* MiscElementsManager::GetTelvaneLoader(UXElement* newParent) {
    return CloneElement<UXSprite>(GetElement<UXSprite>("TelvaneLoader"), "TelvaneLoader (1)", newParent->Root());
}

void MiscElementsManager::InitConfirmGroup() {
    constexpr float CONFIRM_BUTTON_SPACING_FACTOR = 0.75f;

    const ElementScope ui(this);
    // Both buttons share one handler, which tells them apart by the pointer it receives.
    placement.cancelButton = ui.OnClick("buttonCancel", Bind(this, &MiscElementsManager::OnConfirmButtonClicked));
    placement.acceptButton = ui.OnClick("buttonAccept", Bind(this, &MiscElementsManager::OnConfirmButtonClicked));
    placement.group = New<engine::SceneObject>("Confirm Group");
    UXCamera::SetParent(placement.group, Service::UXController->WorldAnchor->Root());

    // The two holders sit at equal distances from the group's centre: an accept button 80 wide
    // gives an offset of 60, so their centres are 120 apart.
    const float offset = CONFIRM_BUTTON_SPACING_FACTOR * placement.acceptButton->ColliderWidth();
    const auto moveIntoGroup = [this](UXElement* holder, float x) {
        UXCamera::SetParent(holder->Root(), placement.group);
        holder->SetLocalPosition({x, 0, 0});
        holder->SetWidgetDepth(UXController::WORLD_DEPTH);
    };
    moveIntoGroup(ui.Element("objectCancelPlacement"), -offset);
    moveIntoGroup(ui.Element("objectAcceptPlacement"), offset);
    // The buttons must be on the UX camera's layer to be drawn by it. This comes after both
    // holders have moved in, because only objects already in the group are reached.
    placement.group->SetLayerRecursively(uxCamera->Camera()->GetSceneObject()->Layer());
    ui.HideAll({"SpriteDimAccept", "SpriteDimCancel"});
    HideConfirmGroup();
}

void MiscElementsManager::ShowConfirmGroup(Entity* building, MiscConfirmDelegate callback) {
    // The claim on frame steps is taken only if no building was set before. Moving straight from
    // one building to the next therefore keeps a single claim, which HideConfirmGroup releases
    // once. The building must not be null.
    if (!std::exchange(placement.building, building)) {
        EnableFrameTimeObserving(true);
    }
    placement.callback = std::move(callback);
    // The height belongs to the former building's model; clearing it makes PlaceConfirmGroup
    // measure the new one.
    placement.heightOffGround.reset();
    // The frame step shows it, once the building has a model to stand beside.
    placement.group->SetActive(false);
    EnableConfirmGroupAcceptButton(true);
}

void MiscElementsManager::HideConfirmGroup() {
    placement.group->SetActive(false);
    // Releases the claim only if a building was set, so hiding a group that is already hidden does
    // not upset the count.
    if (std::exchange(placement.building, nullptr)) {
        EnableFrameTimeObserving(false);
    }
    placement.callback = nullptr;
    placement.heightOffGround.reset();
}

// The dimming sprite is the opposite of the enabled state. Enabling also enters the button with
// the input inhibitor, and disabling does not take it out again.
void MiscElementsManager::EnableConfirmGroupAcceptButton(bool enable) {
    placement.acceptButton->SetEnabled(enable);
    ElementScope(this).Show("SpriteDimAccept", !enable);
    if (enable) {
        Service::UserInputInhibitor->AddToAllow(placement.acceptButton);
    }
}

void MiscElementsManager::OnConfirmButtonClicked(UXButton* button) {
    const bool accepted = button == placement.acceptButton;
    // Accepting always goes through, while cancelling is ignored as long as
    // EnableCancelBuildingPlacement is off. The callback learns from the flag which of the two it
    // was.
    if (accepted || EnableCancelBuildingPlacement) {
        placement.callback(accepted);
    }
}

void MiscElementsManager::PlaceConfirmGroup() {
    constexpr float HEIGHT_OFFSET = 4.0f;

    // Needs a building to be set. Its view or model may not exist yet, and the group then stays
    // inactive until a later frame finds one.
    const auto* view = placement.building->Get<SceneObjectViewComponent>();
    engine::SceneObject* model = view ? view->MainSceneObject() : nullptr;
    placement.group->SetActive(model != nullptr);
    if (!model) {
        return;
    }
    // Measured once per building and then kept, so that a model whose bounds change does not make
    // the buttons jump.
    if (!placement.heightOffGround) {
        placement.heightOffGround = SceneUtils::GetSceneObjectBounds(model).Max().y + HEIGHT_OFFSET;
    }
    // Beyond the footprint's far corner, which on screen is above the building.
    const auto* box = model->GetComponent<engine::BoxCollider>();
    // A box of 10 by 6 gives the offset (5 + 4, 0, 3 + 4) = (9, 0, 7). Without a box the group
    // goes straight up by the stored height: a top at 8 gives 12.
    const Vec3 offset = box ? Vec3(box->Size.x * 0.5f + HEIGHT_OFFSET, 0, box->Size.z * 0.5f + HEIGHT_OFFSET)
                            : Vec3::Up() * *placement.heightOffGround;
    const Vec2 screenPoint(
        Service::CameraManager->MainCamera()->WorldPositionToScreenPoint(model->Position() + offset));
    // Worked out from the model's position on each call, so the buttons follow the building as it
    // is dragged and as the camera moves.
    placement.group->SetLocalPosition(Vec3(screenPoint / uxCamera->Scale()));
}

}  // namespace kelvos
