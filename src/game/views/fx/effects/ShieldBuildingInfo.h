#pragma once

#include "game/startup/assets/AssetHandle.h"
#include "game/staticdata/records/RecordEnums.h"

namespace kelvos::engine {
class Material;
class SceneObject;
}  // namespace kelvos::engine

namespace kelvos {

class ShieldDecal;
class ShieldDissolve;
class SmartEntity;

// The assets and the visible parts of one generator's shield. A part whose asset is missing is left out.
class ShieldBuildingInfo final : public Object {
public:
    enum Part { Dome, Spark, Impact, Beam, Top, Debris, PART_COUNT };

    explicit ShieldBuildingInfo(SmartEntity* building);

    static const char* EffectUid(Part part, FactionType faction);
    // Empire, or Rovuz for every other.
    FactionType Faction() const;

    // Makes the parts, hidden, and attaches them to the building's view.
    void Build();
    // In cells.
    void SetRadius(int32_t radius);
    void PowerUp(bool withSpark);
    // Dissolves the dome toward `turnOn`, and hides the parts when that is done.
    void PowerDown(bool turnOn);
    void FadeDecalOut();
    void DestroyParts(bool detach);

    Ref<SmartEntity> Building;
    std::vector<AssetHandle> AssetHandles;
    std::array<Ref<engine::SceneObject>, PART_COUNT> EffectAssets;
    bool LoadComplete = false;
    // What was asked for while the assets were on their way.
    std::vector<Delegate<void()>> Reasons;

private:
    engine::SceneObject* InstantiateEffect(Part part, Vec3 position);
    void BuildDome(engine::SceneObject* dome);
    void SetPartActive(Part part, bool active);
    void InternalPowerDown();

    std::array<Ref<engine::SceneObject>, PART_COUNT> instances;
    Ref<engine::SceneObject> shieldMesh;
    Ref<engine::Material> shieldMaterial;
    Ref<engine::Material> decalMaterial;
    Ref<ShieldDissolve> dissolve;
    Ref<ShieldDecal> decal;
};

}  // namespace kelvos
