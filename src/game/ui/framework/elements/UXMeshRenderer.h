#pragma once

#include "game/startup/assets/AssetHandle.h"
#include "game/ui/framework/elements/UXElement.h"

namespace kelvos::engine {
class EngineObject;
class Material;
class MeshRenderer;
class SceneObject;
class Texture;
class UXCamera;
}  // namespace kelvos::engine

namespace kelvos {

class UXCamera;

// An element for a mesh inside a layout. It changes only its own copy of the
// material.
class UXMeshRenderer final : public UXElement {
public:
    UXMeshRenderer(UXCamera* uxCamera, engine::SceneObject* root, engine::MeshRenderer* renderer);

    void LoadTexture(const std::string& name);
    void UnloadCurrentTexture();
    engine::Texture* MainTexture() const;
    void SetMainTexture(engine::Texture* texture);
    void SetShader(const std::string& shaderName);
    void SetShaderFloat(const std::string& nameID, float value);

    void InternalDestroyComponent() override;

private:
    engine::Material* OwnMaterial();
    void OnLoadSuccess(engine::EngineObject* asset, const Cookie& cookie);

    Ref<engine::MeshRenderer> renderer;
    Ref<engine::Material> material;
    std::string assetName;
    AssetHandle assetHandle{};
};

}  // namespace kelvos
