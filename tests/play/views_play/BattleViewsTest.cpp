/*
 * Fires bullets through the projectile view manager and plays whole battles, to check that shots
 * reuse their pooled views and that effects and decals do not outlive the world they belong to.
 * The shot tests first warm the pools, because the first shots of a kind may make objects that
 * later ones must reuse. The battle tests count scene objects by name, during the fight and again
 * at home. Time moves on when a test advances the game or waits, so shots fired in a row are in
 * flight together.
 */
#include "game/board/TeamType.h"
#include "game/combat/damage/Bullet.h"
#include "game/combat/troops/TroopController.h"
#include "game/combat/troops/TroopSpawnData.h"
#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/core/scene/SceneUtils.h"
#include "game/startup/states/BattleStates.h"
#include "game/startup/states/HomeState.h"
#include "game/staticdata/records/units/ProjectileTypeVO.h"
#include "game/staticdata/records/units/TroopTypeVO.h"
#include "game/views/camera/battle/ProjectileView.h"
#include "game/views/camera/battle/ProjectileViewManager.h"
#include "play/views_play/ViewsFixture.h"
#include "runtime/engine/animation/ParticleSystem.h"
#include "runtime/engine/render/TrailRenderer.h"
#include "runtime/engine/scene/SceneObject.h"

namespace kelvos {
namespace {

class Shots : public Views {
protected:
    // From the turret to a point on the ground, half a second away.
    ProjectileView* Fire(const std::string& projectileUid) {
        const ShotSource source{.Attacker = game.Entity(TURRET),
                                .ProjectileType = RecordOf<ProjectileTypeVO>(projectileUid),
                                .WorldLocation = {10.0f, 2.0f, 10.0f}};
        auto* bullet = New<Bullet>(source, 12, 3);
        // The time is in milliseconds. Tests that wait 0.7 seconds or more after firing therefore
        // find the shot landed.
        bullet->SetTravelTime(500);
        return Service::ProjectileViewManager->SpawnProjectile(bullet);
    }

    // Six seconds pass after a shot, so the first is over before the second goes out, and the
    // second can already draw on what the first left in the pool.
    void Warm(const std::string& projectileUid) {
        for (int round = 0; round < 2; ++round) {
            Fire(projectileUid);
            game.Advance(6s);
        }
    }

