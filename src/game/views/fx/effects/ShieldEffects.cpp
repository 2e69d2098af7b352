/*
 * Keeps one ShieldBuildingInfo per generator and turns game requests into actions on it. Most
 * requests pass through WhenLoaded, which starts the asset load for a new building and either runs
 * the request at once or queues it in the info. OnEffectsComplete then builds the parts and runs
 * the queue in order. Delayed starts wait in `delayTimers`, one per building, and hit flashes come
 * from pools shared by all generators of a faction. CleanupShield and Cleanup undo all of this
 * except the pools.
 */
#include "game/views/fx/effects/ShieldEffects.h"

#include "game/board/EntityController.h"
#include "game/board/Nodes.h"
#include "game/board/SmartEntity.h"
#include "game/board/components/ShieldComponents.h"
#include "game/board/views/SceneObjectViewComponent.h"
#include "game/core/EventId.h"
#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/core/time/TimerManager.h"
#include "game/startup/assets/AssetHandle.h"
#include "game/startup/assets/AssetManager.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/RecordInterfaces.h"
#include "game/staticdata/records/world/AssetRecords.h"
#include "game/views/fx/effects/ShieldBuildingInfo.h"
#include "runtime/engine/animation/ParticleSystem.h"
#include "runtime/engine/scene/EngineObject.h"
#include "runtime/engine/scene/SceneObject.h"

