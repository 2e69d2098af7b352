/*
 * Plays a timed series of hit effects on the buildings around a hero, with one swirl attached to
 * the hero. The constructor picks at most one hit locator per building, plus the locators beside
 * it, then starts the loads: the swirl on its own, the side hit only after the main hit, since
 * placing them needs both. OnSideHitLoaded clones all the hits at once and leaves the playing to
 * timers spread over one second. StopFxAndDestroy sets stopped, which the load callbacks and
 * pending timers check, and removes the effects later by further timers.
 */
#include "game/views/fx/effects/ZevbladeHitEffect.h"

#include "game/board/SmartEntity.h"
#include "game/board/grid/BoardCell.h"
#include "game/board/views/SceneObjectViewComponent.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/core/time/TimerManager.h"
#include "game/economy/rules/BattleRules.h"
#include "game/startup/assets/AssetManager.h"
#include "game/staticdata/FXUtils.h"
#include "game/views/fx/effects/AssetInstance.h"
#include "game/views/fx/effects/EmitterPool.h"
#include "game/views/world/EntityFlasher.h"
#include "runtime/engine/animation/ParticleSystem.h"
#include "runtime/engine/scene/EngineObject.h"
#include "runtime/engine/scene/SceneObject.h"
#include "runtime/engine/scene/Transform.h"

