/*
 * Sets up a fortress battle for the benchmarks: the constructor writes the army into the player's
 * data, starts the game, waits for the battle to be in play and then drops the troops. From there
 * the caller drives it with RunFrame(), and the two progress figures are read from the current
 * battle that the combat controller holds. Both passes over ARMY, the one that grants units and
 * the one that drops them, use the same rounding, so that as many are dropped as were granted.
 */
#include "FortressBattle.h"

#include "game/battle/BattleController.h"
#include "game/battle/BattleInitializationData.h"
#include "game/battle/CurrentBattle.h"
#include "game/board/SmartEntity.h"
#include "game/board/TeamType.h"
#include "game/combat/troops/TroopController.h"
#include "game/combat/troops/TroopSpawnData.h"
#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/startup/states/BattleStartState.h"
#include "game/startup/states/BattleStates.h"
#include "game/startup/states/GameStateMachine.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/units/TroopTypeVO.h"
#include "support/PlayerEdits.h"

namespace kelvos {
namespace {

// The army, by troops of each kind in every hundred.
struct ArmyPart {
    const char* uid;
    int32_t perHundred;
};
// The shares add up to 100. Each is rounded down on its own, so a small army comes out short: 10
// attackers give 4, 2, 1, 1 and no others, 8 in all.
constexpr ArmyPart ARMY[] = {{"empireRifleman2", 40}, {"empireRaider2", 20}, {"empireHeavy2", 15},
                             {"empireSapper2", 10},   {"empireMedic2", 5},   {"empireMarksman2", 5},
                             {"empireSkimmer2", 5}};

// Just inside the board's edges, where any troop may be dropped on this map.
constexpr int32_t NEAR_EDGE = 20;

// The nth of `count` places, dealt round the four edges in turn and spread along each.
IntPosition DropPlace(int32_t nth, int32_t count) {
    const int32_t perEdge = (count + 3) / 4;
    // Multiplied before dividing, to keep the spread even. With 100 troops an edge takes 25, and
    // the last of them stands at -20 + 24 * 40 / 25 = 18. Above 160 troops the steps are shorter
    // than a cell, so some places come up twice.
    const int32_t along = -NEAR_EDGE + (nth / 4) * (2 * NEAR_EDGE) / std::max(perEdge, 1);
    switch (nth % 4) {
        case 0:
            return {along, -NEAR_EDGE - 1};
        case 1:
            return {NEAR_EDGE, along};
        case 2:
            return {-along, NEAR_EDGE};
        default:
            return {-NEAR_EDGE - 1, -along};
    }
}

}  // namespace

FortressBattle::FortressBattle(int32_t attackers) {
    game.StartWith([&](nlohmann::json& player) {
        for (const ArmyPart& squad : ARMY) {
            PlayerEdits::SetUnits(player, "troop", squad.uid, squad.perHundred * attackers / 100);
        }
    });
    Ref data = BattleInitializationData::CreateFromBattleTypeVO("fortress");
    BattleStartState::GoToBattleStartState(
        data, Callback([] { Service::GameStateMachine->SetState(New<BattlePlayState>()); }));
    game.WaitForState<BattlePlayState>();

    // As a tap on a card and on the ground drops a troop, without the tap.
    BattleController& battle = *Service::CombatController;
    // Runs on across the kinds, so that each goes on round the edges where the last one stopped.
    int32_t dropped = 0;
    for (const ArmyPart& squad : ARMY) {
        TroopTypeVO* type = Service::StaticDataController->Get<TroopTypeVO>(squad.uid);
        for (int32_t i = 0; i < squad.perHundred * attackers / 100; ++i) {
            const IntPosition place = DropPlace(dropped, attackers);
            SmartEntity* troop =
                Service::TroopController->SpawnTroop(type, TeamType::Attacker, place, TroopSpawnMode::Unleashed, true);
            if (!troop) {
                throw std::runtime_error(Concat("The board refused ", squad.uid, " at ", place.x, ",", place.z));
            }
            battle.OnTroopDeployed(type->Uid(), TeamType::Attacker, place);
            Service::EventManager->SendEvent(EventId::TroopDeployed, troop);
            ++dropped;
        }
    }
}

FortressBattle::~FortressBattle() {
    game.Quit();
    Object::DestructAll();
}

void FortressBattle::RunFrame() {
    game.Step();
}

int32_t FortressBattle::DestroyedPercent() const {
    const CurrentBattle* battle = Service::CombatController->GetCurrentBattle();
    // The health left is rounded down, so the share destroyed is rounded up: 999 of 1000 left
    // counts as 1 percent. A base without health gives 0 instead of a division by zero.
    return battle->InitialHealth > 0 ? 100 - battle->CurrentHealth * 100 / battle->InitialHealth : 0;
}

int32_t FortressBattle::AttackersLost() const {
    int32_t lost = 0;
    for (const auto& [uid, count] : Service::CombatController->GetCurrentBattle()->AttackingUnitsKilled) {
        lost += count;
    }
    return lost;
}

}  // namespace kelvos
