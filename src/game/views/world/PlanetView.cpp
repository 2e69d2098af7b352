/*
 * Loads the ground of a planet, places it and derives from it the corners that bound map panning,
 * and moves the camera between the slanted and the steeper view. Prepare clears the former ground
 * and starts a load that ends in OnGroundLoaded. Corners and the camera ratio are kept here and
 * also pushed to the map manipulator, which may be created later than either is set. The edit grid
 * has its own asset handle and is loaded and destroyed apart from the ground.
 */
#include "game/views/world/PlanetView.h"

#include "game/board/BuildingController.h"
#include "game/core/Logger.h"
#include "game/core/PlayerSettings.h"
#include "game/core/Service.h"
#include "game/core/math/MathUtils.h"
#include "game/player/Map.h"
#include "game/startup/assets/AssetManager.h"
#include "game/staticdata/records/world/PlanetVO.h"
#include "game/views/camera/CameraManager.h"
#include "game/views/camera/battle/HeroDecal.h"
#include "game/views/camera/battle/SpawnProtectionView.h"
#include "game/views/camera/battle/TargetReticle.h"
#include "game/views/camera/input/MapManipulator.h"
#include "game/views/fx/lighting/AbstractLightingEffects.h"
#include "game/views/fx/lighting/LightingEffectsController.h"
#include "game/views/fx/lighting/TerrainBlendController.h"
#include "game/views/fx/lighting/WorldShaderControllers.h"
#include "game/views/world/WorldViewUtils.h"
#include "game/views/world/life/Scaffolding.h"
#include "runtime/engine/render/Material.h"
#include "runtime/engine/render/Renderer.h"
#include "runtime/engine/scene/EngineObject.h"
#include "runtime/engine/scene/SceneObject.h"

