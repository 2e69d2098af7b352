#pragma once

#include "game/startup/assets/AssetHandle.h"

namespace kelvos::engine {
class EngineObject;
class SceneObject;
}  // namespace kelvos::engine

namespace kelvos {

class SmartEntity;

// The token that floats over a generator with something to collect. Its model is loaded on first show.
class CollectButton final : public Object {
public:
    static constexpr float HEIGHT_OFFSET = 9.0f;
    static constexpr float CONTRABAND_HEIGHT_OFFSET = 10.0f;

    explicit CollectButton(SmartEntity* building);

    bool Visible() const { return visible; }
    void SetVisible(bool value);
    void Destroy();

private:
    void OnLoad(engine::EngineObject* asset, const Cookie& cookie);
    void Animate();

    Weak<SmartEntity> building;
    std::string assetName;
    AssetHandle assetHandle{};
    Ref<engine::SceneObject> view3d;
    bool visible = false;
};

}  // namespace kelvos
