#include "game/board/EntityController.h"
#include "game/board/EntityFactory.h"
#include "game/board/Nodes.h"
#include "game/board/SmartEntity.h"
#include "game/core/Service.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "play/world_play/WorldFixture.h"

namespace kelvos {

namespace {

class BoardNodes : public BaseViews {
protected:
    // A building of the game whose model is never asked for.
    SmartEntity* AddWithoutModel(const std::string& uid) {
        SmartEntity* building =
            Service::EntityFactory->CreateBuildingEntity(RecordOf<BuildingTypeVO>(uid), false, false, false);
        Service::EntityController->AddEntity(building);
        return building;
    }

    template <class Node>
    static SmartEntity* LastOf() {
        const std::vector<SmartEntity*> entities = EntitiesOf(Service::EntityController->GetNodeList<Node>());
        return entities.empty() ? nullptr : entities.back();
    }
};

// Their order decides which turret fires first and which trap springs first, so a model that arrives
// late, or never, must not change it.
TEST_F(BoardNodes, DefencesAreListedInTheOrderTheyJoinWithOrWithoutAModel) {
    game.Start();
    SmartEntity* turret = AddWithoutModel("empireRepeaterTurret1");
    SmartEntity* trap = AddWithoutModel("empireStrikeTrap1");
    SmartEntity* shield = AddWithoutModel("empireShieldGenerator1");
    SmartEntity* storage = AddWithoutModel("empireCreditStorage1");
    EXPECT_EQ(LastOf<TurretNode>(), turret);
    EXPECT_EQ(LastOf<TrapNode>(), trap);
    EXPECT_EQ(LastOf<ShieldGeneratorNode>(), shield);
    EXPECT_EQ(LastOf<LootNode>(), storage);
    EXPECT_FALSE(turret->SceneObjectViewComp);
}

}  // namespace

}  // namespace kelvos
