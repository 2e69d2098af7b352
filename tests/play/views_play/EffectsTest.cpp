/*
 * Plays the game's visual effects on a running base and reads the results from the scene:
 * materials, attached objects, mesh colours and global shader colours. A test usually starts an
 * effect through its service, advances time to a chosen moment and looks, then checks that nothing
 * remains or goes on after the effect has ended or been cleaned up. Several tests restart or
 * interrupt an effect midway, where leftovers of the first run could spoil the second.
 */
#include "game/board/SmartEntity.h"
#include "game/board/components/BuildingComponent.h"
#include "game/board/components/BuildingPartComponents.h"
#include "game/board/views/SceneObjectViewComponent.h"
#include "game/core/EventId.h"
#include "game/core/PlayerSettings.h"
#include "game/core/Service.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/views/fx/effects/FXManager.h"
#include "game/views/fx/effects/MobilizationEffectsManager.h"
#include "game/views/fx/effects/ShieldEffects.h"
#include "game/views/fx/effects/StorageEffects.h"
#include "game/views/fx/effects/ZevbladeHitEffect.h"
#include "game/views/fx/lighting/LightingEffectsController.h"
#include "game/views/fx/lighting/PlanetaryLightingData.h"
#include "game/views/fx/lighting/TerrainBlendController.h"
#include "game/views/fx/lighting/TimeOfDayLightingEffects.h"
#include "play/views_play/ViewsFixture.h"
#include "runtime/engine/render/Material.h"
#include "runtime/engine/render/Mesh.h"
#include "runtime/engine/render/Renderer.h"
#include "runtime/engine/render/Shader.h"
#include "runtime/engine/scene/EngineObject.h"
#include "runtime/engine/scene/SceneObject.h"
#include "support/GeometryChecks.h"

namespace kelvos {
namespace {

class Effects : public Views {
protected:
    void StartWithShield(const std::string& uid) {
        StartWith({{SHIELD, uid, 7, 7}});
        generator = game.Entity(SHIELD);
    }

    // Null until the effect has attached the dome, so a test that looks early must check it first.
    engine::SceneObject* Dome() const { return generator->SceneObjectViewComp->GetAttachedSceneObject("shield"); }
    // The dome, the named part and its renderer must all exist, as none of the lookups is checked.
    engine::Material* DomeMaterial(const char* part) const {
        return Dome()->FindDescendant(part)->GetComponent<engine::Renderer>()->SharedMaterial();
    }

