/*
 * Checks how pools of effects and meshes lend their objects, take them back and clean up. Effects
 * are built from prototype objects, and the callback given to a pool counts returns. Returning
 * runs in two timed stages, first stopping the emission and then handing the effect back, so tests
 * run frames to land between them.
 */
#include "game/views/fx/effects/EmitterPool.h"
#include "game/views/fx/effects/MeshPool.h"
#include "runtime/engine/animation/ParticleSystem.h"
#include "runtime/engine/scene/EngineObject.h"
#include "runtime/engine/scene/SceneObject.h"
#include "support/CoreFixture.h"
#include "support/TestBasics.h"

namespace kelvos {
namespace {

class Pools : public CoreFixture {
protected:
    // An effect with that many particle systems, all but the first switched off.
    static engine::ParticleSystem* MakeEffect(int emitters) {
        auto* root = New<engine::SceneObject>("Effect", engine::SceneObject::Placement::Prototype);
        for (int i = 0; i < emitters; ++i) {
            auto* part = New<engine::SceneObject>("Part", engine::SceneObject::Placement::Prototype);
            part->SetParent(root);
            part->AddComponent<engine::ParticleSystem>()->Loop = true;
            // The parts after the first are inactive, so a pool has to cope with systems that are
            // switched off.
            part->SetActive(i == 0);
        }
        return root->GetComponentInChildren<engine::ParticleSystem>();
    }

    EmitterPool* MakePool(int emitters) {
        // One particle system gives a SingleEmitterPool and two give a MultipleEmittersPool, as
        // the casts in the tests rely on.
        return EmitterPool::CreateEmitterPool(MakeEffect(emitters), Callback([this] { ++returns; }));
    }

    int returns = 0;
};

TEST_F(Pools, AnEmitterIsStoppedThenReturnedThenUsedAgain) {
    const Ref pool = Cast<SingleEmitterPool>(MakePool(1));
    const Ref emitter = pool->GetEmitter();
    // The two delays follow each other: emission ends between frames 20 and 40, and the return
    // comes between frames 40 and 70.
    pool->StopEmissionAndReturnToPool(emitter, 1.0f, 1.0f);
    RunFrames(20);
    EXPECT_TRUE(emitter->IsEmitting());
    RunFrames(20);
    EXPECT_FALSE(emitter->IsEmitting());
    EXPECT_EQ(returns, 0);
    RunFrames(30);
    EXPECT_EQ(returns, 1);
    EXPECT_FALSE(emitter->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(pool->GetEmitter(), emitter);
}

TEST_F(Pools, AnEarlyReturnCancelsTheScheduledOne) {
    const Ref pool = Cast<SingleEmitterPool>(MakePool(1));
    const Ref pending = pool->StopEmissionAndReturnToPool(pool->GetEmitter(), 1.0f, 1.0f);
    pool->ReturnNow(pending);
    RunFrames(90);
    // The scheduled return has been cancelled and this second request is ignored, so the count
    // stays at 1.
    pool->ReturnNow(pending);
    EXPECT_EQ(returns, 1);
    // Had the emitter gone back twice, the pool could lend the same one to two users.
    EXPECT_NE(pool->GetEmitter(), pool->GetEmitter());
}

TEST_F(Pools, DestroyingAPoolCompletesWhatIsPending) {
    const Ref pool = Cast<MultipleEmittersPool>(MakePool(2));
    const Ref root = pool->GetEmitterRoot();
    pool->StopEmissionAndReturnToPool(root, 1.0f, 1.0f);
    // Destroy finishes the pending return at once. The later frames show that the schedule does
    // not return it again.
    pool->Destroy();
    EXPECT_EQ(returns, 1);
    RunFrames(90);
    EXPECT_EQ(returns, 1);
    EXPECT_FALSE(engine::IsAlive(root));
}

TEST_F(Pools, MeshesAreMadeTenAtATime) {
    const Ref pool = New<MeshPool>(New<engine::SceneObject>("Shell", engine::SceneObject::Placement::Prototype));
    // Taken after the pool is made, and the first GetMesh still adds ten, so the pool creates
    // nothing until asked. The eleventh request makes the next ten.
    const size_t others = engine::SceneObject::Roots().size();
    for (size_t taken = 1; taken <= 11; ++taken) {
        EXPECT_TRUE(pool->GetMesh()->ActiveSelf());
        EXPECT_EQ(engine::SceneObject::Roots().size() - others, taken <= 10 ? 10u : 20u);
    }
    pool->Destroy();
    EXPECT_FALSE(pool->GetMesh());
}

}  // namespace
}  // namespace kelvos
