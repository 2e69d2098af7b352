#pragma once

namespace kelvos::engine {
class EngineObject;
}  // namespace kelvos::engine

namespace kelvos {

// One reference on an asset. The values from FirstUser to LastUser are never issued: they are left to
// callers that manage assets of their own.
enum class AssetHandle : uint32_t { Invalid = 0, FirstUser = 1, LastUser = 10, FirstAvailable = 11 };

// Models and layouts arrive as an engine::SceneObject, texts and bytes as an engine::TextAsset: use Cast.
using AssetSuccessDelegate = Delegate<void(engine::EngineObject* asset, const Cookie& cookie)>;
using AssetFailureDelegate = Delegate<void(const Cookie& cookie)>;
using AssetsCompleteDelegate = Delegate<void(const Cookie& cookie)>;

}  // namespace kelvos
