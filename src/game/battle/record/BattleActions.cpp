/*
 * Writes battle actions to JSON and reads them back. Each override first calls the IBattleAction
 * part for the id and time, then handles its own fields, and the placing actions share the cell
 * and team helpers of PlacementAction. The keys in a class's ToJson and FromObject must stay in
 * pairs, or written actions no longer read back.
 */
#include "game/battle/record/BattleActions.h"

#include "game/core/utils/StringUtils.h"
#include "game/staticdata/json/Json.h"
#include "game/staticdata/json/Serializer.h"

namespace kelvos {

void IBattleAction::ToJson(Serializer& serializer) const {
    serializer.AddString("actionId", ActionId());
    serializer.AddUInt("time", Time);
}

// `actionId` is not read here. The object's class already fixes it, so the caller has to choose
// the class before calling this.
void IBattleAction::FromObject(const Json& obj) {
    Time = obj.At("time").ToUInt();
}

void PlacementAction::WriteCell(Serializer& serializer) const {
    serializer.AddInt("boardX", BoardX);
    serializer.AddInt("boardZ", BoardZ);
}

void PlacementAction::ReadCell(const Json& obj) {
    BoardX = obj.At("boardX").ToInt();
    BoardZ = obj.At("boardZ").ToInt();
}

void PlacementAction::WriteCellAndTeam(Serializer& serializer) const {
    WriteCell(serializer);
    // The team is written as text and parsed back in ReadCellAndTeam, which makes the enum's names
    // part of the stored format.
    serializer.AddString("teamType", Concat(TeamType));
}

void PlacementAction::ReadCellAndTeam(const Json& obj) {
    ReadCell(obj);
    TeamType = StringUtils::ParseEnum<kelvos::TeamType>(obj.At("teamType").AsString());
}

void UnitPlacedAction::ToJson(Serializer& serializer) const {
    IBattleAction::ToJson(serializer);
    serializer.AddStringOrNull("troopId", TroopUid);
    WriteCellAndTeam(serializer);
}

void UnitPlacedAction::FromObject(const Json& obj) {
    IBattleAction::FromObject(obj);
    TroopUid = obj.At("troopId").AsString();
    ReadCellAndTeam(obj);
}

void SpecialAttackDeployedAction::ToJson(Serializer& serializer) const {
    IBattleAction::ToJson(serializer);
    serializer.AddStringOrNull("specialAttackId", SpecialAttackId);
    WriteCellAndTeam(serializer);
}

void SpecialAttackDeployedAction::FromObject(const Json& obj) {
    IBattleAction::FromObject(obj);
    SpecialAttackId = obj.At("specialAttackId").AsString();
    ReadCellAndTeam(obj);
}

void CreatureDeployedAction::ToJson(Serializer& serializer) const {
    IBattleAction::ToJson(serializer);
    serializer.AddStringOrNull("creatureId", CreatureId);
    // Playback needs both ids: this one finds the drop to call, the other the creature to link to
    // it.
    serializer.AddStringOrNull("specialAttackId", SpecialAttackId);
    WriteCellAndTeam(serializer);
}

void CreatureDeployedAction::FromObject(const Json& obj) {
    IBattleAction::FromObject(obj);
    CreatureId = obj.At("creatureId").AsString();
    SpecialAttackId = obj.At("specialAttackId").AsString();
    ReadCellAndTeam(obj);
}

void SquadTroopPlacedAction::ToJson(Serializer& serializer) const {
    IBattleAction::ToJson(serializer);
    WriteCell(serializer);
}

void SquadTroopPlacedAction::FromObject(const Json& obj) {
    IBattleAction::FromObject(obj);
    // The JSON holds no team, so reading leaves TeamType as it was, which is Undefined on a new
    // action.
    ReadCell(obj);
}

void HeroAbilityAction::ToJson(Serializer& serializer) const {
    IBattleAction::ToJson(serializer);
    serializer.AddStringOrNull("troopId", TroopUid);
}

void HeroAbilityAction::FromObject(const Json& obj) {
    IBattleAction::FromObject(obj);
    TroopUid = obj.At("troopId").AsString();
}

}  // namespace kelvos
