/*
 * Completes a troop after its plain columns are available: it corrects values that the rest of the
 * game can't use, resolves projectiles, and derives the preference count and death animations. Bad
 * data is logged or passed over here and doesn't stop the read.
 */
#include "game/staticdata/records/units/TroopTypeVO.h"

#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/staticdata/cells/PlainCells.h"
#include "game/staticdata/records/CellReaders.h"
#include "game/staticdata/records/units/ProjectileTypeVO.h"
#include "game/staticdata/sheets/Row.h"

namespace kelvos {

namespace {

// Pairs of "buff:number" between commas; anything else is passed over.
std::vector<TroopTypeVO::DeathAnimation> ParseDeathAnimations(const StringList& entries) {
    std::vector<TroopTypeVO::DeathAnimation> animations;
    for (const std::string& entry : entries) {
        const StringList pieces = Text::Split(entry, ':');
        // "burn:3" gives the pair burn and 3; "burn", "burn:x" and "a:burn:3" are dropped, the
        // last because it splits into three pieces.
        const std::optional<int32_t> number = pieces.size() == 2 ? ParseInt(pieces[1]) : std::nullopt;
        if (number) {
            animations.emplace_back(pieces[0], *number);
        }
    }
    return animations;
}

}  // namespace

void TroopTypeVO::ReadRow(const Row& row) {
    // The column's default of 1 doesn't cover a 0 written in the sheet, so that is raised here.
    if (TargetInRangeModifier() == 0) {
        SetTargetInRangeModifier(1);
    }
    // Changes Size only where the troop's type demands another one, and logs the row.
    if (const int32_t size = CellReaders::TroopSizeOf(Type(), Size()); size != Size()) {
        Service::Logger->Warn(Uid() + " must have size 1.  Please fix CMS.");
        SetSize(size);
    }

    SetPreference(CellReaders::ReadArmorTable(row, 0, 0, CellReaders::Spelling::Vechicle));
    // Must follow SetPreference, as it counts the slots above 0: 0, 50, 0, 100 gives 2.
    SetTargetPreferenceCount(
        static_cast<int32_t>(std::ranges::count_if(Preference(), [](int32_t preference) { return preference > 0; })));

    SetProjectileType(CellReaders::ReadRequired<ProjectileTypeVO>(row, "projectileType"));
    // Comes after SetProjectileType, because the check is handed this record and not the
    // projectile.
    CellReaders::CheckBeamReach(*this, "Troop", Uid());
    SetDeathProjectileType(CellReaders::ReadOptional<ProjectileTypeVO>(row, "deathProjectile"));
    SetDeathAnimations(ParseDeathAnimations(CommaListColumn("deathAnimation")));
    CellReaders::ReadGunSequence(row, *this);

    // Only logged: the speed stays 0 and the troop is still loaded.
    if (RotationSpeed() == 0) {
        Service::Logger->ErrorFormat("Missing rotation speed for troopTypeVO {0}", Uid());
    }
}

}  // namespace kelvos
