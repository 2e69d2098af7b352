/*
 * Lends out clones of one model, kept inactive while they wait in the pool.
 */
#include "game/views/fx/effects/MeshPool.h"

#include "runtime/engine/scene/EngineObject.h"
#include "runtime/engine/scene/SceneObject.h"

namespace kelvos {

MeshPool::MeshPool(engine::SceneObject* meshProto) : meshProto(meshProto) {}

engine::SceneObject* MeshPool::GetMesh() {
    if (!meshProto) {
        return nullptr;
    }
    // Applies whenever all clones are out, not just the first time: with none returned, the
    // eleventh call clones ten more and lends one, leaving nine.
    if (meshes.empty()) {
        for (int32_t i = 0; i < INITIAL_POOL_SIZE; ++i) {
            ReturnToPool(meshProto->Clone());
        }
    }
    engine::SceneObject* mesh = meshes.back();
    meshes.pop_back();
    mesh->SetActive(true);
    return mesh;
}

void MeshPool::ReturnToPool(engine::SceneObject* mesh) {
    mesh->SetActive(false);
    meshes.emplace_back(mesh);
}

void MeshPool::Destroy() {
    meshProto = nullptr;
    for (engine::SceneObject* mesh : std::exchange(meshes, {})) {
        engine::Destroy(mesh);
    }
}

}  // namespace kelvos
