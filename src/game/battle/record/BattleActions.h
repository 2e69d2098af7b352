/*
 * Models the player's moves as a small class tree that a battle record holds and a replay carries
 * out. IBattleAction has the time, PlacementAction adds a cell and a team, and UnitPlacedAction
 * adds the unit. The leaf classes name themselves through ActionId, while playback tells them
 * apart by class.
 */
#pragma once

#include "game/board/TeamType.h"
#include "game/core/math/IntPosition.h"
#include "game/staticdata/json/ISerializable.h"

namespace kelvos {

class Json;
class Serializer;

// Something the player did that the simulation cannot work out by itself, and the battle time at
// which it happened.
class IBattleAction : public Object, public virtual ISerializable {
public:
    // Goes into the JSON as `actionId`, so changing a leaf's text changes the stored format.
    virtual std::string_view ActionId() const = 0;
    void ToJson(Serializer& serializer) const override;
    void FromObject(const Json& obj) override;

    // Milliseconds since the battle began; playback uses it as a timer delay.
    uint32_t Time = 0;
};

// An action at a board cell, for one side.
class PlacementAction : public IBattleAction {
public:
    IntPosition BoardPosition() const { return {BoardX, BoardZ}; }

    int32_t BoardX = 0;
    int32_t BoardZ = 0;
    // The member hides the enum of the same name inside the class, hence the qualified type.
    // Playback refuses a unit whose team is Undefined.
    kelvos::TeamType TeamType = kelvos::TeamType::Undefined;

protected:
    // Kept apart from the team so that SquadTroopPlacedAction can store a cell alone.
    void WriteCell(Serializer& serializer) const;
    void ReadCell(const Json& obj);
    void WriteCellAndTeam(Serializer& serializer) const;
    void ReadCellAndTeam(const Json& obj);
};

// What placing a troop, a hero and a champion have in common.
class UnitPlacedAction : public PlacementAction {
public:
    void ToJson(Serializer& serializer) const override;
    void FromObject(const Json& obj) override;

    // Uid of a TroopTypeVO, for heroes and champions as well as troops.
    std::string TroopUid;
};

class TroopPlacedAction final : public UnitPlacedAction {
public:
    static constexpr const char* ACTION_ID = "TroopPlaced";
    std::string_view ActionId() const override { return ACTION_ID; }
};

class HeroDeployedAction final : public UnitPlacedAction {
public:
    static constexpr const char* ACTION_ID = "HeroDeployed";
    std::string_view ActionId() const override { return ACTION_ID; }
};

// Playback has no test for this class: a UnitPlacedAction that is neither troop nor hero is
// spawned as a champion.
class ChampionDeployedAction final : public UnitPlacedAction {
public:
    static constexpr const char* ACTION_ID = "ChampionDeployed";
    std::string_view ActionId() const override { return ACTION_ID; }
};

class SpecialAttackDeployedAction final : public PlacementAction {
public:
    static constexpr const char* ACTION_ID = "SpecialAttackDeployed";
    std::string_view ActionId() const override { return ACTION_ID; }
    void ToJson(Serializer& serializer) const override;
    void FromObject(const Json& obj) override;

    // Playback refuses a type linked to a creature here; such a drop has to come as a
    // CreatureDeployedAction.
    std::string SpecialAttackId;
};

class CreatureDeployedAction final : public PlacementAction {
public:
    static constexpr const char* ACTION_ID = "CreatureDeployed";
    std::string_view ActionId() const override { return ACTION_ID; }
    void ToJson(Serializer& serializer) const override;
    void FromObject(const Json& obj) override;

    // Uid of a TroopTypeVO, which playback sets as the LinkedUnit of the drop.
    std::string CreatureId;
    // The drop that carries the creature.
    std::string SpecialAttackId;
};

// Carries no team: squad troops are always the player's.
class SquadTroopPlacedAction final : public PlacementAction {
public:
    static constexpr const char* ACTION_ID = "SquadTroopPlaced";
    std::string_view ActionId() const override { return ACTION_ID; }
    void ToJson(Serializer& serializer) const override;
    void FromObject(const Json& obj) override;
};

// Needs no cell, because the ability is activated by the hero's uid.
class HeroAbilityAction final : public IBattleAction {
public:
    static constexpr const char* ACTION_ID = "HeroAbilityActivated";
    std::string_view ActionId() const override { return ACTION_ID; }
    void ToJson(Serializer& serializer) const override;
    void FromObject(const Json& obj) override;

    std::string TroopUid;
};

// Has no data beyond the time: playback cancels the battle when that time comes.
class BattleCanceledAction final : public IBattleAction {
public:
    static constexpr const char* ACTION_ID = "BattleCanceled";
    std::string_view ActionId() const override { return ACTION_ID; }
};

}  // namespace kelvos
