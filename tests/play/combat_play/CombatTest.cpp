#include "game/board/SmartEntity.h"
#include "game/board/TeamType.h"
#include "game/board/components/ShooterComponent.h"
#include "game/board/components/TransformComponent.h"
#include "game/combat/attack/AttackFSM.h"
#include "game/combat/troops/TroopController.h"
#include "game/combat/troops/TroopSpawnData.h"
#include "game/core/IEventObserver.h"
#include "game/staticdata/records/units/TroopTypeVO.h"
#include "play/views_play/ViewsFixture.h"

namespace kelvos {
namespace {

// Keeps the troops that the player put down, in order.
class DeployedTroops final : public Object, public virtual IEventObserver {
public:
    DeployedTroops() { Service::EventManager->RegisterObserver(this, {EventId::TroopDeployed}); }

    EatResponse OnEvent(EventId, const Cookie& cookie) override {
        Troops.emplace_back(cookie.As<SmartEntity>());
        return EatResponse::NotEaten;
    }

    std::vector<Ref<SmartEntity>> Troops;
};

// A battle against the first opponent, begun with a few riflemen beside its base.
class Combat : public Views {
protected:
    void SetUp() override {
        StartWithArmy();
        deployed = New<DeployedTroops>();
        Scout();
        Choose(RIFLEMAN);
        for (int i = 0; i < 3; ++i) {
            game.TapAt(LandingPoint());
        }
        ASSERT_EQ(deployed->Troops.size(), 3u);
    }

    Ref<DeployedTroops> deployed;
};

TEST_F(Combat, AStunEndsWhenItsTimeIsUp) {
    AttackFSM* fsm = deployed->Troops.front()->ShooterComp->AttackFSM;
    game.WaitUntil([&] { return fsm->IsAttacking(); }, "the first rifleman's attack", 60s);
    fsm->Stun(500);
    const TimeLockedState* stunned = fsm->CurrentTimeLockedState;
    game.Advance(0.3s);
    EXPECT_EQ(fsm->CurrentTimeLockedState, stunned);
    game.Advance(1s);
    EXPECT_NE(fsm->CurrentTimeLockedState, stunned);
}

TEST_F(Combat, AWideTroopForcedOntoTheLowestCornerStandsOnTheBoard) {
    TroopTypeVO* wide = RecordOf<TroopTypeVO>("empireSkimmer1");
    ASSERT_EQ(wide->SizeX() % 2, 0);
    SmartEntity* troop = Service::TroopController->SpawnTroop(wide, TeamType::Attacker, {-23, -23},
                                                             TroopSpawnMode::Unleashed, true, true);
    ASSERT_TRUE(troop);
    // Its transform holds the lower corner of its footprint.
    const TransformComponent& place = *troop->TransformComp;
    EXPECT_GE(place.X, -23);
    EXPECT_GE(place.Z, -23);
    game.Advance(5s);
}

}  // namespace
}  // namespace kelvos
