#pragma once

#include "game/core/containers/ObjectPool.h"

namespace kelvos {

// Merges renderers into one mesh per material and switches them off, and undoes that again.
class MeshCombiner final : public Object {
public:
    MeshCombiner(SceneObjectPool* pool, engine::SceneObject* parent, const std::string& containerName);

    // The holders of merged meshes, which all combiners share.
    static SceneObjectPool* CreateMeshCombinerObjectPool();

    // Replaces what was merged before. A renderer that is switched off is left alone.
    void CombineMeshes(const std::vector<engine::Renderer*>& candidates);
    void UncombineMesh();
    bool IsRendererCombined(engine::Renderer* renderer) const { return Contains(renderers, renderer); }

private:
    Ref<SceneObjectPool> meshCombinerObjectPool;
    Ref<engine::SceneObject> containerObject;
    std::vector<Ref<engine::Renderer>> renderers;
    bool isDisabled;
};

}  // namespace kelvos
