/*
 * Holds references to a model's parts, read by name from the asset's properties, and answers
 * lookups over them. OnLoad fills the fields, and OnCloned points a clone's references at its own
 * parts. A new field that refers to a node therefore needs a line in both.
 */
#include "game/views/world/AssetMeshData.h"

#include "runtime/engine/animation/ParticleSystem.h"
#include "runtime/engine/assets/LoadContext.h"
#include "runtime/engine/assets/PropertyBag.h"
#include "runtime/engine/render/Renderer.h"
#include "runtime/engine/scene/CloneMap.h"
#include "runtime/engine/scene/SceneObject.h"

namespace kelvos {

void AssetMeshData::OnLoad(const engine::PropertyBag& properties, engine::LoadContext& context) {
    SelectableObjects = context.GetNodes(properties, "selectable");
    ShadowObject = context.GetNode(properties, "shadow");
    GunLocatorObjects = context.GetNodes(properties, "gunLocators");
    TickerObject = context.GetNode(properties, "ticker");
    MeterObject = context.GetNode(properties, "meter");
    OtherObjects = context.GetNodes(properties, "others");
    ListOfAnimationTracks = properties.GetTexts("animationTracks");
    for (engine::SceneObject* emitter : context.GetNodes(properties, "particleSystems")) {
        // Nodes without a ParticleSystem are skipped, so the list can be shorter than the authored
        // one.
        if (auto* particles = emitter->GetComponent<engine::ParticleSystem>()) {
            ListOfParticleSystems.emplace_back(particles);
        }
    }
    WalkSpeed = properties.GetFloat("walkSpeed");
    RunSpeed = properties.GetFloat("runSpeed");
}

void AssetMeshData::OnCloned(const engine::CloneMap& map) {
    map.Remap(SelectableObjects);
    map.Remap(ShadowObject);
    map.Remap(GunLocatorObjects);
    map.Remap(TickerObject);
    map.Remap(MeterObject);
    map.Remap(OtherObjects);
    // The animation tracks and speeds are plain values, so they need no remapping.
    map.Remap(ListOfParticleSystems);
}

engine::SceneObject* AssetMeshData::FindOther(std::string_view namePart) const {
    for (engine::SceneObject* marker : OtherObjects) {
        // The match is by substring: "locator" finds "locator_hit" or "locator_vehicle", whichever
        // is listed first.
        if (IsAlive(marker) && Text::Contains(marker->Name(), namePart)) {
            return marker;
        }
    }
    return nullptr;
}

std::vector<engine::Renderer*> AssetMeshData::SelectableRenderers() const {
    std::vector<engine::Renderer*> renderers;
    for (engine::SceneObject* part : SelectableObjects) {
        // Destroyed parts and parts without a renderer leave no gap, so positions here need not
        // match those in SelectableObjects.
        if (auto* renderer = IsAlive(part) ? part->GetComponent<engine::Renderer>() : nullptr) {
            renderers.push_back(renderer);
        }
    }
    return renderers;
}

}  // namespace kelvos
