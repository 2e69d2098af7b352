/*
 * Ties a model's projector to a booth index and takes it apart again. A new projector registers
 * with the ProjectorManager, which first destroys the one that used the same sprite. Destroy gives
 * the booth back, then tears down assets, renderer and config, in that order.
 */
#include "game/views/camera/projectors/GeometryProjector.h"

#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/ui/framework/elements/UXSprite.h"
#include "game/views/camera/projectors/IProjectorRenderer.h"
#include "game/views/camera/projectors/ProjectorAssetProcessor.h"
#include "game/views/camera/projectors/ProjectorConfig.h"
#include "runtime/engine/scene/SceneObject.h"

namespace kelvos {

GeometryProjector::GeometryProjector(ProjectorConfig* config) : Config(config) {
    ProjectorIndex = Service::ProjectorManager->AddProjector(this);
    AssetProcessor = New<ProjectorAssetProcessor>(this);
}

void GeometryProjector::Destroy() {
    // AssetProcessor doubles as the sign of life: it is emptied before the unloading starts, so a
    // repeated or nested call returns here. Config goes last, because UnloadAllAssets still writes
    // to it.
    if (!AssetProcessor) {
        return;
    }
    Service::ProjectorManager->RemoveProjector(this);
    std::exchange(AssetProcessor, nullptr)->UnloadAllAssets();
    if (Renderer) {
        std::exchange(Renderer, nullptr)->Destroy();
    }
    if (Config->FrameSprite) {
        Config->FrameSprite->IsGeometryProjectorSprite = false;
    }
    Config->FrameSprite = nullptr;
    Config->RenderCallback = nullptr;
    Config = nullptr;
}

ProjectorManager::ProjectorManager() : Projectors(New<engine::SceneObject>("Projectors")) {
    Service::ProjectorManager = this;
}

int32_t ProjectorManager::AddProjector(GeometryProjector* projector) {
    const UXSprite* sprite = projector->Config->FrameSprite;
    DestroyProjector(sprite);
    renderInstances.emplace_back(projector);
    // With booths 0 to 3 handed out and 2 and 1 returned, the next three projectors get 1, 2 and
    // 4.
    const int32_t index =
        unusedIndices.empty() ? highestUnusedIndex++ : unusedIndices.extract(unusedIndices.begin()).value();
    Service::Logger->DebugFormat("* About to assign {0} to booth {1}", sprite ? sprite->RootName() : "", index);
    return index;
}

void ProjectorManager::RemoveProjector(GeometryProjector* projector) {
    // Only a listed projector returns its index; otherwise a second removal could free a booth
    // that another already uses.
    if (RemoveFirst(renderInstances, projector)) {
        unusedIndices.insert(projector->ProjectorIndex);
    }
}

void ProjectorManager::DestroyProjector(const UXSprite* frameSprite) {
    const auto found = std::ranges::find_if(renderInstances, [frameSprite](const GeometryProjector* projector) {
        // A null sprite matches nothing, so projectors without one can exist side by side.
        return frameSprite && projector->Config->FrameSprite == frameSprite;
    });
    if (found != renderInstances.end()) {
        // Forgotten first, so that the sprite keeps its mark for the projector that follows.
        GeometryProjector* projector = *found;
        projector->Config->FrameSprite = nullptr;
        projector->Destroy();
    }
}

}  // namespace kelvos
