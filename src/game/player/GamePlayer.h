/*
 * Holds the state shared by player kinds: references to the sub-models, battle counts, and the
 * name, ratings and faction behind setters. Subclasses can override the setters to react to a
 * change, so code that changes these values has to go through them.
 */
#pragma once

#include "game/staticdata/records/RecordEnums.h"

namespace kelvos {

class Inventory;
class Map;
class Squad;
class UnlockedLevelData;

// What the signed-in player and a visited neighbour have in common.
class GamePlayer : public Object {
public:
    // The member has the same name as its type and hides it inside the class, hence the namespace
    // in front of the type. Map and Squad need it for the same reason.
    Ref<kelvos::Inventory> Inventory;
    Ref<kelvos::Map> Map;
    Ref<UnlockedLevelData> UnlockedLevels;
    Ref<kelvos::Squad> Squad;
    bool IsContrabandUnlocked = false;
    int32_t AttacksWon = 0;
    int32_t DefensesWon = 0;

    const std::string& PlayerName() const { return playerName; }
    int32_t AttackRating() const { return attackRating; }
    int32_t DefenseRating() const { return defenseRating; }
    FactionType Faction() const { return faction; }
    virtual void SetPlayerName(const std::string& name) { playerName = name; }
    virtual void SetAttackRating(int32_t rating) { attackRating = rating; }
    virtual void SetDefenseRating(int32_t rating) { defenseRating = rating; }
    virtual void SetFaction(FactionType value) { faction = value; }

    int32_t PlayerMedals() const;
    int32_t CurrentXPAmount() const;
    int32_t CurrentCreditsAmount() const;
    int32_t MaxCreditsAmount() const;
    int32_t CurrentMaterialsAmount() const;
    int32_t MaxMaterialsAmount() const;
    int32_t CurrentContrabandAmount() const;
    int32_t MaxContrabandAmount() const;
    int32_t CurrentReputationAmount() const;
    int32_t MaxReputationAmount() const;

private:
    std::string playerName;
    int32_t attackRating = 0;
    int32_t defenseRating = 0;
    FactionType faction = FactionType::Invalid;
};

}  // namespace kelvos
