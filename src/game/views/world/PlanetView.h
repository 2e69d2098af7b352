#pragma once

#include "game/startup/assets/AssetHandle.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/views/camera/MainCamera.h"

namespace kelvos::engine {
class EngineObject;
class SceneObject;
class SpawnProtectionView;
}  // namespace kelvos::engine

namespace kelvos {

class HeroIdentifier;
class Map;
class MapManipulator;
class PlanetVO;
class Scaffolding;
class SpawnProtectionView;
class TargetIdentifier;

// The stage of a base: the planet's ground, the edit grid, the camera's vantage and map panning.
class PlanetView final : public Object {
public:
    // World positions of the lower left, lower right, upper left and upper right corner of the map.
    using Corners = std::array<Vec3, 4>;

    static constexpr float MAP_CAMERA_DEF_Y = 200.0f;
    static constexpr float TOP_DOWN_STEEPNESS = 0.6f;
    static constexpr float MAP_CAMERA_DEFAULT_ZOOM_LEVEL = 0.7f;
    static constexpr float DEFAULT_GROUND_SIZE = 500.0f;
    static constexpr const char* GRID_ASSET = "visible_grid_plane";
    static constexpr Corners DEFAULT_CORNER_LOCATORS = {
        Vec3(-0.43f, 0, -0.02f) * DEFAULT_GROUND_SIZE,
        Vec3(-0.02f, 0, -0.43f) * DEFAULT_GROUND_SIZE,
        Vec3(0.03f, 0, 0.53f) * DEFAULT_GROUND_SIZE,
        Vec3(0.53f, 0, 0.03f) * DEFAULT_GROUND_SIZE,
    };

    PlanetView();

    // Completes at once when the map's planet is already shown.
    void Prepare(Map* map, Delegate<void(const Cookie&)> onLoadComplete, const Cookie& cookie = {});
    void Reset();
    void StartMapManipulation();

    void SetIsoVantage(CameraFeel cameraFeel);
    void SetEditModeVantage(bool topDown);
    void SetVantage(bool topDown, CameraFeel cameraFeel, bool reset, bool keepFocus, Vec3 focus = {});
    void ZoomIn();
    void ZoomOut();
    void ZoomOutImmediate();
    void ZoomTo(float amount);
    void ResetCameraImmediate();
    void PanToLocation(Vec3 worldPosition);

    void SetCornerLocators(const Corners& locators);
    void SetYToHypotenuse(float value);
    void ComputeCornerLocators();

    void DrawWorldGrid();
    void DestroyWorldGrid();

    Ref<kelvos::Scaffolding> Scaffolding;
    Ref<kelvos::TargetIdentifier> TargetIdentifier;
    Ref<kelvos::HeroIdentifier> HeroIdentifier;
    Ref<SpawnProtectionView> SpawnProtection;
    // Null until StartMapManipulation.
    Ref<kelvos::MapManipulator> MapManipulator;

private:
    void OnGroundLoaded(engine::SceneObject* ground, PlanetVO* planet, FactionType faction);
    void OnGridLoaded(engine::EngineObject* asset, const Cookie& cookie);

    Ref<PlanetVO> currentPlanet;
    AssetHandle planetAssetHandle{};
    Ref<engine::SceneObject> groundAsset;
    Corners cornerLocators = DEFAULT_CORNER_LOCATORS;
    float yToHypotenuse = 0;
    AssetHandle gridAssetHandle{};
    Ref<engine::SceneObject> worldGrid;
};

}  // namespace kelvos
