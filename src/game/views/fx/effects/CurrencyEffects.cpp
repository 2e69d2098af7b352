/*
 * Keeps instances of the currency effects at the buildings that qualify for the current set-up,
 * and fires them on demand. InitializeEffects loads one prototype for each currency, and only when
 * the whole load is done does it switch the set-up and place the clones. PlaceEffects removes the
 * earlier clones first, so it can be run again whenever the buildings change. PlayEffect finds its
 * instances by building and currency, which is why TransferEffects must rename the building when
 * its entity is replaced.
 */
#include "game/views/fx/effects/CurrencyEffects.h"

#include "game/board/EntityController.h"
#include "game/board/Nodes.h"
#include "game/board/SmartEntity.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/core/scene/SceneUtils.h"
#include "game/player/CurrentPlayer.h"
#include "game/startup/assets/AssetManager.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/RecordInterfaces.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/staticdata/records/world/AssetRecords.h"
#include "runtime/engine/animation/ParticleSystem.h"
#include "runtime/engine/scene/EngineObject.h"
#include "runtime/engine/scene/SceneObject.h"

namespace kelvos {

namespace {

struct CurrencyEffectUids {
    CurrencyType currency;
    const char* collection;
    const char* looting;
};

// The asset names and the cookies in InitializeEffects are both built by walking this table, which
// is what pairs each loaded asset with its currency.
constexpr CurrencyEffectUids CURRENCY_EFFECT_UIDS[] = {
    {CurrencyType::Credits, "effect24", "effect25"},
    {CurrencyType::Materials, "effect26", "effect27"},
    {CurrencyType::Contraband, "fx_contralooting_active", "fx_contralooting_passive"}};

// This part of an effect throws up one currency symbol at a time.
constexpr const char* PARTICLE_SYSTEM_ICON = "icon";
constexpr int32_t NUM_ICONS_PER_HIT = 1;
// Caps the icons alive in one emitter: at one icon per hit, quick hits show at most ten at a time.
constexpr int32_t MAX_NUM_ICONS_PER_EMITTER = 10;

bool IsValidSetup(const std::string& setupType) {
    return setupType == CurrencyEffects::SETUP_TYPE_COLLECTION || setupType == CurrencyEffects::SETUP_TYPE_LOOTING;
}

// Looks at the direct children only; a particle system on the effect's root or deeper down is not
// found.
std::vector<engine::ParticleSystem*> EmittersOfEffect(const engine::SceneObject& effect) {
    std::vector<engine::ParticleSystem*> emitters;
    for (const engine::SceneObject* child : effect.Children()) {
        if (auto* emitter = child->GetComponent<engine::ParticleSystem>()) {
            emitters.push_back(emitter);
        }
    }
    return emitters;
}

// With a maximum of 1000 and a gain of 100, a player who holds 850 has 50 left, and one who holds
// 900 has 0, which PlayEffect takes as full.
int32_t RoomLeftAfter(CurrencyType currency, int32_t gain) {
    const CurrentPlayer* player = Service::CurrentPlayer;
    switch (currency) {
        case CurrencyType::Credits:
            return player->MaxCreditsAmount() - gain - player->CurrentCreditsAmount();
        case CurrencyType::Materials:
            return player->MaxMaterialsAmount() - gain - player->CurrentMaterialsAmount();
        case CurrencyType::Contraband:
            return player->MaxContrabandAmount() - gain - player->CurrentContrabandAmount();
        default:
            // Other currencies have no limit here, so any gain of at least 1 passes the test in
            // PlayEffect.
            return gain;
    }
}

}  // namespace

CurrencyEffects::CurrencyEffects() {
    Service::CurrencyEffects = this;
}

EffectsTypeVO* CurrencyEffects::GetAssetType(const std::string& uid) {
    return Service::StaticDataController->Get<EffectsTypeVO>(uid);
}

// Needs no instance, so the records can be had without loading anything. An unknown set-up gives a
// warning and an empty list here, whereas InitializeEffects throws.
std::vector<IAssetVO*> CurrencyEffects::GetEffectAssetTypes(const std::string& setupType) {
    std::vector<IAssetVO*> records;
    if (!IsValidSetup(setupType)) {
        Service::Logger->WarnFormat("{0} is not a valid setup type.", setupType);
        return records;
    }
    for (const CurrencyEffectUids& uids : CURRENCY_EFFECT_UIDS) {
        records.push_back(GetAssetType(setupType == SETUP_TYPE_COLLECTION ? uids.collection : uids.looting));
    }
    return records;
}

void CurrencyEffects::InitializeEffects(const std::string& setupType) {
    // Tested before anything is cleared, so a wrong text leaves the loaded and placed effects as
    // they were.
    if (!IsValidSetup(setupType)) {
        throw std::invalid_argument(setupType + " is not a valid setup type");
    }
    loadedAssets.clear();
    std::vector<std::string> assetNames;
    for (const IAssetVO* record : GetEffectAssetTypes(setupType)) {
        assetNames.push_back(record->AssetName());
    }
    std::vector<Cookie> currencies;
    for (const CurrencyEffectUids& uids : CURRENCY_EFFECT_UIDS) {
        currencies.emplace_back(uids.currency);
    }
    const auto onEffectLoaded = [this](engine::EngineObject* asset, const Cookie& currency) {
        // An asset that is no scene object is stored as null, which CreateEffect reports when it
        // is asked for that currency.
        loadedAssets[currency.As<CurrencyType>()] = Cast<engine::SceneObject>(asset);
    };
    const auto onAllEffectsLoaded = [this, setupType] {
        // Must be set before PlaceEffects, whose choice of buildings depends on it. Until then the
        // clones of the previous set-up stay in place.
        currentSetupType = setupType;
        PlaceEffects();
    };
    // The old handles go last, so that assets which are wanted again stay loaded.
    std::vector<AssetHandle> oldHandles = std::exchange(assetHandles, std::vector<AssetHandle>(assetNames.size()));
    Service::AssetManager->MultiLoad(assetHandles, assetNames, Bind(this, onEffectLoaded), nullptr, currencies,
                                     Bind(this, onAllEffectsLoaded));
    for (AssetHandle& handle : oldHandles) {
        Service::AssetManager->Release(handle);
    }
}

// Until a first set-up has finished loading neither text matches, so no building qualifies.
bool CurrencyEffects::ShowsEffects(const BuildingTypeVO* buildingType) const {
    if (currentSetupType == SETUP_TYPE_COLLECTION) {
        return buildingType->Type() == BuildingType::Resource;
    }
    return currentSetupType == SETUP_TYPE_LOOTING && buildingType->IsLootable();
}

void CurrencyEffects::PlaceEffects() {
    Cleanup();
    for (SmartEntity* building : EntitiesOf(Service::EntityController->GetNodeList<LootNode>())) {
        const BuildingTypeVO* buildingType = building->BuildingComp->BuildingType;
        // A building without a view has no position to use and is passed over; it gets its effect
        // from a later PlaceEffects or CreateEffect call.
        if (!ShowsEffects(buildingType) || !building->SceneObjectViewComp) {
            continue;
        }
        engine::SceneObject* model = building->SceneObjectViewComp->MainSceneObject();
        Vec3 position = model->Position();
        // The height comes from the middle of the model's bounds, while x and z stay at the
        // model's own position.
        position.y = SceneUtils::GetSceneObjectBounds(model).center.y;

        // An HQ gets one effect for each currency in the table, even if its record names a single
        // currency.
        if (buildingType->Currency() == CurrencyType::None || buildingType->Type() == BuildingType::HQ) {
            for (const CurrencyEffectUids& uids : CURRENCY_EFFECT_UIDS) {
                CreateEffect(building, uids.currency, position);
            }
        } else {
            CreateEffect(building, buildingType->Currency(), position);
        }
    }
}

void CurrencyEffects::CreateEffect(SmartEntity* building, CurrencyType currency, Vec3 position) {
    // Indexing the map adds a null entry for a currency that was not loaded, so one test covers
    // both a missing and an unusable prototype.
    engine::SceneObject* prototype = loadedAssets[currency];
    if (!prototype) {
        Service::Logger->ErrorFormat("Cannot create effect for {0}", currency);
        return;
    }
    engine::SceneObject* instance = prototype->Clone();
    instance->SetPosition(position);
    instance->SetActive(true);
    for (engine::ParticleSystem* emitter : EmittersOfEffect(*instance)) {
        if (emitter->Name() == PARTICLE_SYSTEM_ICON) {
            emitter->MaxParticles = MAX_NUM_ICONS_PER_EMITTER;
        }
    }
    // No search is made for an earlier entry: a second one for the same building and currency
    // would play along with the first.
    effects.push_back({building, currency, instance});
}

void CurrencyEffects::PlayEffect(SmartEntity* building, CurrencyType currency, int32_t amountGained) {
    if (RoomLeftAfter(currency, amountGained) < 1) {
        return;
    }
    for (const CurrencyEffectData& effect : effects) {
        // The currency must match too, since an HQ has several entries.
        if (effect.building != building || effect.currency != currency) {
            continue;
        }
        for (engine::ParticleSystem* emitter : EmittersOfEffect(*effect.instance)) {
            if (emitter->Name() == PARTICLE_SYSTEM_ICON) {
                emitter->Emit(NUM_ICONS_PER_HIT);
            } else {
                emitter->Play();
            }
        }
    }
}

// Only the building in the entry changes. The instance stays where it was placed, and PlayEffect
// finds it under the new entity from then on.
void CurrencyEffects::TransferEffects(SmartEntity* oldBuilding, SmartEntity* newBuilding) {
    for (CurrencyEffectData& effect : effects) {
        if (effect.building == oldBuilding) {
            effect.building = newBuilding;
        }
    }
}

void CurrencyEffects::Cleanup() {
    // The list is emptied before the instances are destroyed. Prototypes and handles are kept, so
    // PlaceEffects can clone again without loading.
    for (const CurrencyEffectData& effect : std::exchange(effects, {})) {
        engine::Destroy(effect.instance);
    }
}

}  // namespace kelvos