namespace kelvos {

namespace {

void ScaleToCurrentRadius(ShieldBuildingInfo* info) {
    if (const ShieldGeneratorComponent* generator = info->Building->ShieldGeneratorComp) {
        info->SetRadius(generator->CurrentRadius());
    }
}

// Build makes new parts at their default size, so the radius has to be applied again after it. A
// building that has lost its generator component gets no parts.
void BuildShield(ShieldBuildingInfo* info) {
    if (info->Building->ShieldGeneratorComp) {
        info->Build();
        ScaleToCurrentRadius(info);
    }
}

// The layout tool keeps such buildings below the ground.
bool IsStashedAway(const SmartEntity* building) {
    // A building without a view counts as being in place.
    const SceneObjectViewComponent* view = building->SceneObjectViewComp;
    return view && view->MainSceneObject()->Position().y < 0.0f;
}

}  // namespace

ShieldEffects::ShieldEffects() {
    Service::ShieldEffects = this;
}

ShieldBuildingInfo* ShieldEffects::FindInfo(const SmartEntity* building) const {
    const auto found = std::ranges::find_if(
        buildings, [building](const ShieldBuildingInfo* info) { return info->Building == building; });
    return found == buildings.end() ? nullptr : found->Get();
}

// May start a load as a side effect, so even a resize or a hit on an unknown building creates its
// info.
void ShieldEffects::WhenLoaded(SmartEntity* building, Request request) {
    ShieldBuildingInfo* info = FindInfo(building);
    if (!info) {
        info = LoadEffectsForBuilding(building);
    }
    // Tested after the load has been started, so a load that finishes within the call is served at
    // once too.
    if (info->LoadComplete) {
        request(info);
    } else {
        info->Reasons.emplace_back(Bind(info, [info, request] { request(info); }));
    }
}

ShieldBuildingInfo* ShieldEffects::LoadEffectsForBuilding(SmartEntity* building) {
    auto* info = New<ShieldBuildingInfo>(building);
    std::vector<std::string> assetNames;
    std::vector<Cookie> parts;
    for (int32_t part = 0; part < ShieldBuildingInfo::PART_COUNT; ++part) {
        const char* uid = ShieldBuildingInfo::EffectUid(static_cast<ShieldBuildingInfo::Part>(part), info->Faction());
        assetNames.push_back(Service::StaticDataController->Get<EffectsTypeVO>(uid)->AssetName());
        // The part's index travels with its asset name, so the callback can file each asset in the
        // right slot in whatever order they arrive.
        parts.emplace_back(part);
    }
    const auto onEffectLoaded = [info](engine::EngineObject* asset, const Cookie& part) {
        info->EffectAssets.at(part.As<size_t>()) = Cast<engine::SceneObject>(asset);
    };
    // The list must hold its six slots from the start of the load: OnEffectsComplete takes an
    // empty list as the sign that Release has run.
    info->AssetHandles.resize(assetNames.size(), AssetHandle::Invalid);
    Service::AssetManager->MultiLoad(info->AssetHandles, assetNames, Bind(info, onEffectLoaded), nullptr, parts,
                                     &ShieldEffects::OnEffectsComplete, info);
    buildings.emplace_back(info);
    return info;
}

void ShieldEffects::OnEffectsComplete(const Cookie& cookie) {
    auto* info = cookie.As<ShieldBuildingInfo>();
    if (info->AssetHandles.empty()) {
        return;  // Cleaned up meanwhile.
    }
    // Set before the queue is run, so that a request which leads back to WhenLoaded runs at once
    // and is not queued again. The parts are built first because the requests act on them.
    info->LoadComplete = true;
    BuildShield(info);
    for (const Delegate<void()>& request : std::exchange(info->Reasons, {})) {
        request();
    }
}

// Calling this again for a loaded shield rebuilds its parts, which are hidden until the next
// PlayEffect.
void ShieldEffects::CreateEffect(SmartEntity* building) {
    if (!building || !building->ShieldGeneratorComp) {
        return;
    }
    // A shield whose assets are on their way is built when they come.
    ShieldBuildingInfo* info = FindInfo(building);
    if (!info) {
        LoadEffectsForBuilding(building);
    } else if (info->LoadComplete) {
        BuildShield(info);
    }
}

void ShieldEffects::UpdateShieldScale(SmartEntity* building) {
    WhenLoaded(building, &ScaleToCurrentRadius);
}

void ShieldEffects::PlayEffect(SmartEntity* building, bool idle, float delay) {
    if (delay > 0.0f) {
        // While a start is pending, further delayed calls for the same building are ignored and
        // the first delay stands. PlayDelayedEffect passes false for `idle`, so a delayed start is
        // never an idle one.
        if (!delayTimers.contains(building)) {
            delayTimers[building] = Service::ViewTimerManager->CreateViewTimer(
                delay, false, Bind(this, &ShieldEffects::PlayDelayedEffect), building);
        }
        return;
    }
    WhenLoaded(building, Bind(this, [idle](ShieldBuildingInfo* info) {
                   info->PowerUp(!idle);
                   if (!idle) {
                       Service::EventManager->SendEvent(EventId::ShieldStarted, info->Building);
                   }
               }));
}

void ShieldEffects::PlayDelayedEffect(uint32_t /*timerId*/, const Cookie& building) {
    auto* generator = building.As<SmartEntity>();
    // Erased before playing, so that the building can be given a new timer later. The component is
    // checked because the building may have stopped being a generator during the wait.
    delayTimers.erase(generator);
    if (generator->ShieldGeneratorComp) {
        PlayEffect(generator, false);
    }
}

// Non-idle shields start at 0.5 s, 1.15 s, 1.8 s and so on. A stashed building is skipped without
// using up a step, so it leaves no gap in the sequence.
void ShieldEffects::PlayAllEffects(bool idle) {
    float delay = INITIAL_DELAY;
    for (SmartEntity* generator : EntitiesOf(Service::EntityController->GetNodeList<ShieldGeneratorNode>())) {
        if (!IsStashedAway(generator)) {
            PlayEffect(generator, idle, idle ? 0.0f : delay);
            delay += DELAY_INTERVAL;
        }
    }
}

// A loaded shield dissolves and keeps its info for the next start. One that is still loading has
// nothing to show, so it is dropped together with its queued requests.
void ShieldEffects::StopEffect(SmartEntity* building) {
    ShieldBuildingInfo* info = FindInfo(building);
    if (info && info->LoadComplete) {
        info->PowerDown(false);
    } else if (info) {
        CleanupShield(building);
    }
}

void ShieldEffects::PowerDownShieldEffect(SmartEntity* building) {
    WhenLoaded(building, [](ShieldBuildingInfo* info) { info->PowerDown(true); });
}

// Unlike StopEffect, this also fades the ground glow, and it waits for the assets if they are
// still loading.
void ShieldEffects::PlayDestructionEffect(SmartEntity* building) {
    WhenLoaded(building, [](ShieldBuildingInfo* info) {
        info->PowerDown(false);
        info->FadeDecalOut();
    });
}

void ShieldEffects::ApplyHitEffect(SmartEntity* building, Vec3 worldPosition) {
    if (building->SceneObjectViewComp) {
        WhenLoaded(building,
                   Bind(this, [this, worldPosition](ShieldBuildingInfo* info) { ShowImpact(info, worldPosition); }));
    }
}

void ShieldEffects::ShowImpact(ShieldBuildingInfo* info, Vec3 worldPosition) {
    // The view is checked again because it may have gone while the request was queued. That
    // happens before the pool is touched, so a flash is not taken out and then lost.
    const SceneObjectViewComponent* view = info->Building->SceneObjectViewComp;
    engine::SceneObject* impact = view ? GetImpactFromPool(info) : nullptr;
    if (!impact) {
        return;
    }
    impact->SetPosition(worldPosition);
    impact->LookAt(view->MainSceneObject()->Position());
    impact->SetActive(true);
    engine::SceneObject* sparkle = impact->FindDescendant("shield_sparkle");
    if (auto* particles = sparkle ? sparkle->GetComponent<engine::ParticleSystem>() : nullptr) {
        particles->Play();
    }
    // The faction is copied because the info may have been released by the time the timer fires,
    // and the Ref keeps the flash alive until then.
    const auto returnToPool = [this, faction = info->Faction(), flash = Ref(impact)] {
        flash->SetActive(false);
        impactPool[faction].push_back(flash);
    };
    Service::ViewTimerManager->CreateViewTimer(IMPACT_CLEANUP_DELAY, false, Bind(this, returnToPool));
}

// A new flash is cloned when the pool is empty, so the pool grows to the number shown at the same
// time. Without an impact asset the result is null and the hit shows nothing.
engine::SceneObject* ShieldEffects::GetImpactFromPool(ShieldBuildingInfo* info) {
    std::vector<Ref<engine::SceneObject>>& pool = impactPool[info->Faction()];
    if (!pool.empty()) {
        engine::SceneObject* impact = pool.back();
        pool.pop_back();
        return impact;
    }
    engine::SceneObject* prototype = info->EffectAssets[ShieldBuildingInfo::Impact];
    if (!prototype) {
        return nullptr;
    }
    const bool empire = info->Faction() == FactionType::Empire;
    return prototype->Clone(New<engine::SceneObject>(empire ? "ImpactEmpirePool" : "ImpactRovuzPool"));
}

// The clones go before the handles of the assets they were made from. Emptying `AssetHandles` also
// tells a load still under way to do nothing when it completes, and clearing `Reasons` drops what
// was waiting for it.
void ShieldEffects::Release(ShieldBuildingInfo* info, bool detach) {
    info->DestroyParts(detach);
    info->Reasons.clear();
    for (AssetHandle& handle : std::exchange(info->AssetHandles, {})) {
        Service::AssetManager->Release(handle);
    }
}

void ShieldEffects::CleanupShield(SmartEntity* building) {
    // A timer left running would start the shield again through PlayEffect, loading its assets
    // anew.
    if (delayTimers.contains(building)) {
        Service::ViewTimerManager->KillViewTimer(delayTimers[building]);
        delayTimers.erase(building);
    }
    if (ShieldBuildingInfo* info = FindInfo(building)) {
        Release(info, true);
        std::erase(buildings, info);
    }
}

// Both containers are emptied before their contents are worked through. The parts are destroyed
// without being detached from their views.
void ShieldEffects::Cleanup() {
    for (const auto& [building, timerId] : std::exchange(delayTimers, {})) {
        Service::ViewTimerManager->KillViewTimer(timerId);
    }
    for (ShieldBuildingInfo* info : std::exchange(buildings, {})) {
        Release(info, false);
    }
}

std::vector<IAssetVO*> ShieldEffects::GetEffectAssetTypes() {
    std::vector<IAssetVO*> records;
    for (int32_t part = 0; part < ShieldBuildingInfo::PART_COUNT; ++part) {
        for (FactionType faction : {FactionType::Empire, FactionType::Rovuz}) {
            const char* uid = ShieldBuildingInfo::EffectUid(static_cast<ShieldBuildingInfo::Part>(part), faction);
            IAssetVO* record = Service::StaticDataController->Get<EffectsTypeVO>(uid);
            // Debris has the same uid for both factions. With the factions in the inner loop such
            // a pair is adjacent, so comparing with the last record is enough to list it once.
            if (records.empty() || records.back() != record) {
                records.push_back(record);
            }
        }
    }
    return records;
}

}  // namespace kelvos