namespace kelvos {

namespace {

constexpr const char* HIT_FX_EMP_ID = "effect199";
constexpr const char* HIT_FX_RVZ_ID = "effect197";
constexpr const char* ADJ_HIT_FX_ID = "effect198";

// The particles are looked for on the hit's first child, not on its root. The result is null when
// either is missing, so callers must test it.
engine::ParticleSystem* HitParticlesOf(const engine::SceneObject* hit) {
    const engine::SceneObject* child = hit->Child(0);
    return child ? child->GetComponent<engine::ParticleSystem>() : nullptr;
}

}  // namespace

ZevbladeHitEffect::ZevbladeHitEffect(int32_t radius, int32_t gridX, int32_t gridZ, engine::Transform* hero,
                                     const std::string& swirlAssetName, FactionType faction)
    : heroTrans(hero), entityFlasher(New<EntityFlasher>()) {
    if (!hero) {
        return;
    }
    // A building can turn up in several cells, and FindClosest drops the repeats. The order in
    // which the spiral first meets the buildings is the order in which they are hit.
    for (BoardCell* cell : GameUtils::TraverseSpiral(radius, gridX, gridZ)) {
        for (SmartEntity* entity : cell->GetEntities()) {
            FindClosest(entity);
        }
    }
    if (!swirlAssetName.empty()) {
        Service::AssetManager->Load(circularHitFxHandle, swirlAssetName, Bind(this, &ZevbladeHitEffect::OnSwirlLoaded),
                                    nullptr, swirlAssetName);
    }
    // Past this point there is at least one target, which OnSideHitLoaded relies on when it
    // divides by their number. The swirl has already been asked for and does not depend on
    // targets.
    if (targetLocators.empty()) {
        return;
    }
    const std::string hitAssetName =
        FXUtils::GetEffectsAssetName(faction == FactionType::Empire ? HIT_FX_EMP_ID : HIT_FX_RVZ_ID);
    if (hitAssetName.empty()) {
        Service::Logger->Error("Zevblade Hit Effect not found");
        return;
    }
    Service::AssetManager->Load(hitFxHandle, hitAssetName, Bind(this, &ZevbladeHitEffect::OnHitLoaded), nullptr,
                                FXUtils::GetEffectsAssetName(ADJ_HIT_FX_ID));
}

// Adds a building and its nearest hit locator to the targets. The two lists grow together here, so
// one index serves both; a building without a usable locator enters neither.
void ZevbladeHitEffect::FindClosest(SmartEntity* target) {
    if (!target->SceneObjectViewComp || !target->BuildingComp || std::ranges::count(targetBuildings, Ref(target)) > 0) {
        return;
    }
    const std::vector<Ref<engine::SceneObject>>& locators = target->SceneObjectViewComp->HitLocators;
    const Vec3 heroPosition = heroTrans->Position();
    std::optional<size_t> closest;
    float closestDistance = std::numeric_limits<float>::max();
    for (size_t i = 0; i < locators.size(); ++i) {
        if (!locators[i]) {
            continue;
        }
        // Height is ignored: an offset of (3, 10, 4) counts as a distance of 5. On a tie the
        // earlier locator stays.
        const Vec3 offset = locators[i]->Position() - heroPosition;
        const float distance = std::hypot(offset.x, offset.z);
        if (distance < closestDistance) {
            closestDistance = distance;
            closest = i;
        }
    }
    if (!closest) {
        return;
    }
    targetBuildings.emplace_back(target);
    targetLocators.push_back(locators[*closest]);
    // The locators are treated as a ring, and adding size - 1 steps back by one without going
    // below zero. With four locators and 0 the closest, (0 + 3) % 4 gives 3 and (0 + 1) % 4 gives
    // 1.
    for (size_t step : {locators.size() - 1, size_t{1}}) {
        const Ref<engine::SceneObject>& side = locators[(*closest + step) % locators.size()];
        if (side && std::ranges::count(adjescentLocators, side) == 0) {
            adjescentLocators.push_back(side);
        }
    }
}

void ZevbladeHitEffect::OnSwirlLoaded(engine::EngineObject* asset, const Cookie& cookie) {
    circularFx = InstanceOfAsset(asset, cookie.As<std::string>());
    if (!circularFx) {
        return;
    }
    // The load can finish after the stop, or after the hero has gone, so the new instance may have
    // to be destroyed at once.
    if (stopped || !engine::IsAlive(heroTrans)) {
        DestroySwirl();
        return;
    }
    circularFx->SetParent(heroTrans);
    circularFx->SetLocalPosition(Vec3::Zero());
    circularFx->SetLocalRotation(Quat::Identity());
}

void ZevbladeHitEffect::OnHitLoaded(engine::EngineObject* asset, const Cookie& sideHitAssetName) {
    if (!stopped) {
        hitFx = Cast<engine::SceneObject>(asset);
        Service::AssetManager->Load(adjHitFxHandle, sideHitAssetName.As<std::string>(),
                                    Bind(this, &ZevbladeHitEffect::OnSideHitLoaded));
    }
}

void ZevbladeHitEffect::OnSideHitLoaded(engine::EngineObject* asset, const Cookie& /*cookie*/) {
    if (stopped) {
        return;
    }
    auto* sideHitFx = Cast<engine::SceneObject>(asset);
    // The sweep goes once round in a second.
    const float interval = FLASH_FX_DELAY / static_cast<float>(targetLocators.size());
    std::array<engine::SceneObject*, 2> sideHits{};
    for (int32_t i = 0; i < CountOf(targetLocators); ++i) {
        // With four targets the interval is 0.25, so the hits play at 0, 0.25, 0.5 and 0.75
        // seconds.
        const float delay = interval * static_cast<float>(i);
        ScheduleHit(InstantiateAndPlace(hitFx, targetLocators[i], i), delay, targetBuildings[i]);
        for (int32_t side = 0; side < CountOf(sideHits); ++side) {
            const int32_t index = 2 * i + side;
            if (index < CountOf(adjescentLocators)) {
                sideHits[side] = InstantiateAndPlace(sideHitFx, adjescentLocators[index], i);
            }
            ScheduleHit(sideHits[side], delay, nullptr);
        }
    }
}

// Gives null when the prototype is missing or the locator has been destroyed, which ScheduleHit
// accepts. Each clone is kept in fxInstances, from which the stop and destroy steps work.
engine::SceneObject* ZevbladeHitEffect::InstantiateAndPlace(engine::SceneObject* prototype,
                                                            engine::SceneObject* locator, int32_t index) {
    if (!prototype || !engine::IsAlive(locator)) {
        return nullptr;
    }
    engine::SceneObject* instance = prototype->Clone();
    instance->SetName(Concat(prototype->Name(), index));
    instance->SetParent(locator);
    instance->SetLocalPosition(Vec3::Zero());
    instance->SetLocalRotation(Quat::Identity());
    instance->Translate(Vec3::Forward() * HIT_POS_OFFSET);
    // The turn comes after the shift, so it changes which way the effect faces and not where it
    // stands.
    instance->SetLocalEulerAngles({0.0f, -HIT_ROT_OFFSET, 0.0f});
    fxInstances.emplace_back(instance);
    return instance;
}

void ZevbladeHitEffect::ScheduleHit(engine::SceneObject* instance, float delay, SmartEntity* buildingToFlash) {
    if (!instance) {
        return;
    }
    const auto play = [this, hit = Ref(instance), building = Ref(buildingToFlash)] {
        // Stopping does not cancel these timers, so a hit whose turn comes later has to be skipped
        // here.
        if (stopped) {
            return;
        }
        if (engine::ParticleSystem* particles = HitParticlesOf(hit)) {
            particles->Play();
        }
        if (building) {
            entityFlasher->AddFlashing(building, FLASH_FX_DURATION, FLASH_FX_DELAY);
        }
    };
    Service::ViewTimerManager->CreateViewTimer(delay, false, Bind(this, play));
}

// Takes effect once; later calls return at the first test. Emitters stop now, but the objects stay
// for 1 and 3 seconds more, which leaves particles already on screen time to fade.
void ZevbladeHitEffect::StopFxAndDestroy() {
    if (std::exchange(stopped, true)) {
        return;
    }
    if (circularFx) {
        MultipleEmittersPool::StopChildEmitters(circularFx);
    }
    for (const engine::SceneObject* hit : fxInstances) {
        if (engine::ParticleSystem* particles = HitParticlesOf(hit)) {
            particles->Stop();
        }
    }
    entityFlasher->RemoveFlashingFromAllEntities();
    targetBuildings.clear();
    Service::ViewTimerManager->CreateViewTimer(FX_HIT_DESTROY_DELAY, false,
                                               Bind(this, &ZevbladeHitEffect::DestroyHits));
    Service::ViewTimerManager->CreateViewTimer(FX_SWIRL_DESTROY_DELAY, false,
                                               Bind(this, &ZevbladeHitEffect::DestroySwirl));
}

// Runs only after stopped is set, so no pending timer or load callback still uses the lists
// emptied here. The clones go before the assets they were made from are released.
void ZevbladeHitEffect::DestroyHits() {
    for (engine::SceneObject* hit : std::exchange(fxInstances, {})) {
        engine::Destroy(hit);
    }
    targetLocators.clear();
    adjescentLocators.clear();
    hitFx = nullptr;
    Service::AssetManager->Release(hitFxHandle);
    Service::AssetManager->Release(adjHitFxHandle);
}

void ZevbladeHitEffect::DestroySwirl() {
    engine::Destroy(std::exchange(circularFx, nullptr));
    Service::AssetManager->Release(circularHitFxHandle);
}

}  // namespace kelvos
