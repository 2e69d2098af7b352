/*
 * Sets up shots and works out where a beam runs and how hard it hits. A beam is laid out once in
 * SetupBeam; after that, each AdvanceBeam moves its head one step along a fixed line. For each
 * segment, GetBeamNearbyCells offers candidate cells, GetBeamDamagePercent rates a single cell,
 * and ApplyBeamDamagePercent books the result for an entity in BeamTargets. The board geometry is
 * kept in integers.
 */
#include "game/combat/damage/Bullet.h"

#include "game/board/SmartEntity.h"
#include "game/board/components/ShooterComponent.h"
#include "game/board/components/SizeComponent.h"
#include "game/board/grid/Board.h"
#include "game/board/grid/BoardCell.h"
#include "game/board/grid/BoardController.h"
#include "game/combat/targeting/Target.h"
#include "game/core/Service.h"
#include "game/core/math/IntMath.h"
#include "game/economy/rules/Units.h"
#include "game/staticdata/records/RecordInterfaces.h"
#include "game/staticdata/records/units/ProjectileTypeVO.h"
#include "runtime/engine/scene/SceneObject.h"

namespace kelvos {

namespace {

constexpr int32_t FINE_CELL = IntMath::ACCURACY;

// The middle of the entity, or of the cell, in fine units. For an entity the cell is its centre cell
// already, so a large one's point lies off its middle; beams have always been aimed that way.
Point GetAccurateBoardLocation(const SmartEntity* entity, int32_t x, int32_t z) {
    // Without an entity, cell 5 gives 5 * 1024 + 512 = 5632. An entity 3 cells wide at cell 5
    // gives 5120 + 1536 = 6656.
    const SizeComponent* size = entity ? entity->SizeComp.Get() : nullptr;
    return {x * FINE_CELL + (size ? size->Width : 1) * FINE_CELL / 2,
            z * FINE_CELL + (size ? size->Depth : 1) * FINE_CELL / 2};
}

Point StepsAlong(Point origin, Point direction, int32_t steps) {
    return {origin.x + steps * direction.x, origin.z + steps * direction.z};
}

}  // namespace

// Only the rise above the highest percentage so far is added. Hits of 40, 70 and 50 in successive
// segments pay 40, 30 and 0, which is 70 in all. A hit that adds nothing is still counted as a
// hit.
void BeamTarget::ApplyBeamDamage(int32_t percent) {
    if (percent > MaxDamagePercent) {
        CurDamagePercent += percent - MaxDamagePercent;
        MaxDamagePercent = percent;
    }
    HitThisSegment = true;
    ++TotalHitCount;
}

// MaxDamagePercent must survive the segment, or each one would pay its full percentage again.
void BeamTarget::OnBeamAdvance() {
    IsFirstHit = false;
    HitThisSegment = false;
    CurDamagePercent = 0;
}

Bullet::Bullet(const ShotSource& source)
    : HealthFrag(source.Payload),
      ProjectileType(source.ProjectileType),
      Owner(source.Attacker),
      OwnerTeam(source.Team),
      OwnerFaction(source.Faction),
      AppliedBuffs(source.AppliedBuffs),
      SpawnWorldLocation(source.WorldLocation),
      GunLocator(source.GunLocator) {
    if (Owner && Owner->ShooterComp) {
        OwnerShooterVO = Owner->ShooterComp->ShooterVO;
    }
}

Bullet::Bullet(const ShotSource& source, int32_t spawnBoardX, int32_t spawnBoardZ, const kelvos::Target& target)
    : Bullet(source) {
    SpawnBoardX = spawnBoardX;
    SpawnBoardZ = spawnBoardZ;
    Target = target.TargetEntity;
    TargetBoardX = target.TargetBoardX;
    TargetBoardZ = target.TargetBoardZ;
    TargetWorldLocation = target.TargetWorldLocation;
    // This comes last because SetupBeam reads the spawn and target fields set above and then
    // overwrites them with the two ends of the beam.
    if (ProjectileType->IsBeam()) {
        SetupBeam();
    }
}

Bullet::Bullet(const ShotSource& source, int32_t targetBoardX, int32_t targetBoardZ) : Bullet(source) {
    TargetBoardX = targetBoardX;
    TargetBoardZ = targetBoardZ;
    TargetWorldLocation = Units::BoardToWorldVec({targetBoardX, targetBoardZ}) +
                          Vec3(STARSHIP_TARGET_OFFSET, 0.0f, STARSHIP_TARGET_OFFSET);
}

// The copy keeps the payload and the board cells; IsDeflection is what marks it as mere show. A
// travel time of 0 becomes 1.
Bullet* Bullet::CreateDeflection(uint32_t travelTime, const Vec3& worldSpawn, const Vec3& worldTarget) const {
    auto* deflection = New<Bullet>(*this);
    deflection->Target = nullptr;
    deflection->IsDeflection = true;
    deflection->SetTravelTime(travelTime);
    deflection->SpawnWorldLocation = worldSpawn;
    deflection->TargetWorldLocation = worldTarget;
    return deflection;
}

void Bullet::SetupBeam() {
    beamOrigin = GetAccurateBoardLocation(Owner, SpawnBoardX, SpawnBoardZ);
    const Point aim = GetAccurateBoardLocation(Target, TargetBoardX, TargetBoardZ);
    // FastDist's result carries an extra factor of FINE_CELL, which the division removes to leave
    // fine units.
    const int32_t distance = IntMath::FastDist(beamOrigin.x, beamOrigin.z, aim.x, aim.z) / FINE_CELL;
    // When both points coincide the beam runs along x, which also avoids a division by zero below.
    beamDirection = {FINE_CELL, 0};
    if (distance != 0) {
        // Scales the line to a length of one cell: an offset of (3072, 4096) at a distance of 5120
        // gives (614, 819).
        beamDirection = {(aim.x - beamOrigin.x) * FINE_CELL / distance, (aim.z - beamOrigin.z) * FINE_CELL / distance};
    }

    // A beam passes through its target and runs on to its full length.
    const Point end = StepsAlong(beamOrigin, beamDirection, ProjectileType->BeamLifeLength());
    // The target has served for aiming; from here on the beam finds what it hits by cells.
    Target = nullptr;
    SpawnBoardX = beamOrigin.x / FINE_CELL;
    SpawnBoardZ = beamOrigin.z / FINE_CELL;
    TargetBoardX = end.x / FINE_CELL;
    TargetBoardZ = end.z / FINE_CELL;
    // Converting first and dividing afterwards keeps the fraction of a cell that the integer
    // division above drops.
    TargetWorldLocation = Units::BoardToWorldVec({end.x, end.z}) / FINE_CELL;

    // Needed when there are no initial zeroes: the loop then does not run, and the head has to
    // stand at the origin.
    beamHead = beamOrigin;
    for (int32_t i = 0; i < ProjectileType->BeamInitialZeroes(); ++i) {
        AdvanceBeam();
    }
}

void Bullet::InternalSetBeamSegment(int32_t segment) {
    beamSegment = segment;
    AppliedBeamHitFXThisSegment = false;
    beamHead = StepsAlong(beamOrigin, beamDirection, segment);
    // The trail is 0 until the initial zeroes are passed, then grows by one per segment up to the
    // bullet length.
    beamTrail = Clamp(segment - ProjectileType->BeamInitialZeroes(), 0, ProjectileType->BeamBulletLength());

    // The square must cover the larger of half the width and half the trail. Five width entries
    // give 2: with a trail of 0 the radius is 3, with a trail of 6 it is (6 + 3) / 2 = 4.
    const int32_t halfWidth = CountOf(ProjectileType->BeamWidthSegments()) / 2;
    const int32_t halfLength = (beamTrail + 3) / 2;
    beamRadius = halfWidth < halfLength ? halfLength : halfWidth + 1;
}

std::optional<std::vector<BoardCell*>> Bullet::GetBeamNearbyCells() const {
    if (beamSegment >= ProjectileType->BeamDamageLength()) {
        return std::nullopt;
    }
    // The square is centred halfway along the trail, so a trail of 4 puts it two cells behind the
    // head. It is only a rough choice; GetBeamDamagePercent returns 0 for cells outside the beam.
    return Service::BoardController->Board->GetCellsInSquare(
        beamRadius, (beamHead.x - beamDirection.x * beamTrail / 2) / FINE_CELL,
        (beamHead.z - beamDirection.z * beamTrail / 2) / FINE_CELL);
}

int32_t Bullet::GetBeamDamagePercent(int32_t x, int32_t z) const {
    constexpr int32_t HALF_CELL = FINE_CELL / 2;
    const IntList& lengthSegments = ProjectileType->BeamLengthSegments();
    const IntList& widthSegments = ProjectileType->BeamWidthSegments();
    // The second test keeps the index into the length list within bounds if that list is shorter
    // than the damage length.
    if (beamSegment >= ProjectileType->BeamDamageLength() || beamSegment >= CountOf(lengthSegments)) {
        return 0;
    }

    // How far the cell lies ahead of the head, along the beam.
    const Point cell = GetAccurateBoardLocation(nullptr, x, z);
    const int32_t ahead =
        (beamDirection.x * (cell.x - beamHead.x) + beamDirection.z * (cell.z - beamHead.z)) / FINE_CELL;
    // The beam reaches from half a cell ahead of the head to half a cell behind the trail. With a
    // trail of 2, values from -2559 to 512 are inside. Leaving out the rear edge keeps the span at
    // exactly three cells.
    if (ahead > HALF_CELL || ahead <= -HALF_CELL - beamTrail * FINE_CELL) {
        return 0;
    }

    // How far it lies to the side, in half cells.
    const Point foot{beamHead.x + ahead * beamDirection.x / FINE_CELL,
                     beamHead.z + ahead * beamDirection.z / FINE_CELL};
    // The division removes both FastDist's factor and the fine units, rounding down: one cell to
    // the side gives index 2, and 700 fine units give 1.
    const int32_t aside = IntMath::FastDist(foot.x, foot.z, cell.x, cell.z) * 2 / (FINE_CELL * FINE_CELL);
    // The two percentages multiply: 80 for the segment and 50 for the side give 40.
    return aside < CountOf(widthSegments) ? lengthSegments[beamSegment] * widthSegments[aside] / 100 : 0;
}

// Keeps one entry per entity, so repeated hits, even from several cells in one segment, share a
// single maximum and do not add up.
void Bullet::ApplyBeamDamagePercent(SmartEntity* entity, int32_t percent) {
    const auto known = std::ranges::find_if(BeamTargets, [&](const BeamTarget& hit) { return hit.Target == entity; });
    BeamTarget& hit = known != BeamTargets.end() ? *known : BeamTargets.emplace_back();
    hit.Target = entity;
    hit.ApplyBeamDamage(percent);
}

// True from the entity's first hit until its entry is advanced; false for an entity the beam has
// not hit.
bool Bullet::IsBeamFirstHit(const SmartEntity* entity) const {
    return std::ranges::any_of(BeamTargets,
                               [&](const BeamTarget& hit) { return hit.Target == entity && hit.IsFirstHit; });
}

}  // namespace kelvos
