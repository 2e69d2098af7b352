/*
 * Merges a unit's weapon with a skin's override. The constructor copies the target preferences and
 * merges them once, so later changes to either record don't reach them; the getters below ask both
 * records on each call. Both pointers must be non-null, as the constructor reads through them.
 */
#include "game/staticdata/records/units/SkinnedShooterFacade.h"

#include "game/staticdata/records/units/ProjectileTypeVO.h"
#include "game/staticdata/records/units/SkinTypeVO.h"

namespace kelvos {

SkinnedShooterFacade::SkinnedShooterFacade(IShooterVO* original, SkinOverrideTypeVO* skinned)
    : original(original),
      skinned(skinned),
      preference(original->Preference()),
      preferencePercentile(original->PreferencePercentile()),
      nearnessPercentile(original->NearnessPercentile()) {
    // Merged slot by slot: an override of 0 replaces a unit's 50, while -1 leaves the 50.
    for (size_t slot = 0; slot < preference.size(); ++slot) {
        if (skinned->Preference()[slot] >= 0) {
            preference[slot] = skinned->Preference()[slot];
        }
    }
    if (skinned->PreferencePercentile() >= 0) {
        preferencePercentile = skinned->PreferencePercentile();
        // Keeps the two percentiles adding up to 100: an override of 70 leaves 30 for nearness.
        nearnessPercentile = 100 - preferencePercentile;
    }
}

ProjectileTypeVO* SkinnedShooterFacade::ProjectileType() const {
    return skinned->ProjectileType() != nullptr ? skinned->ProjectileType() : original->ProjectileType();
}

const IntList& SkinnedShooterFacade::GunSequence() const {
    return skinned->GunSequence().empty() ? original->GunSequence() : skinned->GunSequence();
}

const GunCounts& SkinnedShooterFacade::Sequences() const {
    return skinned->Sequences().empty() ? original->Sequences() : skinned->Sequences();
}

TroopRole SkinnedShooterFacade::TroopRole() const {
    return skinned->TroopRole() != kelvos::TroopRole::None ? skinned->TroopRole() : original->TroopRole();
}

bool SkinnedShooterFacade::CrushesWalls() const {
    return skinned->CrushesWalls() || original->CrushesWalls();
}

// The record is held a second time under its troop type, because the base keeps it as an
// IShooterVO, which is not enough for the troop getters.
SkinnedTroopShooterFacade::SkinnedTroopShooterFacade(ITroopShooterVO* original, SkinOverrideTypeVO* skinned)
    : SkinnedShooterFacade(original, skinned), troop(original) {}

}  // namespace kelvos
