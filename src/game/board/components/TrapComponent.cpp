/*
 * Follows a trap's state and works out which add-ons its model shows. ResetAddons starts from the
 * trap type's own list and, for creature traps, replaces it with the list of the creature held in
 * that building. HasAddonsChanged compares the present type with the one used at the last reset.
 */
#include "game/board/components/TrapComponent.h"

#include "game/core/Service.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/inventory/CreatureTrapData.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/buildings/TrapTypeVO.h"
#include "game/staticdata/records/units/SummonRecords.h"
#include "game/staticdata/records/units/TroopTypeVO.h"

namespace kelvos {

TrapComponent::TrapComponent(TrapTypeVO* type, TrapState state, std::string buildingKey)
    : Type(type), state(state), buildingKey(std::move(buildingKey)) {
    // Needs Type and buildingKey, which the initialiser list has set by now.
    ResetAddons();
}

void TrapComponent::SetCurrentState(TrapState newState) {
    // Setting the current state again makes both states equal.
    PreviousState = std::exchange(state, newState);
}

void TrapComponent::ResetAddons() {
    addOnsType = Type;
    AddOns = Type->AddOns();
    if (Type->EventType() != TrapEventType::CreatureSpecialAttack) {
        return;
    }
    const CreatureTrapData* held = Service::CurrentPlayer->GetCreatureTrapForBuilding(buildingKey);
    const TroopTypeVO* creature =
        held ? Service::StaticDataController->GetOptional<TroopTypeVO>(held->ChampionUid) : nullptr;
    if (!creature) {
        return;
    }
    // The first record with a matching unit wins; without a match the trap type's own add-ons
    // stay.
    for (const CreatureTypeVO* looks : Service::StaticDataController->GetAll<CreatureTypeVO>()) {
        if (looks->UnitId() == creature->TroopID()) {
            AddOns = looks->AddOns();
            return;
        }
    }
}

bool TrapComponent::HasAddonsChanged() const {
    // After Type is replaced this stays true until ResetAddons runs, unless the list is empty or
    // the new type is a creature trap.
    return !AddOns.empty() && addOnsType != Type && Type->EventType() != TrapEventType::CreatureSpecialAttack;
}

}  // namespace kelvos
