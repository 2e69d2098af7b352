/*
 * Replaces the materials of a model's selectable parts with copies that use another shader, and
 * undoes that on request. The swap notes each part's own material by instance id, and restoring
 * looks it up there. Two lists run in parallel, the source materials and their copies, so that one
 * copy serves all parts that shared a source. The outline variant fixes the shader and changes
 * values on the copies.
 */
#include "game/views/world/ShaderSwappedAsset.h"

#include "game/core/scene/SceneUtils.h"
#include "game/startup/assets/GameShaders.h"
#include "game/views/world/AssetMeshData.h"
#include "game/views/world/WorldViewUtils.h"
#include "runtime/engine/render/Material.h"
#include "runtime/engine/render/Renderer.h"
#include "runtime/engine/render/Shader.h"
#include "runtime/engine/scene/SceneObject.h"

namespace kelvos {

void ShaderSwappedAsset::Init(engine::SceneObject* target, const std::string& shader) {
    sceneObject = target;
    shaderName = shader;
    EnsureMaterials();
}

bool ShaderSwappedAsset::EnsureMaterials() {
    engine::Shader* shader = WorldViewUtils::FindGameShader(shaderName);
    const AssetMeshData* meshData = WorldViewUtils::MeshDataOf(sceneObject);
    // Existing copies block a new swap, so another shader or target takes effect only after
    // DestroyShaderSwappedMaterials.
    if (shaderSwappedMaterials.empty() && shader && meshData) {
        for (engine::Renderer* renderer : meshData->SelectableRenderers()) {
            EnsureMaterialForRenderer(renderer, shader);
        }
    }
    return !shaderSwappedMaterials.empty();
}

void ShaderSwappedAsset::EnsureMaterialForRenderer(engine::Renderer* renderer, engine::Shader* shader) {
    engine::Material* previous = renderer->SharedMaterial();
    if (!previous) {
        return;
    }
    // Noted before the early return below, so that parts sharing a copy can be restored too.
    oldMaterials[renderer->GetSceneObject()->InstanceId()] = previous;
    // Parts that shared a material share its swapped copy too.
    const int twin = IndexOf(sourceMaterials, previous);
    // For parts with materials A, B, A the first two make copies 0 and 1, and the third finds A at
    // index 0 and takes copy 0.
    if (twin >= 0) {
        renderer->SetSharedMaterial(shaderSwappedMaterials[static_cast<size_t>(twin)]);
        return;
    }
    engine::Material* copy = WorldViewUtils::SwapInMaterialCopy(renderer, shader);
    SetMaterialCustomProperties(copy);
    sourceMaterials.emplace_back(previous);
    shaderSwappedMaterials.emplace_back(copy);
}

void ShaderSwappedAsset::RestoreMaterials() {
    const AssetMeshData* meshData = WorldViewUtils::MeshDataOf(sceneObject);
    if (!oldMaterials.empty() && meshData) {
        for (engine::Renderer* renderer : meshData->SelectableRenderers()) {
            RestoreMaterialForRenderer(renderer);
        }
    }
    // Cleared even if the model has no mesh data any more, so no old materials are held on to.
    oldMaterials.clear();
}

void ShaderSwappedAsset::RestoreMaterialForRenderer(engine::Renderer* renderer) {
    if (engine::Material* previous = GetOr(oldMaterials, renderer->GetSceneObject()->InstanceId())) {
        renderer->SetSharedMaterial(previous);
    }
}

void ShaderSwappedAsset::DestroyShaderSwappedMaterials() {
    for (engine::Material* material : std::exchange(shaderSwappedMaterials, {})) {
        SceneUtils::DestroyMaterial(material);
    }
    // Both lists are emptied together, as an index into one must fit the other.
    sourceMaterials.clear();
}

void ShaderSwappedAsset::RemoveAppliedShader() {
    // Restoring comes first, otherwise the parts would still be drawing with copies that are being
    // destroyed.
    RestoreMaterials();
    DestroyShaderSwappedMaterials();
}

void ShaderSwappedAsset::Cleanup() {
    DestroyShaderSwappedMaterials();
    oldMaterials.clear();
    sceneObject = nullptr;
}

void OutlinedAsset::Init(engine::SceneObject* target) {
    ShaderSwappedAsset::Init(target, GameShaders::OUTLINE_UNLIT);
}

// Colour and width reach only copies that exist, so Init has to come first.
void OutlinedAsset::SetOutlineColor(Color color) {
    for (engine::Material* material : shaderSwappedMaterials) {
        material->SetColor("_OutlineColor", color);
    }
}

void OutlinedAsset::SetOutlineWidth(float width) {
    for (engine::Material* material : shaderSwappedMaterials) {
        material->SetFloat("_Outline", width);
    }
}

void OutlinedAsset::RemoveOutline() {
    RemoveAppliedShader();
}

}  // namespace kelvos
