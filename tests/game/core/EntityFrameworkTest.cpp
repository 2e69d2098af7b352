/*
 * Checks how components, node lists and system scheduling work together in a Game. Spawned
 * entities carry a HeavyBody, which puts them on the BodyNode list through its base type. The
 * tests then remove components or entities, or step the systems, and look at what the list or a
 * trace holds afterwards.
 */
#include "game/core/entities/Entity.h"
#include "game/core/entities/Game.h"
#include "game/core/entities/NodeList.h"
#include "game/core/entities/SystemBase.h"

namespace kelvos {
namespace {

struct Body : ComponentBase {};
struct HeavyBody : Body {};

struct BodyNode final : Node<BodyNode> {
    Link<Body> body;
    void LinkComponents(ComponentLinks& links) override { links(body); }
};

struct ScriptedSystem final : SimSystemBase {
    explicit ScriptedSystem(std::function<void(uint32_t)> script) : script(std::move(script)) {}
    void Update(uint32_t dt) override { script(dt); }

    std::function<void(uint32_t)> script;
};

class EntityFramework : public testing::Test {
protected:
    Entity* Spawn(uint32_t id) {
        Entity* entity = New<Entity>()->Add(New<HeavyBody>());
        entity->ID = id;
        game->AddEntity(entity);
        return entity;
    }

    // The ids that a loop reaches when it removes each entity that it stands on.
    std::string RemoveWhileWalking() {
        std::string reached;
        for (BodyNode* node : *game->GetNodeList<BodyNode>()) {
            reached += Concat(node->Entity->ID);
            game->RemoveEntity(node->Entity);
        }
        return reached;
    }

    Ref<Game> game = New<Game>();
};

TEST_F(EntityFramework, AComponentIsStoredUnderItsBasesAndRemovedOneTypeAtATime) {
    Entity* entity = Spawn(1);
    const Body* first = entity->Get<Body>();
    NodeList<BodyNode>* bodies = game->GetNodeList<BodyNode>();

    entity->Add(New<HeavyBody>());
    EXPECT_EQ(bodies->Head()->body, first) << "a replacement leaves nodes on the old component";
    // The entry under Body still stands, so the node stays until that one is removed too.
    entity->Remove<HeavyBody>();
    EXPECT_EQ(bodies->CalculateCount(), 1);
    entity->Remove<Body>();
    EXPECT_TRUE(bodies->Empty());
}

TEST_F(EntityFramework, ALoopSurvivesRemovalOnlyInsideAnUpdate) {
    for (const uint32_t id : {1, 2, 3}) {
        Spawn(id);
    }
    // Outside an update, removing entity 1 ends the loop, so 2 and 3 are still there for the
    // update below, which reaches them and 4.
    EXPECT_EQ(RemoveWhileWalking(), "1");

    Spawn(4);
    std::string reached;
    game->AddSimSystem(New<ScriptedSystem>([&](uint32_t) { reached = RemoveWhileWalking(); }), 0,
                       SystemSchedulingPatterns::ALL);
    game->UpdateSimSystems(33);
    EXPECT_EQ(reached, "234");
}

TEST_F(EntityFramework, SystemsRunByPriorityAndAlternatingOnesSkipOnlyTheFirstStep) {
    std::string trace;
    const auto add = [&](char name, int32_t priority, uint16_t pattern) {
        game->AddSimSystem(New<ScriptedSystem>([&trace, name](uint32_t dt) { trace += Concat(name, dt, " "); }),
                           priority, pattern);
    };
    add('m', 20, SystemSchedulingPatterns::MOVEMENT);
    add('t', 20, SystemSchedulingPatterns::TRACKING);
    add('b', 10, SystemSchedulingPatterns::BATTLE);

    for (int step = 0; step < 3; ++step) {
        game->UpdateSimSystems(33);
    }
    // b runs first for its lower priority number, and m goes before t because it was added first.
    // m sits out the first step and gets the time of both, 66, in the second.
    EXPECT_EQ(trace, "b33 t33 b33 m66 t33 b33 m33 t33 ");
}

TEST_F(EntityFramework, ARemovedEntityIsFreed) {
    const Weak<Entity> entity = Spawn(1);
    game->RemoveEntity(entity);
    // The weak reference is read after this call, which destroys objects that nothing holds any
    // longer.
    Object::CollectUnheld();
    EXPECT_FALSE(entity);
}

}  // namespace
}  // namespace kelvos