    // Held weakly, so the fixture does not keep the entity alive once its game has quit. It has to
    // be set again after a new start.
    Weak<SmartEntity> generator;
};

TEST_F(Effects, AShieldComesUpTakesHitsAndGoesDown) {
    for (const char* uid : {"empireShieldGenerator1", "rovuzShieldGenerator3"}) {
        game.Quit();
        game.StartWith([&](nlohmann::json& player) {
            // Replaces the second building of the saved base, so the generator is there from the
            // start.
            player["map"]["buildings"][1] = {{"key", SHIELD}, {"uid", uid}, {"x", -9}, {"z", 5}};
        });
        generator = game.Entity(SHIELD);
        // The trace has to listen before the effects are played, or it could miss the event.
        const Ref trace = Trace({EventId::ShieldStarted});
        Service::ShieldEffects->PlayAllEffects(false);
        game.Advance(6s);
        EXPECT_EQ(trace->Count(EventId::ShieldStarted), 1);
        EXPECT_TRUE(Dome()->ActiveInHierarchy());
        // The dissolve falls from 1 to 0 as the dome rises, so 0 means that it stands complete.
        EXPECT_EQ(DomeMaterial("shieldMesh")->GetFloat("_Dissolve"), 0.0f);

        for (int hit = 0; hit < 3; ++hit) {
            game.Advance(1.5s);
            Service::ShieldEffects->ApplyHitEffect(generator, ModelOf(SHIELD)->Position() + Vec3(-8, 6, -8));
        }
        // The hits are 1.5 seconds apart and this is 0.15 seconds after the third. One impact
        // means that the earlier two have gone.
        game.Advance(0.15s);
        EXPECT_EQ(CountObjects("Impact"), 1);
        game.Screenshot(Concat("fx-", uid));

        Service::ShieldEffects->PlayDestructionEffect(generator);
        game.Advance(1s);
        // The dome is switched off but stays attached; the lookup still has to find it.
        EXPECT_FALSE(Dome()->ActiveInHierarchy());
    }
}

TEST_F(Effects, AShieldCleanedUpWhileItRisesLeavesNothingRunning) {
    StartWithShield("empireShieldGenerator1");
    Service::ShieldEffects->PlayAllEffects(false);
    game.WaitUntil([&] { return Dome() && DomeMaterial("shieldMesh")->GetFloat("_Dissolve") < 1.0f; },
                   "the dome to rise");
    // The materials are held from before the clean-up, so they can be read afterwards without
    // going through the dome.
    const Ref rising = DomeMaterial("shieldMesh");
    const Ref glow = DomeMaterial("shieldGroundMesh");
    const float dissolve = rising->GetFloat("_Dissolve");
    const Color tint = glow->GetColor("_TintColor");
    Service::ShieldEffects->CleanupShield(generator);
    game.Advance(3s);
    // Exact equality is meant: one more frame of the rise or of the glow would change these
    // values.
    EXPECT_EQ(rising->GetFloat("_Dissolve"), dissolve);
    EXPECT_EQ(glow->GetColor("_TintColor"), tint);
}

TEST_F(Effects, AShieldsGlowReturnsToItsOwnTintHoweverOftenItIsRestarted) {
    StartWithShield(SHIELD);
    Service::ShieldEffects->PlayEffect(generator, true);
    game.Advance(6s);
    const Ref decal = DomeMaterial("shieldGroundMesh");
    // After six seconds the glow has settled, so this is its own tint. It must not be black, or a
    // glow that had faded out would pass the comparisons below.
    const Color tint = decal->GetColor("_TintColor");
    EXPECT_NE(tint, Color::Black());

    // The second start comes a second into the first, while the glow may still be changing. Taking
    // the tint of that moment as the goal would leave the glow off its own colour for good.
    Service::ShieldEffects->PlayEffect(generator, true);
    game.Advance(1s);
    Service::ShieldEffects->PlayEffect(generator, true);
    game.Advance(5s);
    EXPECT_TRUE(IsNearColor(decal->GetColor("_TintColor"), tint));

    const Ref dome = DomeMaterial("shieldMesh");
    Service::ShieldEffects->PlayDestructionEffect(generator);
    // The clean-up follows at once, with the dissolve and the fade just begun. Both must stop, and
    // the materials must have their standing values again: dissolve 0 and the full tint.
    Service::ShieldEffects->CleanupShield(generator);
    game.Advance(1s);
    EXPECT_EQ(dome->GetFloat("_Dissolve"), 0.0f) << "The dissolve ran on after the clean-up";
    EXPECT_TRUE(IsNearColor(decal->GetColor("_TintColor"), tint)) << "The fade ran on after the clean-up";
}

TEST_F(Effects, AnExplosionPlaysOncePerPlaceAndRemovesItself) {
    game.Start();
    // The second round shows that a place is free for a new explosion once the old one has removed
    // itself.
    for (int round = 0; round < 2; ++round) {
        Service::FXManager->CreateDestructionFX(game.Entity(BARRACKS), true);
        Service::FXManager->CreateDestructionFX(game.Entity(BARRACKS), true);
        game.Advance(0.4s);
        EXPECT_EQ(CountObjects("DestructionFX"), 1);
        game.Screenshot("fx-explosion");
        game.Advance(11s);
        EXPECT_EQ(CountObjects("DestructionFX"), 0);
    }
}

TEST_F(Effects, AnAttachmentThatIsDyingAwayMakesRoomForItsSuccessor) {
    game.Start();
    // Returns a reference, so that the object can still be asked whether it lives after it has
    // left the entity.
    const auto attach = [&] {
        Service::FXManager->CreateAndAttachFXToEntity(game.Entity(TURRET), "fx_heal_hit", "aura");
        game.Advance(0.5s);
        return Ref(game.Entity(TURRET)->SceneObjectViewComp->GetAttachedSceneObject("aura"));
    };
    const Ref first = attach();
    Service::FXManager->StopParticlesAndRemoveAttachedFXFromEntity(game.Entity(TURRET), "aura");
    game.Advance(2s);
    EXPECT_TRUE(engine::IsAlive(first));

    // Takes the name "aura" while the first effect is still dying away. When the first one's
    // removal comes due, it must take the first object and not whatever bears the name by then.
    const Ref second = attach();
    game.Advance(6s);
    EXPECT_FALSE(engine::IsAlive(first));
    EXPECT_TRUE(engine::IsAlive(second));
}

TEST_F(Effects, AStorageShowsHowFullItIs) {
    game.Start();
    const Ref storage = game.Entity(game.KeyOf("CreditStorage"));
    float previous = storage->StorageComp->CurrentFullnessPercentage;
    // The steps go up through 0, 1, 2 and 3 meshes and then back to none, so meshes must be
    // removed as well as added. The first mesh appears somewhere between 4 and 6 percent.
    for (const auto& [fullness, meshes] : {std::pair(0.04f, 0), {0.06f, 1}, {0.55f, 2}, {1.0f, 3}, {0.02f, 0}}) {
        // The exchange hands over the last fullness and stores the new one: the call for 0.06 gets
        // 0.04 as its previous value. The first call gets what the storage really held.
        Service::StorageEffects->UpdateFillStateFX(storage, storage->BuildingComp->BuildingType, fullness,
                                                   std::exchange(previous, fullness));
        game.Advance(0.3s);
        int shown = 0;
        // Without an attached fill object, shown stays 0, which is right for a nearly empty
        // storage.
        if (engine::SceneObject* fill = storage->SceneObjectViewComp->GetAttachedSceneObject("fillState")) {
            for (const engine::SceneObject* part : fill->SelfAndDescendants(false)) {
                shown += part->Name().starts_with("fillStateMesh") ? 1 : 0;
            }
        }
        EXPECT_EQ(shown, meshes) << fullness;
    }
}

TEST_F(Effects, AMobilizedHeroStandsAsAHologramOverItsBuilding) {
    StartWithArmy();
    const Ref locator = ModelOf("empireHeroMobilizer1")->FindDescendant("locator_hologram");
    EXPECT_EQ(locator->ChildCount(), 2);
    game.Screenshot("fx-mobilized");
    Service::MobilizationEffectsManager->RemoveAllEffects();
    // One step lets the removal take effect before the children are counted.
    game.Step();
    EXPECT_EQ(locator->ChildCount(), 0);
}

TEST_F(Effects, ASweepHitsNearbyBuildingsUnlessItWasStoppedFirst) {
    game.Start();
    const auto countParts = [&] { return ModelOf(TURRET)->SelfAndDescendants().size(); };
    const size_t bare = countParts();
    // The round that is stopped at once comes first and must add nothing to the turret. The other
    // must have added parts after 0.7 seconds.
    for (bool stopAtOnce : {true, false}) {
        const Ref sweep = New<ZevbladeHitEffect>(2, 5, 5, New<engine::SceneObject>("Hero"), "", FactionType::Empire);
        if (stopAtOnce) {
            sweep->StopFxAndDestroy();
        }
        game.Advance(0.7s);
        EXPECT_EQ(countParts() > bare, !stopAtOnce);
        // In the first round this is a second stop of the same sweep, which must do no harm.
        sweep->StopFxAndDestroy();
        game.Advance(4s);
        EXPECT_EQ(countParts(), bare);
    }
}

TEST_F(Effects, TheNightIsDarkerThanTheDayAndTheSettingKeepsItDay) {
    game.Start();
    const Ref lighting = Cast<TimeOfDayLightingEffects>(Service::LightingEffectsController->LightingEffects);
    // The red channel of the buildings' global light stands for the brightness.
    const auto brightness = [] { return engine::Shader::GetGlobalColor("_PL_Buildings_Light").r; };
    std::map<TimeOfDaySegments, float> seen;
    for (TimeOfDaySegments segment :
         {TimeOfDaySegments::Sunrise, TimeOfDaySegments::Day, TimeOfDaySegments::Sunset, TimeOfDaySegments::Night}) {
        lighting->SetTimeOfDayColorBySegmentAndPercent(segment, 0.5f);
        seen[segment] = brightness();
        game.Screenshot(Concat("fx-", segment));
    }
    // The margin of 0.05 asks for a visible difference, not a rounding one.
    EXPECT_LT(seen[TimeOfDaySegments::Night], seen[TimeOfDaySegments::Day] - 0.05f);

    // Night was the last segment set, so turning the setting off has to bring the light back to
    // exactly the value of midday.
    PlayerSettings::SetTimeOfDayEnabled(false);
    game.Step();
    EXPECT_EQ(brightness(), seen[TimeOfDaySegments::Day]);
}

TEST_F(Effects, BuildingsWearTheGroundOfThisWorldOnly) {
    game.Start();
    const Ref ground = engine::SceneObject::Find(TerrainBlendController::TERRAIN_MESH_NAME);
    // Holding the mesh itself allows its colours to be read after the ground object has been
    // destroyed.
    const Ref mesh = ground->GetComponent<engine::MeshFilter>()->SharedMesh();
    // Vertices with more red than green are counted as worn ground.
    const auto countWorn = [&] { return std::ranges::count_if(mesh->Colors(), [](Color32 c) { return c.r > c.g; }); };
    const auto worn = countWorn();
    Service::TerrainBlendController->ResetTerrainArea(game.Entity(BARRACKS));
    EXPECT_LT(countWorn(), worn);
    Service::TerrainBlendController->PaintTerrainPlacedArea(game.Entity(BARRACKS));
    // Painting must restore exactly what the reset took away, so the count returns to its old
    // value.
    EXPECT_EQ(countWorn(), worn);

    Service::TerrainBlendController->ResetTerrain();
    engine::DestroyImmediate(ground);
    // With the ground gone, the refresh finds no terrain of a new world. It must not paint the
    // buildings onto the mesh of the old one, which stays at 0 worn vertices.
    Service::TerrainBlendController->RefreshTerrainBlendingNewMap();
    EXPECT_EQ(countWorn(), 0);
}

}  // namespace
}  // namespace kelvos
