/*
 * Turns a projectile's sheet row into damage multipliers and, for a beam, into the figures that
 * describe its shape, then answers lookups on them. ReadBeam returns early and leaves the beam
 * values at their defaults unless both segment columns have entries.
 */
#include "game/staticdata/records/units/ProjectileTypeVO.h"

#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/staticdata/records/CellReaders.h"
#include "game/staticdata/sheets/Row.h"

namespace kelvos {

void ProjectileTypeVO::ReadRow(const Row& row) {
    SetDamageMultipliers(CellReaders::ReadArmorTable(row, 0, -1));
    ReadBeam(row);
}

void ProjectileTypeVO::ReadBeam(const Row& row) {
    IntList widths = row.TryGetIntArray("widthSegments");
    IntList lengths = row.TryGetIntArray("lengthSegments");
    if (widths.empty() || lengths.empty()) {
        return;
    }
    for (int32_t& percentage : lengths) {
        percentage = std::max(percentage, 0);
    }
    const auto hurts = [](int32_t percentage) { return percentage > 0; };
    const auto firstThatHurts = std::find_if(lengths.begin(), lengths.end(), hurts);
    const auto lastThatHurts = std::find_if(lengths.rbegin(), lengths.rend(), hurts);

    SetIsBeam(true);
    // For lengths 0, 0, 50, 100, 0 this gives 2 leading zeroes, a damage length of 4 (up to the
    // last cell that hurts), an emitter length of 5 and a life length of 20. If no cell hurts, the
    // first is the whole count and the second 0.
    SetBeamInitialZeroes(static_cast<int32_t>(firstThatHurts - lengths.begin()));
    SetBeamDamageLength(static_cast<int32_t>(lengths.rend() - lastThatHurts));
    SetBeamEmitterLength(CountOf(lengths));
    SetBeamLifeLength(CountOf(lengths) * BEAM_EXTEND_FACTOR);
    SetBeamWidthSegments(std::move(widths));
    // Moved last, because the counts above still read the list.
    SetBeamLengthSegments(std::move(lengths));

    const int32_t bulletLength = row.TryGetInt("projectileLength");
    // A length of 9 is logged and stored as 6; 1 becomes 2 without a warning.
    if (bulletLength > BEAM_MAX_BULLET_LENGTH) {
        Service::Logger->WarnFormat("Beam projectileLength too large ({0}) for {1} (max is {2})", bulletLength, Uid(),
                                    BEAM_MAX_BULLET_LENGTH);
    }
    SetBeamBulletLength(Clamp(bulletLength, BEAM_MIN_BULLET_LENGTH, BEAM_MAX_BULLET_LENGTH));
}

int32_t ProjectileTypeVO::GetSplashDamagePercent(int32_t distFromImpact) const {
    const IntList& percentages = SplashDamagePercentages();
    // With percentages 100, 50 a distance of 1 gives 50, while 2 and -1 give 0.
    return distFromImpact >= 0 && distFromImpact < CountOf(percentages) ? percentages[distFromImpact] : 0;
}

const std::string& ProjectileTypeVO::GetBulletAssetName(bool isOnGround) const {
    return isOnGround ? GroundBulletAssetName() : BulletAssetName();
}

}  // namespace kelvos
