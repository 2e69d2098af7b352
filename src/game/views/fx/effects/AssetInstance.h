#pragma once

namespace kelvos::engine {
class EngineObject;
class SceneObject;
}  // namespace kelvos::engine

namespace kelvos {

// A scene object of the caller's own, from what the asset manager has delivered: models come as copies
// already, effects as prototypes to be cloned. Null for anything that is no scene object.
engine::SceneObject* InstanceOfAsset(engine::EngineObject* asset, const std::string& assetName);

}  // namespace kelvos
