/*
 * Tests the story actions that remove, repair, replace and deploy buildings, and the bounds of the
 * default board area. The fixture starts a base with one extra turret and then adds story rows,
 * each made of a name, an action, its arguments parted by bars, and the name of the row to go on
 * to. Run starts at a named row and Ran tells whether a row was reached; the tests then read the
 * board, the event tallies and the log.
 */
#include "game/board/PostBattleRepairController.h"
#include "game/board/SmartEntity.h"
#include "game/board/components/BuildingComponent.h"
#include "game/board/components/HealthComponent.h"
#include "game/board/grid/Board.h"
#include "game/board/grid/BoardCell.h"
#include "game/board/grid/BoardController.h"
#include "game/core/EventId.h"
#include "game/player/Building.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/story/actions/BaseStoryActions.h"
#include "game/story/actions/GuidanceStoryActions.h"
#include "play/story_play/StoryPlayFixture.h"

namespace kelvos {
namespace {

class BaseStory : public StoryPlay {
protected:
    static constexpr const char* TURRET_UID = "empireRepeaterTurret1";

    // The turret that the test adds stands with its corner on (-14, -20).
    void StartWithTurret(const std::string& rows) {
        StartRich({TURRET_UID});
        AddStories(rows);
    }

    static SmartEntity* Find(const std::string& key) { return CircleBuildingStoryAction::FindBuilding(key); }
};

TEST_F(BaseStory, ARemovedBuildingFadesForASecondAndAnEmptyCellHoldsNothing) {
    StartWithTurret(
        "remove, RemoveBuilding, -14|-20, after\n"
        "empty, RemoveBuilding, -21|20, after\n"
        "off, RemoveBuilding, 40|40, after\n"
        "after, EndChain\n");
    // Makes sure that the cell exists and is empty, so that the row "empty" meets a cell without a
    // building, while "off" at 40, 40 meets no cell at all.
    ASSERT_TRUE(Service::BoardController->Board->GetCellAt(-21, 20)->GetEntities().empty());
    Ref<EventTally> removed = New<EventTally>(EventId::BuildingRemovedFromBoard);
    Ref<EventTally> killed = New<EventTally>(EventId::PostBuildingEntityKilled);
    Run("remove");
    EXPECT_EQ(removed->count, 1);
    // Halfway through the fade the removal has been announced, yet the turret can still be found
    // and the story waits. After 1.5 seconds in all it is gone, the killed event has been sent and
    // the story has moved on.
    game.Advance(0.5s);
    EXPECT_TRUE(Find(TURRET_UID));
    EXPECT_FALSE(Ran("after"));
    game.Advance(1s);
    EXPECT_FALSE(Find(TURRET_UID));
    EXPECT_EQ(killed->count, 1);
    EXPECT_EQ(killed->last.As<BuildingType>(), BuildingType::Turret);
    EXPECT_TRUE(Ran("after"));

    for (const char* first : {"empty", "off"}) {
        SCOPED_TRACE(first);
        // Ran("after") is already true from the first chain, so the growth of the history is
        // measured instead: two steps, the row itself and "after".
        const size_t before = Service::QuestController->StepsHistory().size();
        Run(first);
        EXPECT_EQ(Service::QuestController->StepsHistory().size(), before + 2);
    }
    EXPECT_EQ(game.Log().Take("finds no building to remove at -21, 20"), 1);
    EXPECT_EQ(game.Log().Take("is attempting to remove a building at 40, 40, but there is no cell."), 1);
    removed->Stop();
    killed->Stop();
}

TEST_F(BaseStory, BuildingsAreRepairedReplacedAndPutDown) {
    StartWithTurret(
        "repair, SetBuildingTypeRepairLevel, 50|Turret\n"
        "replace, ReplaceBuilding, EMPIREREPEATERTURRET1|empireRepeaterTurret2, nobody\n"
        "nobody, ReplaceBuilding, nobody|empireRepeaterTurret2, deploy\n"
        "deploy, DeployBuilding, empireRepeaterTurret1|-8|-20, bad\n"
        "bad, DeployBuilding, noSuchBuilding|1|1, after\n"
        "after, EndChain\n");
    Ref<SmartEntity> turret = Find(TURRET_UID);
    Run("repair");
    EXPECT_EQ(turret->HealthComp->Health, turret->HealthComp->MaxHealth / 2);
    EXPECT_TRUE(Service::PostBattleRepairController->IsEntityInRepair(turret));

    // One run passes through five rows. The key in capitals still finds the turret, and neither
    // the unknown building nor the unknown type stops the chain.
    Run("replace");
    EXPECT_EQ(game.Log().Take("names the building type noSuchBuilding"), 1);
    EXPECT_TRUE(Ran("after"));
    // The replacement keeps the key of the turret it replaced, although its type is now
    // empireRepeaterTurret2. The turret deployed at -8, -20 has that uid as its type, but is not
    // the one found here.
    const SmartEntity* replaced = Find(TURRET_UID);
    ASSERT_TRUE(replaced);
    EXPECT_EQ(replaced->BuildingComp->BuildingType->Uid(), "empireRepeaterTurret2");
    const BoardCell* deployed = Service::BoardController->Board->GetCellAt(-8, -20);
    ASSERT_FALSE(deployed->GetEntities().empty());
    EXPECT_EQ(deployed->GetEntities().front()->BuildingComp->BuildingType->Uid(), TURRET_UID);
}

TEST_F(BaseStory, TheDefaultAreaEndsBeforeTheBoardsEdge) {
    BoardArea area;
    // Both axes start at -21, which is inside, and the last cell inside is 20, which makes 42
    // cells a side.
    EXPECT_TRUE(area.Contains(-21, -21));
    EXPECT_TRUE(area.Contains(20, 20));
    EXPECT_FALSE(area.Contains(21, 0));
    EXPECT_FALSE(area.Contains(0, -22));
}

}  // namespace
}  // namespace kelvos
