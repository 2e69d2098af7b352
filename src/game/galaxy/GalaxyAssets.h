#pragma once

namespace kelvos::engine {
class EngineObject;
class SceneObject;
}  // namespace kelvos::engine

namespace kelvos::GalaxyAssets {

inline constexpr const char* PLANET_GLOW = "fx_planetGlow";

// A scene object that the caller owns, made from a loaded asset; null if the asset is none. Whether the
// asset service hands out copies or the bundle's own object depends on the sheet that lists the asset.
engine::SceneObject* TakeSceneObject(engine::EngineObject* asset, const std::string& assetName);

}  // namespace kelvos::GalaxyAssets
