#pragma once

namespace kelvos::engine {
class SceneObject;
}  // namespace kelvos::engine

namespace kelvos {

class IProjectorRenderer;
class ProjectorAssetProcessor;
class ProjectorConfig;
class UXSprite;

// Shows a 3D model in the interface: it stands in a booth far from the world, before a camera of its own.
// Made by ProjectorUtils::GenerateProjector.
class GeometryProjector final : public Object {
public:
    explicit GeometryProjector(ProjectorConfig* config);

    // Harmless when repeated. It empties the three handles below.
    void Destroy();

    Ref<ProjectorConfig> Config;
    Ref<IProjectorRenderer> Renderer;
    Ref<ProjectorAssetProcessor> AssetProcessor;
    int32_t ProjectorIndex = 0;  // The booth.
};

// Hands out booths, the lowest free one first, and allows one projector per sprite.
class ProjectorManager final : public Object {
public:
    ProjectorManager();

    int32_t AddProjector(GeometryProjector* projector);
    void RemoveProjector(GeometryProjector* projector);
    void DestroyProjector(const UXSprite* frameSprite);

    // The parent of all booths' cameras and models.
    Ref<engine::SceneObject> Projectors;

private:
    std::vector<Ref<GeometryProjector>> renderInstances;
    std::set<int32_t> unusedIndices;
    int32_t highestUnusedIndex = 0;
};

}  // namespace kelvos
