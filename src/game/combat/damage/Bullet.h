#pragma once

#include "game/board/TeamType.h"
#include "game/board/grid/Point.h"
#include "game/combat/damage/HealthFragment.h"
#include "game/staticdata/records/RecordEnums.h"

namespace kelvos::engine {
class SceneObject;
}  // namespace kelvos::engine

namespace kelvos {

class BoardCell;
class Buff;
class IShooterVO;
class ProjectileTypeVO;
class SmartEntity;
struct Target;

// One entity's share of a beam: over the whole beam it takes the highest percentage that reached it.
struct BeamTarget {
    Ref<SmartEntity> Target;
    bool IsFirstHit = true;
    bool HitThisSegment = false;
    int32_t TotalHitCount = 0;
    // Still to be paid out in this segment.
    int32_t CurDamagePercent = 0;
    int32_t MaxDamagePercent = 0;

    void ApplyBeamDamage(int32_t percent);
    void OnBeamAdvance();
};

// Who fired a shot, with what, and from where it is seen to start.
struct ShotSource {
    HealthFragment Payload;
    TeamType Team = TeamType::Undefined;
    // Null for a special attack.
    SmartEntity* Attacker = nullptr;
    ProjectileTypeVO* ProjectileType = nullptr;
    FactionType Faction = FactionType::Invalid;
    std::vector<Ref<Buff>> AppliedBuffs;
    Vec3 WorldLocation{};
    engine::SceneObject* GunLocator = nullptr;
};

// A shot in flight. The simulation uses its cells and its travel time; the world positions are only
// shown. Views must not change a live bullet: they deflect a copy.
//
// A beam advances one cell per segment, and works in fine units of 1/1024 cell.
class Bullet final : public Object {
public:
    static constexpr float STARSHIP_TARGET_OFFSET = 1.0f;

    // Aimed at an entity or, for a beam, along the line to it.
    Bullet(const ShotSource& source, int32_t spawnBoardX, int32_t spawnBoardZ, const kelvos::Target& target);
    // Aimed at a cell.
    Bullet(const ShotSource& source, int32_t targetBoardX, int32_t targetBoardZ);
    Bullet(const Bullet&) = default;

    // A harmless copy that is only shown, bouncing away between the two points.
    Bullet* CreateDeflection(uint32_t travelTime, const Vec3& worldSpawn, const Vec3& worldTarget) const;

    void SetTravelTime(uint32_t milliseconds) { TravelTime = std::max(milliseconds, 1u); }
    bool IsSplash() const { return SplashVO != nullptr; }

    void AdvanceBeam() { InternalSetBeamSegment(beamSegment + 1); }
    // Nothing once the beam is over.
    std::optional<std::vector<BoardCell*>> GetBeamNearbyCells() const;
    int32_t GetBeamDamagePercent(int32_t x, int32_t z) const;
    void ApplyBeamDamagePercent(SmartEntity* entity, int32_t percent);
    bool IsBeamFirstHit(const SmartEntity* entity) const;

    HealthFragment HealthFrag;
    Ref<ProjectileTypeVO> ProjectileType;
    Ref<ProjectileTypeVO> SplashVO;
    uint32_t TravelTime = 1;

    Ref<SmartEntity> Owner;
    TeamType OwnerTeam;
    FactionType OwnerFaction;
    // The owner's weapon when it fired: the owner may be dead and gone before the impact.
    Ref<IShooterVO> OwnerShooterVO;
    std::vector<Ref<Buff>> AppliedBuffs;
    // The special attack whose dropped object rides on this bullet, if any.
    kelvos::Cookie Cookie;

    int32_t SpawnBoardX = 0;
    int32_t SpawnBoardZ = 0;
    Vec3 SpawnWorldLocation;
    Ref<engine::SceneObject> GunLocator;

    // During an impact: the entity being hit.
    Ref<SmartEntity> Target;
    int32_t TargetBoardX = 0;
    int32_t TargetBoardZ = 0;
    Vec3 TargetWorldLocation{};
    bool FlashTarget = false;
    bool IsDeflection = false;

    // In order of first hit.
    std::vector<BeamTarget> BeamTargets;
    bool AppliedBeamHitFXThisSegment = false;

private:
    explicit Bullet(const ShotSource& source);

    void SetupBeam();
    void InternalSetBeamSegment(int32_t segment);

    int32_t beamSegment = 0;
    Point beamOrigin;
    // Fine units per segment.
    Point beamDirection;
    Point beamHead;
    // In cells and in segments.
    int32_t beamRadius = 0;
    int32_t beamTrail = 0;
};

}  // namespace kelvos
