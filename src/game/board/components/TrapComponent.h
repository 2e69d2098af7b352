#pragma once

#include "game/core/entities/Entity.h"
#include "game/player/values/ValueHolders.h"

namespace kelvos {

class TrapTypeVO;

// A building's saved storage value holds its trap's state between sessions, so the order is fixed.
KELVOS_ENUM(TrapState, Spent, Armed, Active, Destroyed, CreatureDestroyed);

// The trap inside a trap building.
class TrapComponent final : public ComponentBase {
public:
    TrapComponent(TrapTypeVO* type, TrapState state, std::string buildingKey);

    TrapState CurrentState() const { return state; }
    void SetCurrentState(TrapState newState);

    // Takes the record's add-on models or, for a creature trap, those of the creature it holds.
    void ResetAddons();
    bool HasAddonsChanged() const;

    Ref<TrapTypeVO> Type;
    std::vector<AddOnMapping> AddOns;
    TrapState PreviousState = TrapState::Spent;

private:
    TrapState state;
    std::string buildingKey;
    // The record that AddOns was taken for.
    Ref<TrapTypeVO> addOnsType;
};

}  // namespace kelvos
