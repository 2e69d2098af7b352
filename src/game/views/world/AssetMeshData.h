#pragma once

#include "runtime/engine/scene/Component.h"

namespace kelvos::engine {
class CloneMap;
class LoadContext;
class ParticleSystem;
class PropertyBag;
class Renderer;
class SceneObject;
}  // namespace kelvos::engine

namespace kelvos {

// What a model tells the game about its own parts; authored with the asset, on its main object.
class AssetMeshData final : public engine::Component {
public:
    // In a bundle: the nodes `selectable`, `shadow`, `gunLocators`, `ticker`, `meter`, `others` and
    // `particleSystems`, the texts `animationTracks`, and `walkSpeed` and `runSpeed`.
    void OnLoad(const engine::PropertyBag& properties, engine::LoadContext& context) override;
    void OnCloned(const engine::CloneMap& map) override;

    // The first of OtherObjects whose name contains the text, or null.
    engine::SceneObject* FindOther(std::string_view namePart) const;
    // The renderers of the selectable parts that have one.
    std::vector<engine::Renderer*> SelectableRenderers() const;

    // The visible parts, whose materials change for outlines, highlights and flashes.
    std::vector<Ref<engine::SceneObject>> SelectableObjects;
    Ref<engine::SceneObject> ShadowObject;
    std::vector<Ref<engine::SceneObject>> GunLocatorObjects;
    Ref<engine::SceneObject> TickerObject;
    Ref<engine::SceneObject> MeterObject;
    // Markers such as "center_of_mass", "locator_hit", "locator_vehicle" and "locator_effect".
    std::vector<Ref<engine::SceneObject>> OtherObjects;
    std::vector<std::string> ListOfAnimationTracks;
    std::vector<Ref<engine::ParticleSystem>> ListOfParticleSystems;
    float WalkSpeed = 0;
    float RunSpeed = 0;
};

}  // namespace kelvos
