/*
 * Reports one finished starship to two objectives after different kinds of last battle, and
 * expects the same progress each time. A round marks the current battle, gives the player a new
 * objective group, rebuilds the manager's processors from it and sends the event. One objective
 * counts the room the starship takes, the other counts starships of one kind.
 */
#include "game/battle/BattleController.h"
#include "game/battle/CurrentBattle.h"
#include "game/core/EventManager.h"
#include "game/economy/contracts/Contract.h"
#include "game/economy/contracts/ContractEventData.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/progress/ObjectiveGroup.h"
#include "game/server/ServerAPI.h"
#include "game/staticdata/records/missions/ObjectiveRecords.h"
#include "game/story/ObjectiveController.h"
#include "play/screens_play/ScreensFixture.h"

namespace kelvos {
namespace {

// Starships are trained at home, so whatever battle came last, a replay among them, they count: goals met in
// battle leave some battles out, but the two that count starships have no battle to look at.
TEST_F(ScreensTest, StarshipsTrainedAtHomeCountWhateverBattleCameBefore) {
    struct LastBattle {
        const char* name;
        BattleType type;
        bool isReplay;
    };
    const LastBattle cases[] = {
        {"a replay", BattleType::Pvp, true},
        {"a mission's battle", BattleType::PveAttack, false},
        {"the first-time battle", BattleType::PveFue, false},
        {"a battle of the client's own", BattleType::ClientBattle, false},
        {"a mission's replay", BattleType::PveAttack, true},
    };
    StartRich();
    // The second row names empireBomber, while the contract below delivers empireBomber1, so the
    // match is not on the contract's full uid.
    PatchSheet<ObjectiveVO>("ObjTable", R"(uid,type,item,objString,crateRewardUid
trainStarships,TrainSpecialAttack,,s_Ok,crateObjective
trainBombers,TrainSpecialAttackID,empireBomber,s_Ok,crateObjective
)");
    for (const LastBattle& last : cases) {
        SCOPED_TRACE(last.name);
        CurrentBattle* battle = Service::CombatController->GetCurrentBattle();
        // The same battle object is marked anew in each round; no battle is fought.
        battle->Type = last.type;
        battle->IsReplay = last.isReplay;
        const auto now = static_cast<int32_t>(Service::ServerAPI->ServerTime());
        auto* group = New<ObjectiveGroup>("planet1");
        // The group started 10 seconds ago and its grace time is an hour off, so it is running
        // when the event comes. The targets of 10 stay out of reach of the 2 and the 1 that are
        // added.
        group->FromObject(Json::Parse(Concat(R"({"groupId":"series_1","startTime":)", now - 10, R"(,"graceTime":)",
                                             now + 3600, R"(,"endTime":)", now + 7200,
                                             R"(,"progress":[{"uid":"trainStarships","target":10},
                                                {"uid":"trainBombers","target":10}]})")));
        Service::CurrentPlayer->Objectives["planet1"] = group;
        ObjectiveManager* manager = Service::ObjectiveManager;
        // The order matters: the new group must be in place before the map is filled, and the
        // processors of the last round must go first, or they would still be there beside the two
        // expected.
        manager->ClearProcessorMap(false);
        manager->FillProcessorMap();
        ASSERT_EQ(manager->processorMap.size(), 2u);

        Service::EventManager->SendEvent(
            EventId::StarshipMobilized,
            New<ContractEventData>(New<Contract>("empireBomber1", DeliveryType::Starship, 20, 0.0),
                                   game.Entity("bld_1"), false));
        // A bomber takes 2 of the fleet's room.
        EXPECT_EQ(group->ProgressObjects[0]->Count, 2);
        // The same event adds 1 here, because this objective counts the bomber itself and not its
        // room.
        EXPECT_EQ(group->ProgressObjects[1]->Count, 1);
    }
}

}  // namespace
}  // namespace kelvos
