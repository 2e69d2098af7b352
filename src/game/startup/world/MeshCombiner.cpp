/*
 * Draws many renderers as one mesh per shared material. CombineMeshes groups the usable candidates
 * by material, switches them off and fills one pooled holder per group under the container;
 * UncombineMesh hands the holders back and switches the originals on again. The container's
 * children and the list of switched-off renderers are the state that links the two, so each
 * combine first undoes the last one.
 */
#include "game/startup/world/MeshCombiner.h"

#include "game/core/scene/SceneUtils.h"
#include "game/player/GameConstants.h"
#include "runtime/engine/render/Material.h"
#include "runtime/engine/render/Mesh.h"
#include "runtime/engine/render/Renderer.h"
#include "runtime/engine/scene/EngineObject.h"
#include "runtime/engine/scene/SceneObject.h"

namespace kelvos {

MeshCombiner::MeshCombiner(SceneObjectPool* pool, engine::SceneObject* parent, const std::string& containerName)
    : meshCombinerObjectPool(pool),
      containerObject(SceneUtils::CreateChildSceneObject(containerName, parent)),
      isDisabled(GameConstants::MESH_COMBINE_DISABLED) {}

SceneObjectPool* MeshCombiner::CreateMeshCombinerObjectPool() {
    const auto create = [] {
        auto* holder = New<engine::SceneObject>();
        SceneUtils::SetupMeshMaterial(holder, SceneUtils::CreateMesh(), nullptr);
        return holder;
    };
    // A holder has a mesh of its own, made in create, so the mesh is destroyed along with it.
    const auto destroy = [](engine::SceneObject* holder) {
        SceneUtils::DestroyMesh(holder->GetComponent<engine::MeshFilter>()->SharedMesh());
        engine::Destroy(holder);
    };
    const auto activate = [](engine::SceneObject* holder) { holder->SetActive(true); };
    // Emptying the mesh rather than destroying it lets the next user refill it through Combine.
    const auto deactivate = [](engine::SceneObject* holder) {
        holder->GetComponent<engine::MeshFilter>()->SharedMesh()->Clear();
        holder->GetComponent<engine::MeshRenderer>()->SetSharedMaterial(nullptr);
        holder->SetName("DeactivatedMeshCombinerSceneObject");
        holder->SetActive(false);
    };
    return New<SceneObjectPool>(create, destroy, activate, deactivate);
}

void MeshCombiner::CombineMeshes(const std::vector<engine::Renderer*>& candidates) {
    if (isDisabled) {
        return;
    }
    // Must run before the scan: renderers merged last time are still switched off, and the Enabled
    // test would skip them.
    UncombineMesh();

    OrderedMap<engine::Material*, std::vector<engine::CombineInstance>> partsByMaterial;
    for (engine::Renderer* renderer : candidates) {
        const auto* filter = renderer->GetComponent<engine::MeshFilter>();
        if (!renderer->Enabled() || !renderer->SharedMaterial() || !filter || !filter->SharedMesh()) {
            continue;
        }
        // Three renderers sharing two materials end up as two entries, hence two holders.
        partsByMaterial[renderer->SharedMaterial()].push_back(
            {filter->SharedMesh(), filter->GetTransform()->LocalToWorld()});
        // Switching off at once also means that a candidate listed twice is merged once. Just the
        // renderers switched off here are remembered, so undoing never turns on one that was
        // already off.
        renderer->SetEnabled(false);
        renderers.emplace_back(renderer);
    }

    // The merged meshes hold world positions, and the container stands at the origin.
    for (const auto& [material, parts] : partsByMaterial) {
        engine::SceneObject* holder = meshCombinerObjectPool->GetFromPool();
        SceneUtils::ChangeSceneObjectParent(holder, containerObject);
        holder->SetName(material->Name());
        holder->GetComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
        holder->GetComponent<engine::MeshFilter>()->SharedMesh()->Combine(parts);
    }
}

void MeshCombiner::UncombineMesh() {
    for (engine::SceneObject* holder : containerObject->Children()) {
        holder->SetParent(nullptr);
        meshCombinerObjectPool->ReturnToPool(holder);
    }
    for (engine::Renderer* renderer : std::exchange(renderers, {})) {
        // A renderer may have been destroyed while it was merged.
        if (engine::IsAlive(renderer)) {
            renderer->SetEnabled(true);
        }
    }
}

}  // namespace kelvos
