#pragma once

#include "game/core/entities/Entity.h"
#include "game/staticdata/records/RecordEnums.h"

namespace kelvos::engine {
class ClipPlayer;
class ParticleSystem;
}  // namespace kelvos::engine

namespace kelvos {

class SmartEntity;

// A champion platform, and in battle the champion that defends it.
class ChampionPlatformComponent final : public ComponentBase {
public:
    Ref<SmartEntity> DefensiveChampion;
};

// The loot that a building holds during a battle.
class LootComponent final : public ComponentBase {
public:
    void SetLootQuantity(CurrencyType type, int32_t quantity) {
        LootQuantities.at(static_cast<size_t>(type)) = quantity;
    }
    void IncParticleCount() { ++AttackCount; }

    // Indexed by CurrencyType.
    std::array<int32_t, CURRENCY_TYPE_COUNT> LootQuantities{};
    int32_t AttackCount = 0;
};

// A building whose model shows how full it is, from 0 to 1.
class IResourceFillable : public ComponentBase {
public:
    float CurrentFullnessPercentage = 0.0f;
    float PreviousFullnessPercentage = 0.0f;
};

// A building that produces a currency.
class GeneratorComponent final : public IResourceFillable {
public:
    // The prestige worker is on its way to collect from it.
    bool IsMultiCollectInProgress = false;
};

// A building that stores a currency.
class StorageComponent final : public IResourceFillable {};

// The moving parts of a building's model.
class BuildingAnimationComponent final : public ComponentBase {
public:
    BuildingAnimationComponent(engine::ClipPlayer* anim, std::vector<Ref<engine::ParticleSystem>> particleSystems);

    Ref<engine::ClipPlayer> Anim;
    std::vector<Ref<engine::ParticleSystem>> ListOfParticleSystems;
    bool BuildingUpgrading = false;
    bool Manufacturing = false;
};

// A building whose combat triggers fire when an attacker comes within range.
class AreaTriggerComponent final : public ComponentBase {
public:
    explicit AreaTriggerComponent(uint32_t range) : RangeSquared(range * range) {}

    uint32_t RangeSquared;
};

}  // namespace kelvos
