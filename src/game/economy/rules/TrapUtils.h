#pragma once

#include "game/player/values/ValueHolders.h"
#include "game/staticdata/records/RecordEnums.h"

namespace kelvos {
class IState;
class ITrapEventData;
class SmartEntity;
class TrapCondition;
class TrapTypeVO;
}  // namespace kelvos

// Traps outside the battle simulation: their columns of static data, their radii and their re-arming.
namespace kelvos::TrapUtils {

// "radius(4) & intrudertype(Infantry)". These three log and skip what they cannot read.
std::vector<Ref<TrapCondition>> ParseConditions(const std::string& text);
// "parent:model parent:model".
std::vector<AddOnMapping> ParseAddons(const std::string& text);
ITrapEventData* ParseEventData(TrapEventType type, const std::string& rawData);

// In cells: where the trap goes off, and how far it strikes.
uint32_t GetTrapMaxRadius(TrapTypeVO* trapType);
uint32_t GetTrapAttackRadius(TrapTypeVO* trapType);

std::vector<SmartEntity*> GetAllTraps();
// Creature traps are never among them: a capture contract re-arms those.
std::vector<SmartEntity*> GetRearmableTraps();
void GetRearmAllTrapsCost(int32_t& credits, int32_t& materials, int32_t& contraband);

// A player who cannot pay is offered the missing currency.
void RearmAllTraps();
void RearmSingleTrap(SmartEntity* building);
bool RearmTrapForClient(SmartEntity* building);
void SendRearmTrapServerCommand(const std::vector<SmartEntity*>& buildings);
void RearmCreatureTrap(SmartEntity* building);

bool IsCurrentPlayerInDefensiveBattle(IState* gameState);

}  // namespace kelvos::TrapUtils