namespace kelvos {

// The default camera stands 200 back on x, 200 back on z and 200 up, so its distance to the
// look-at point is 200 times the root of 3, about 346.4. Divided by the height, that is the ratio
// set here.
PlanetView::PlanetView()
    : Scaffolding(New<kelvos::Scaffolding>()),
      TargetIdentifier(New<kelvos::TargetIdentifier>()),
      HeroIdentifier(New<kelvos::HeroIdentifier>()),
      SpawnProtection(New<SpawnProtectionView>()),
      yToHypotenuse(MathUtils::SQRT3) {}

// The callback runs at once if the planet is unchanged, otherwise it is handed to the loader.
void PlanetView::Prepare(Map* map, Delegate<void(const Cookie&)> onLoadComplete, const Cookie& cookie) {
    if (map->Planet == currentPlanet) {
        onLoadComplete(cookie);
        return;
    }
    Service::AssetManager->Release(planetAssetHandle);
    currentPlanet = map->Planet;
    // Reset destroys the old ground and goes back to the default corners, which stay in force
    // until the new ground has loaded.
    Reset();

    const std::string assetName = currentPlanet->AssetName() + (HardwareProfile::IsLowEndDevice() ? "-lod1" : "");
    Service::AssetManager->RegisterPreloadableAsset(assetName);
    // Planet and faction are captured now, because the map is not at hand when the asset arrives.
    const auto onLoaded = [this, planet = currentPlanet, faction = map->GetFaction()](engine::EngineObject* asset,
                                                                                      const Cookie&) {
        OnGroundLoaded(Cast<engine::SceneObject>(asset), planet, faction);
    };
    std::vector<AssetHandle> handles(1);
    Service::AssetManager->MultiLoad(handles, {assetName}, Bind(this, onLoaded), nullptr, {Cookie()}, onLoadComplete,
                                     cookie);
    planetAssetHandle = handles.front();
}

void PlanetView::OnGroundLoaded(engine::SceneObject* ground, PlanetVO* planet, FactionType faction) {
    // Without a ground the default corners from Reset remain.
    if (!ground) {
        return;
    }
    const bool richDetail = !HardwareProfile::IsLowEndDevice();
    if (richDetail) {
        Service::PlanetEffectController->AttachEffects(ground, planet);
    }
    Service::ReflectionEffectsController->LoadReflectionMaps(planet, faction);
    ground->SetPosition({});
    // The ground must be in its final place before ComputeCornerLocators runs below, since that
    // reads the locators' positions.
    ground->SetEulerAngles({0, -90, 0});
    if (richDetail && ground->FindChild("terrainInnerMesh")) {
        Service::TerrainBlendController->IndexTerrainMesh(ground);
    }
    // ComputeCornerLocators searches this field, so it has to be set first.
    groundAsset = ground;
    ComputeCornerLocators();
}

// Brings back the default ratio and corners and drops the ground with its effects. The reflection
// maps are unloaded even if no ground was there.
void PlanetView::Reset() {
    SetYToHypotenuse(MathUtils::SQRT3);
    SetCornerLocators(DEFAULT_CORNER_LOCATORS);
    if (groundAsset) {
        // The field is emptied before the object is destroyed, so it never points to a destroyed
        // ground.
        engine::Destroy(std::exchange(groundAsset, nullptr));
        Service::PlanetEffectController->UnloadAllFx();
    }
    Service::ReflectionEffectsController->UnloadReflectionMaps();
}

void PlanetView::StartMapManipulation() {
    // The new manipulator starts from the stored ratio and corners, so values set before this call
    // are not lost. A second call replaces the former manipulator.
    MapManipulator = New<kelvos::MapManipulator>(yToHypotenuse, cornerLocators);
}

void PlanetView::SetIsoVantage(CameraFeel cameraFeel) {
    // The reset moves the look-at point back to the origin, so no focus needs keeping.
    SetVantage(false, cameraFeel, true, false);
}

// The focus is the ground under the model: a building lifted on entering editing floats above its
// cell, and keeping that floating point still would slide the ground, and the cell under a resting
// finger, away from under it.
void PlanetView::SetEditModeVantage(bool topDown) {
    engine::SceneObject* selected = WorldViewUtils::ModelOf(Service::BuildingController->SelectedBuilding());
    const Vec3 focus = selected ? Vec3(selected->Position().x, 0, selected->Position().z) : Vec3();
    // With no building selected keepFocus is false, and the zero focus goes unused.
    SetVantage(topDown, CameraFeel::Fast, false, selected != nullptr, focus);
}

void PlanetView::SetVantage(bool topDown, CameraFeel cameraFeel, bool reset, bool keepFocus, Vec3 focus) {
    // The camera draws nearer on the ground and rises, so that its distance to the look-at point stays.
    constexpr float DEFAULT_SQUARED = MAP_CAMERA_DEF_Y * MAP_CAMERA_DEF_Y;
    // The same offset is used on x and z: -200 for the slanted view, -0.6 * 200 = -120 for the
    // steep one.
    const float back = topDown ? -TOP_DOWN_STEEPNESS * MAP_CAMERA_DEF_Y : -MAP_CAMERA_DEF_Y;
    // The squared distance is twice back squared plus height squared, held at 3 * 200 * 200 =
    // 120000. Slanted, the height is the root of 120000 - 80000, which is 200. Steep, it is the
    // root of 120000 - 28800, about 302.
    const float height = std::sqrt(3 * DEFAULT_SQUARED - 2 * back * back);
    SetYToHypotenuse(std::sqrt(1 + 2 * back * back / DEFAULT_SQUARED));

    MainCamera* camera = Service::CameraManager->MainCamera();
    // Without a reset the camera is placed around the point it looks at now, so the switch does
    // not jump to another part of the map.
    const Vec3 lookAt = reset ? Vec3() : camera->CurrentLookatAnchor();
    camera->AnchorCamera({back + lookAt.x, height, back + lookAt.z});
    if (cameraFeel != CameraFeel::NoChange) {
        camera->SetCameraFeel(cameraFeel);
    }
    if (reset) {
        camera->AnchorLookat({});
    }
    if (keepFocus) {
        camera->KeepFocus(focus);
    }
    if (MapManipulator) {
        MapManipulator->OnVantageSwitch(topDown);
    }
}

// The zoom, reset and pan calls are passed on to the manipulator and do nothing before
// StartMapManipulation. The flag given to its zoom methods is true only for the immediate variant.
void PlanetView::ZoomIn() {
    if (MapManipulator) {
        MapManipulator->ZoomIn(false);
    }
}

void PlanetView::ZoomOut() {
    if (MapManipulator) {
        MapManipulator->ZoomOut(false);
    }
}

void PlanetView::ZoomOutImmediate() {
    if (MapManipulator) {
        MapManipulator->ZoomOut(true);
    }
}

void PlanetView::ZoomTo(float amount) {
    if (MapManipulator) {
        MapManipulator->ZoomTo(amount, false);
    }
}

void PlanetView::ResetCameraImmediate() {
    if (MapManipulator) {
        MapManipulator->ResetCameraPositionImmediatly();
    }
}

void PlanetView::PanToLocation(Vec3 worldPosition) {
    if (MapManipulator) {
        MapManipulator->PanToLocation(worldPosition);
    }
}

// Stores the corners for a manipulator made later and hands them to the present one, if any.
// SetYToHypotenuse does the same for the ratio.
void PlanetView::SetCornerLocators(const Corners& locators) {
    cornerLocators = locators;
    if (MapManipulator) {
        MapManipulator->SetCornerLocators(locators);
    }
}

void PlanetView::SetYToHypotenuse(float value) {
    yToHypotenuse = value;
    if (MapManipulator) {
        MapManipulator->YToHypotenuse = value;
    }
}

void PlanetView::ComputeCornerLocators() {
    // The order must match that of Corners: lower left, lower right, upper left, upper right.
    constexpr std::array LOCATOR_NAMES = {"locator_lowerLeft", "locator_lowerRight", "locator_upperLeft",
                                          "locator_upperRight"};
    Corners corners;
    for (size_t i = 0; i < corners.size(); ++i) {
        engine::SceneObject* locator = groundAsset ? groundAsset->FindDescendant(LOCATOR_NAMES[i]) : nullptr;
        if (!locator) {
            Service::Logger->Warn("Unable to find corner locators");
            // One missing locator discards those already found, so measured and default corners
            // are never mixed. The default lower left, for example, is x -0.43 * 500 = -215 and z
            // -0.02 * 500 = -10.
            SetCornerLocators(DEFAULT_CORNER_LOCATORS);
            return;
        }
        corners[i] = locator->Position();
    }
    SetCornerLocators(corners);
}

void PlanetView::DrawWorldGrid() {
    // The handle also serves as the flag that a grid is loaded or on its way, so repeated calls
    // don't start a second load.
    if (gridAssetHandle == AssetHandle::Invalid) {
        Service::AssetManager->Load(gridAssetHandle, GRID_ASSET, Bind(this, &PlanetView::OnGridLoaded));
    }
}

void PlanetView::OnGridLoaded(engine::EngineObject* asset, const Cookie&) {
    constexpr float GRID_HEIGHT = 0.06f;
    worldGrid = WorldViewUtils::Instantiate(asset);
    worldGrid->SetLocalPosition({});
    engine::SceneObject* lines = worldGrid->FindDescendant("userGrid");
    if (auto* renderer = lines ? lines->GetComponent<engine::Renderer>() : nullptr) {
        // The lines are raised 0.06 above the grid's root, which itself sits at the origin.
        lines->SetLocalPosition({0, GRID_HEIGHT, 0});
        // This tints the shared material, so whatever else draws with that material changes too.
        renderer->SharedMaterial()->SetColor(
            "_TintColor", Service::LightingEffectsController->GetCurrentLightingColor(LightingColorType::GridColor));
    }
}

void PlanetView::DestroyWorldGrid() {
    engine::Destroy(std::exchange(worldGrid, nullptr));
    Service::AssetManager->Release(gridAssetHandle);
}

}  // namespace kelvos