    // Relies on instance ids growing as objects are made. Just the roots are looked at, so an
    // object made below a parent does not show here. Without roots the result is 0.
    static int32_t NewestObjectId() {
        int32_t newest = 0;
        for (const engine::SceneObject* root : engine::SceneObject::Roots()) {
            newest = std::max(newest, root->InstanceId());
        }
        return newest;
    }
};

TEST_F(Shots, OnceWarmAShotMakesNoSceneObject) {
    game.Start();
    for (const char* uid : {"empireBolt", "mortarShell", "antiVehicleMissile", "meleeBlow"}) {
        Warm(uid);
        const int32_t newest = NewestObjectId();
        Fire(uid);
        // At 0.3 of its 0.5 seconds the shot is still in the air for the picture; 0.4 seconds more
        // take it past its landing.
        game.Advance(0.3s);
        game.Screenshot(Concat("shot-", uid));
        game.Advance(0.4s);
        EXPECT_EQ(Service::ProjectileViewManager->ActiveCount(), 0) << uid;
        EXPECT_EQ(NewestObjectId(), newest) << uid;
    }
}

// A world is let go with its bullets still flying; their views go back to the pool for the next battle.
TEST_F(Shots, ShotsInFlightWhenTheirWorldIsLetGoReturnToThePool) {
    game.Start();
    Warm("empireBolt");
    ProjectileViewManager* shots = Service::ProjectileViewManager;
    // The references keep both views alive, so the pointer comparison below cannot meet an address
    // that was freed and used again.
    const Ref<ProjectileView> first = Fire("empireBolt");
    const Ref<ProjectileView> second = Fire("empireBolt");
    ASSERT_EQ(shots->ActiveCount(), 2);
    shots->UnloadProjectileAssetsAndPools();
    EXPECT_EQ(shots->ActiveCount(), 0);
    // The half second of travel runs out after the unloading, and that late landing must not
    // disturb the pool. The next shot then has to get one of the same two views.
    game.Advance(1s);
    const ProjectileView* again = Fire("empireBolt");
    EXPECT_TRUE(again == first.Get() || again == second.Get());
    game.Advance(1s);
    EXPECT_EQ(shots->ActiveCount(), 0);
}

TEST_F(Shots, TwoShotsNeverShareAnEmitter) {
    // A healing pulse is one particle system, so its shots draw from a single-emitter pool.
    game.Start();
    Warm("healingPulse");
    const ProjectileView* first = Fire("healingPulse");
    const ProjectileView* second = Fire("healingPulse");
    // Without this check, a missing emitter beside a real one would pass as two different
    // emitters.
    ASSERT_TRUE(first->Emitter);
    EXPECT_NE(first->Emitter, second->Emitter);
}

TEST_F(Shots, EveryTrailOfAnEffectIsRestored) {
    game.Start();
    auto* effect = New<engine::SceneObject>("Twin trails");
    for (const char* side : {"left", "right"}) {
        engine::SceneObject* part = SceneUtils::CreateChildSceneObject(side, effect);
        part->AddComponent<engine::ParticleSystem>();
        part->AddComponent<engine::TrailRenderer>();
    }
    // The view is set up by hand, without a bullet or the manager, so that it can be given an
    // effect with two trails.
    auto* view = New<ProjectileView>();
    view->ProjectileType = RecordOf<ProjectileTypeVO>("empireBolt");
    view->InternalInit(1.0f, Vec3::Zero(), Vec3::Right(), nullptr);
    view->InitMultipleEmitterTracker(effect);
    float distanceSquared = 0.0f;
    view->Update(0.1f, distanceSquared);
    view->Update(0.1f, distanceSquared);
    // A trail with a Time of zero has no length to show. Both sides are checked, as restoring just
    // the first one found would leave the other without a trail.
    for (const engine::TrailRenderer* trail : effect->GetComponentsInChildren<engine::TrailRenderer>()) {
        EXPECT_GT(trail->Time, 0.0f) << trail->Name();
    }
}

TEST_F(Shots, ABattleLeavesNoEffectsAndNoDecalBehind) {
    StartWithArmy();
    Scout();
    Choose(HERO);
    game.TapAt(LandingPoint());
    Choose(RIFLEMAN);
    game.Hold(LandingPoint(), 5s);
    // The riflemen land as well, but the hero alone brings a decal.
    EXPECT_EQ(CountObjects("HeroDecal"), 1);
    EXPECT_GT(CountObjects("DeployFX"), 0);
    game.Screenshot("battle-landing");
    game.WaitUntil([] { return CountObjects("DestructionFX") > 0; }, "a building to fall", 90s);
    game.Advance(0.3s);
    game.Screenshot("battle-explosion");
    // The landing effects must go while the battle still runs, not just when it is left.
    EXPECT_EQ(CountObjects("DeployFX"), 0);

    // A replay that is left halfway ends at once, on its own result.
    game.Tap("ButtonEndBattle");
    game.Tap("BtnPrimary");  // The confirmation is a plain alert.
    game.Tap("ButtonReplayBattle");
    game.WaitForState<BattlePlaybackState>();
    // Leaving is worth testing only once the replay has put its hero down, as there is no decal to
    // clear before that.
    game.WaitUntil([] { return CountObjects("HeroDecal") == 1; }, "the hero of the replay");
    game.Tap("ButtonHome");
    game.Tap("ButtonPrimaryAction");
    game.WaitForState<HomeState>();
    game.Advance(1s);
    for (const char* leftover : {"HeroDecal", "DeployFX", "DestructionFX"}) {
        EXPECT_EQ(CountObjects(leftover), 0) << leftover;
    }
}

TEST_F(Shots, ADefendingChampionsDecalGoesWithTheScoutedBase) {
    StartWithArmy();
    Scout();
    // As the champion controller puts one on its platform.
    SmartEntity* champion = Service::TroopController->SpawnTroop(
        RecordOf<TroopTypeVO>("rovuzSentinel1"), TeamType::Defender, {10, 10}, TroopSpawnMode::Unleashed, false, true);
    ASSERT_TRUE(champion);
    // The decal is requested by an event of its own, after the spawn, and may take a while to
    // appear, hence the wait.
    Service::EventManager->SendEvent(EventId::AddDecalToTroop, champion);
    game.WaitUntil([] { return CountObjects("HeroDecal") == 1; }, "the champion's decal");
    game.Tap("ButtonHome");
    game.WaitForState<HomeState>();
    // Reaching the home state does not mean the old objects are gone yet, so a second is left for
    // their removal.
    game.Advance(1s);
    EXPECT_EQ(CountObjects("HeroDecal"), 0);
}

}  // namespace
}  // namespace kelvos
