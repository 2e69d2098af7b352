#include "game/ui/framework/elements/UXMeshRenderer.h"

#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/core/scene/SceneUtils.h"
#include "game/startup/assets/AssetManager.h"
#include "game/startup/assets/GameShaders.h"
#include "game/views/camera/UXCamera.h"
#include "runtime/engine/render/Material.h"
#include "runtime/engine/render/Renderer.h"
#include "runtime/engine/render/Shader.h"
#include "runtime/engine/render/Texture.h"
#include "runtime/engine/scene/EngineObject.h"
#include "runtime/engine/scene/SceneObject.h"

namespace kelvos {

UXMeshRenderer::UXMeshRenderer(UXCamera* uxCamera, engine::SceneObject* root, engine::MeshRenderer* renderer)
    : UXElement(uxCamera, root), renderer(renderer) {}

void UXMeshRenderer::LoadTexture(const std::string& name) {
    if (!renderer || name == assetName) {
        return;
    }
    SetVisible(false);
    UnloadCurrentTexture();
    assetName = name;
    Service::AssetManager->Load(assetHandle, name, Bind(this, &UXMeshRenderer::OnLoadSuccess));
}

void UXMeshRenderer::OnLoadSuccess(engine::EngineObject* asset, const Cookie&) {
    SetMainTexture(Cast<engine::Texture>(asset));
    SetVisible(true);
}

void UXMeshRenderer::UnloadCurrentTexture() {
    if (assetHandle != AssetHandle::Invalid && Service::AssetManager) {
        Service::AssetManager->Release(assetHandle);
        assetName.clear();
    }
}

engine::Material* UXMeshRenderer::OwnMaterial() {
    if (!material && renderer) {
        material = SceneUtils::EnsureMaterialCopy(renderer);
    }
    return material;
}

engine::Texture* UXMeshRenderer::MainTexture() const {
    const engine::Material* shown = renderer ? renderer->SharedMaterial() : nullptr;
    return shown ? shown->MainTexture() : nullptr;
}

void UXMeshRenderer::SetMainTexture(engine::Texture* texture) {
    if (OwnMaterial()) {
        material->SetMainTexture(texture);
    }
}

void UXMeshRenderer::SetShader(const std::string& shaderName) {
    if (!OwnMaterial()) {
        return;
    }
    const GameShaders* shaders = Service::AssetManager->Shaders;
    engine::Shader* shader = shaders ? shaders->GetShader(shaderName) : nullptr;
    if (!shader) {
        shader = engine::Shader::Find(shaderName);
    }
    if (!shader) {
        Service::Logger->Error(Concat("Shader missing: '", shaderName, "'"));
        return;
    }
    material->SetShader(shader);
}

void UXMeshRenderer::SetShaderFloat(const std::string& nameID, float value) {
    if (OwnMaterial()) {
        material->SetFloat(nameID, value);
    }
}

void UXMeshRenderer::InternalDestroyComponent() {
    UnloadCurrentTexture();
    if (material) {
        material->SetMainTexture(nullptr);
        SceneUtils::DestroyMaterial(material);
    }
    material = nullptr;
    renderer = nullptr;
}

}  // namespace kelvos
