#pragma once

#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/StrIntPair.h"

// What different kinds of record have in common, so that code can handle a troop, a turret or a
// starship without knowing which it is.

namespace kelvos {

class ProjectileTypeVO;

using StringList = std::vector<std::string>;
using IntList = std::vector<int32_t>;
// Clip names with their weights.
using SoundList = std::vector<StrIntPair>;
// Indexed by ToInt(armorType); a record's ArmorType is always a valid index.
using ArmorTable = std::array<int32_t, ARMOR_TYPE_COUNT>;
// How often each gun occurs in a gun sequence.
using GunCounts = OrderedMap<int32_t, int32_t>;

class IValueObject {
public:
    virtual ~IValueObject() = default;
    virtual const std::string& Uid() const = 0;
};

class IAssetVO {
public:
    virtual ~IAssetVO() = default;
    virtual const std::string& AssetName() const = 0;
};

class IHealthVO {
public:
    virtual ~IHealthVO() = default;
    virtual int32_t Health() const = 0;
};

class ISpeedVO {
public:
    virtual ~ISpeedVO() = default;
    virtual int32_t MaxSpeed() const = 0;
    virtual int32_t RotationSpeed() const = 0;
};

class IAudioVO {
public:
    virtual ~IAudioVO() = default;
    virtual const SoundList& AudioCharge() const = 0;
    virtual const SoundList& AudioAttack() const = 0;
    virtual const SoundList& AudioDeath() const = 0;
    virtual const SoundList& AudioPlacement() const = 0;
    virtual const SoundList& AudioMovement() const = 0;
    virtual const SoundList& AudioMovementAway() const = 0;
    virtual const SoundList& AudioImpact() const = 0;
    virtual const SoundList& AudioTrain() const = 0;
};

// The model that stands for a record in the user interface, and the camera that frames it.
class IGeometryVO {
public:
    virtual ~IGeometryVO() = default;
    virtual const Vec3& IconCameraPosition() const = 0;
    virtual const Vec3& IconLookatPosition() const = 0;
    virtual const Vec3& IconCloseupCameraPosition() const = 0;
    virtual const Vec3& IconCloseupLookatPosition() const = 0;
    virtual const std::string& IconBundleName() const = 0;
    virtual const std::string& IconAssetName() const = 0;
    virtual float IconRotationSpeed() const = 0;
};

// How the model stands on the screen that celebrates its unlock.
class IUnlockableVO {
public:
    virtual ~IUnlockableVO() = default;
    virtual const Vec3& IconUnlockScale() const = 0;
    virtual const Vec3& IconUnlockRotation() const = 0;
    virtual const Vec3& IconUnlockPosition() const = 0;
};

// One level of something. The costs and the time are those of reaching this level.
class IUpgradeableVO : public virtual IValueObject,
                       public virtual IAssetVO,
                       public virtual IGeometryVO,
                       public virtual IUnlockableVO {
public:
    virtual const std::string& UpgradeGroup() const = 0;
    virtual int32_t UpgradeCredits() const = 0;
    virtual int32_t UpgradeMaterials() const = 0;
    virtual int32_t UpgradeContraband() const = 0;
    virtual int32_t UpgradeTime() const = 0;
    virtual int32_t Lvl() const = 0;
    virtual bool Prestige() const = 0;
    virtual int32_t Order() const = 0;
    virtual int32_t Size() const = 0;
    virtual const std::string& BuildingRequirement() const = 0;
    virtual bool PlayerFacing() const = 0;
    virtual bool UnlockedByEvent() const = 0;
};

// Something that is trained and sent into battle. The costs are those of training one.
class IDeployableVO : public virtual IUpgradeableVO {
public:
    virtual FactionType Faction() const = 0;
    virtual int32_t Credits() const = 0;
    virtual int32_t Materials() const = 0;
    virtual int32_t Contraband() const = 0;
    virtual int32_t TrainingTime() const = 0;
    virtual const std::string& EventFeaturesString() const = 0;
    virtual const std::string& EventButtonAction() const = 0;
    virtual const std::string& EventButtonData() const = 0;
    virtual const std::string& EventButtonString() const = 0;
    virtual const std::string& UpgradeShardUid() const = 0;
    virtual int32_t UpgradeShardCount() const = 0;
};

class ITroopDeployableVO : public virtual IDeployableVO {
public:
    virtual TroopType Type() const = 0;
    virtual const std::string& TroopID() const = 0;
    virtual kelvos::ArmorType ArmorType() const = 0;
    virtual bool IsHealer() const = 0;
    virtual uint32_t SupportFollowDistance() const = 0;
    virtual int32_t SizeX() const = 0;
    virtual int32_t SizeY() const = 0;
    virtual const Vec3& BuffAssetOffset() const = 0;
    virtual const Vec3& BuffAssetBaseOffset() const = 0;
    virtual const StringList& SpawnApplyBuffs() const = 0;
    virtual bool AttackShieldBorder() const = 0;
    virtual uint32_t PathSearchWidth() const = 0;
    virtual bool IsFlying() const = 0;
    virtual uint32_t ShieldCooldown() const = 0;
    virtual int32_t RunSpeed() const = 0;
    virtual int32_t RunThreshold() const = 0;
    virtual uint32_t TargetInRangeModifier() const = 0;
};

// A weapon and the way it picks targets. Ranges are in cells, delays in simulation milliseconds.
class IShooterVO {
public:
    virtual ~IShooterVO() = default;
    // A target whose entry is 0 or less is never chosen.
    virtual const ArmorTable& Preference() const = 0;
    // The weights of preference and of nearness in a target's score.
    virtual int32_t PreferencePercentile() const = 0;
    virtual int32_t NearnessPercentile() const = 0;
    virtual uint32_t ViewRange() const = 0;
    virtual uint32_t MinAttackRange() const = 0;
    virtual uint32_t MaxAttackRange() const = 0;
    // Of one shot. DPS only serves path costs and screens.
    virtual int32_t Damage() const = 0;
    virtual int32_t DPS() const = 0;
    // Before the first shot, before each shot, after each shot, and between clips.
    virtual uint32_t WarmupDelay() const = 0;
    virtual uint32_t AnimationDelay() const = 0;
    virtual uint32_t ShotDelay() const = 0;
    virtual uint32_t CooldownDelay() const = 0;
    // Shots in one clip.
    virtual uint32_t ShotCount() const = 0;
    virtual ProjectileTypeVO* ProjectileType() const = 0;
    virtual const IntList& GunSequence() const = 0;
    virtual const GunCounts& Sequences() const = 0;
    virtual bool OverWalls() const = 0;
    virtual uint32_t RetargetingOffset() const = 0;
    virtual bool ClipRetargeting() const = 0;
    virtual bool NewTargetOnReload() const = 0;
    virtual bool StrictCooldown() const = 0;
    virtual kelvos::TroopRole TroopRole() const = 0;
    virtual bool CrushesWalls() const = 0;
    virtual bool IgnoresWalls() const = 0;
};

class ITroopShooterVO : public virtual IShooterVO {
public:
    // Keeps and follows its target and seeks no other.
    virtual bool TargetLocking() const = 0;
    virtual bool TargetSelf() const = 0;
};

class ITrackerVO {
public:
    virtual ~ITrackerVO() = default;
    // The part of the model that turns towards the target.
    virtual const std::string& TrackerName() const = 0;
};

// Something announced, live and closing in turn. Times are seconds since 1970.
class ITimedEventVO : public virtual IValueObject {
public:
    virtual int32_t StartTimestamp() const = 0;
    virtual int32_t EndTimestamp() const = 0;
    virtual int32_t GetUpcomingDurationSeconds() const = 0;
    virtual int32_t GetClosingDurationSeconds() const = 0;
    // The dates are the player's wall-clock time.
    virtual bool UseTimeZoneOffset() const = 0;
};

class ILimitedEditionItemVO {
public:
    virtual ~ILimitedEditionItemVO() = default;
    virtual int32_t StartTime() const = 0;
    virtual int32_t EndTime() const = 0;
    virtual const StringList& AudienceConditions() const = 0;
};

class IEpisodeTimeVO {
public:
    virtual ~IEpisodeTimeVO() = default;
    virtual const DateTime& StartTime() const = 0;
    virtual const DateTime& EndTime() const = 0;
    virtual int32_t Priority() const = 0;
};

class ITimestamped {
public:
    virtual ~ITimestamped() = default;
    virtual int32_t StartTime() const = 0;
};

// Up to two buttons, each with a label id, an action keyword and that action's argument.
class ICallToAction : public virtual IValueObject {
public:
    virtual const std::string& Btn1() const = 0;
    virtual const std::string& Btn1Action() const = 0;
    virtual const std::string& Btn1Data() const = 0;
    virtual const std::string& Btn2() const = 0;
    virtual const std::string& Btn2Action() const = 0;
    virtual const std::string& Btn2Data() const = 0;
};

}  // namespace kelvos
