/*
 * Holds all that one level of a ground unit needs in training, battle and on screen, so several
 * interfaces can be served by a single record. Most values come straight from their columns.
 * ReadRow then corrects Size and TargetInRangeModifier and fills in what needs other records or
 * parsing: preferences, projectiles, gun sequences and death animations. UniqueAbilityDescVO is
 * the exception, as a TroopUniqueAbilityDescVO sets it from outside when its own row is read. The
 * record is shared by all units of the level, so a skin changes the weapon through
 * SkinnedShooterFacade instead of writing here.
 */
#pragma once

#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/RecordInterfaces.h"
#include "game/staticdata/records/StaticRecord.h"

namespace kelvos {

class ProjectileTypeVO;
class Row;
// The description's .cpp includes this header, so a forward declaration here keeps the two headers
// independent.
class TroopUniqueAbilityDescVO;

// One level of a ground unit: a troop, a hero, a champion, a creature or a worker.
class TroopTypeVO final : public StaticRecord,
                          public virtual ITroopDeployableVO,
                          public virtual ITroopShooterVO,
                          public virtual IHealthVO,
                          public virtual ISpeedVO,
                          public virtual IAudioVO {
public:
    using StaticRecord::StaticRecord;

    // A troop that reaches less far than this fights hand to hand.
    static constexpr uint32_t MELEE_RANGE = 4;
    // The uid of a buff, and the animation that the unit dies with while it carries that buff.
    using DeathAnimation = std::pair<std::string, int32_t>;

    // What it is.
    KELVOS_COLUMN(std::string, TroopID, "unitID");
    // Groups the levels of one unit: they share the TroopID but have uids of their own.
    const std::string& UpgradeGroup() const override { return TroopID(); }
    KELVOS_COLUMN(int32_t, Lvl, "lvl");
    KELVOS_COLUMN(bool, Prestige, "prestige");
    KELVOS_COLUMN(TroopType, Type, "type");
    KELVOS_COLUMN(FactionType, Faction, "faction");
    // Qualified because the getter has the same name as its type and hides it inside the class;
    // the same goes for ArmorType and InfoUIType.
    KELVOS_COLUMN(kelvos::TroopRole, TroopRole, "role");
    KELVOS_COLUMN(kelvos::ArmorType, ArmorType, "armorType");
    // Follows from the role alone, whatever the sign of Damage or the kind of projectile.
    bool IsHealer() const override { return TroopRole() == kelvos::TroopRole::Healer; }
    KELVOS_COLUMN(int32_t, Order, "order");
    KELVOS_COLUMN(int32_t, Xp, "xp");
    KELVOS_COLUMN(int32_t, SizeX, "sizex");
    KELVOS_COLUMN(int32_t, SizeY, "sizey");
    KELVOS_COLUMN(bool, PlayerFacing, "playerFacing");
    KELVOS_COLUMN(bool, PreventDonation, "preventDonation");

    // Training and research. Size is the housing that one unit takes; times are in seconds.
    KELVOS_COLUMN(int32_t, Size, "size");
    KELVOS_COLUMN(int32_t, Credits, "credits");
    KELVOS_COLUMN(int32_t, Materials, "materials");
    KELVOS_COLUMN(int32_t, Contraband, "contraband");
    KELVOS_COLUMN(int32_t, TrainingTime, "trainingTime");
    KELVOS_COLUMN(int32_t, UpgradeCredits, "upgradeCredits");
    KELVOS_COLUMN(int32_t, UpgradeMaterials, "upgradeMaterials");
    KELVOS_COLUMN(int32_t, UpgradeContraband, "upgradeContraband");
    KELVOS_COLUMN(int32_t, UpgradeTime, "upgradeTime");
    KELVOS_COLUMN(int32_t, UpgradeShardCount, "upgradeShards");
    KELVOS_COLUMN(std::string, UpgradeShardUid, "upgradeShardUid");
    // Only the first entry of the requirements column is kept; further ones are ignored.
    KELVOS_VALUE(std::string, BuildingRequirement, FirstOfColumn("requirements"));
    KELVOS_COLUMN(bool, UnlockedByEvent, "unlockedByEvent");
    KELVOS_COLUMN(std::string, EventFeaturesString, "eventFeaturesString");
    KELVOS_COLUMN(std::string, EventButtonAction, "eventButtonAction");
    KELVOS_COLUMN(std::string, EventButtonData, "eventButtonData");
    KELVOS_COLUMN(std::string, EventButtonString, "eventButtonString");

    // Staying alive and moving. A step of one cell takes 20000 / speed milliseconds.
    KELVOS_COLUMN(int32_t, Health, "health");
    KELVOS_COLUMN(int32_t, ShieldHealth, "shieldHealth");
    KELVOS_COLUMN(uint32_t, ShieldCooldown, "shieldCooldown");
    // By the rule above, a speed of 100 takes 200 milliseconds for a cell and a speed of 200 takes
    // 100. A higher number is faster, and 0 has no step time.
    KELVOS_COLUMN(int32_t, MaxSpeed, "maxSpeed");
    KELVOS_COLUMN(int32_t, RunSpeed, "runSpeed");
    KELVOS_COLUMN(int32_t, RunThreshold, "runThreshold");
    // ReadRow logs an error if this is 0.
    KELVOS_COLUMN(int32_t, RotationSpeed, "newRotationSpeed");
    KELVOS_COLUMN(bool, IsFlying, "isFlying");
    KELVOS_COLUMN(bool, CrushesWalls, "crushesWalls");
    KELVOS_COLUMN(bool, IgnoresWalls, "ignoresWalls");
    KELVOS_COLUMN(uint32_t, PathSearchWidth, "pathSearchWidth");
    KELVOS_COLUMN(uint32_t, SupportFollowDistance, "supportFollowDistance");
    // At least 1 once the row is read: the default covers a missing value and ReadRow raises a 0.
    KELVOS_COLUMN(uint32_t, TargetInRangeModifier, "targetInRangeModifier", 1);

    // Choosing targets.
    KELVOS_VALUE(ArmorTable, Preference);
    // The number of armour types with a preference above 0. ReadRow counts it once, so code that
    // sets Preference later must set this too.
    KELVOS_VALUE(int32_t, TargetPreferenceCount);
    // The weight of the armour preference when choosing a target; the rest goes to nearness.
    KELVOS_COLUMN(int32_t, PreferencePercentile, "targetPreferenceStrength");
    // The complement to 100: a strength of 75 leaves 25. A strength outside 0 to 100 is not
    // clamped and would push this out of range as well.
    KELVOS_VALUE(int32_t, NearnessPercentile, 100 - PreferencePercentile());
    KELVOS_COLUMN(std::string, FavoriteTargetType, "favoriteTargetType");
    KELVOS_COLUMN(uint32_t, ViewRange, "viewRange");
    KELVOS_COLUMN(uint32_t, MinAttackRange, "minAttackRange");
    // Compared with MELEE_RANGE, a reach of 3 is hand to hand and a reach of 4 is not.
    KELVOS_COLUMN(uint32_t, MaxAttackRange, "maxAttackRange");
    KELVOS_COLUMN(uint32_t, RetargetingOffset, "retargetingOffset");
    KELVOS_COLUMN(bool, AttackShieldBorder, "attackShieldBorder");
    KELVOS_COLUMN(bool, OverWalls, "overWalls");
    KELVOS_COLUMN(bool, TargetLocking, "targetLocking");
    KELVOS_COLUMN(bool, TargetSelf, "targetSelf");
    KELVOS_COLUMN(bool, ClipRetargeting, "clipRetargeting");
    KELVOS_COLUMN(bool, NewTargetOnReload, "newTargetOnReload");

    // The weapon.
    KELVOS_VALUE(Ref<ProjectileTypeVO>, ProjectileType);
    KELVOS_COLUMN(int32_t, Damage, "damage");
    // Comes from its own column and is not derived from Damage, ShotCount and the delays, so the
    // sheet has to keep them in step.
    KELVOS_COLUMN(int32_t, DPS, "dps");
    // The column is "chargeTime", and CooldownDelay's is "reload"; keep these strings when
    // renaming a getter.
    KELVOS_COLUMN(uint32_t, WarmupDelay, "chargeTime");
    KELVOS_COLUMN(uint32_t, AnimationDelay, "animationDelay");
    KELVOS_COLUMN(uint32_t, ShotDelay, "shotDelay");
    KELVOS_COLUMN(uint32_t, CooldownDelay, "reload");
    KELVOS_COLUMN(uint32_t, ShotCount, "shotCount");
    KELVOS_COLUMN(bool, StrictCooldown, "strictCoolDown");
    // ReadGunSequence fills this and Sequences together in ReadRow. A skin may replace either one
    // through the facade if its own is not empty.
    KELVOS_VALUE(IntList, GunSequence);
    KELVOS_VALUE(GunCounts, Sequences);
    KELVOS_COLUMN(std::string, Ability, "ability");
    KELVOS_VALUE(StringList, SpawnApplyBuffs, CommaListColumn("spawnApplyBuffs"));
    // Null for a unit that fires nothing on death, unlike ProjectileType, which the row is
    // required to name.
    KELVOS_VALUE(Ref<ProjectileTypeVO>, DeathProjectileType);
    KELVOS_COLUMN(uint32_t, DeathProjectileDelay, "deathProjectileDelay");
    KELVOS_COLUMN(int32_t, DeathProjectileDistance, "deathProjectileDistance");
    // Without a value of its own, the death shot does the unit's normal Damage: with a Damage of
    // 80 and no cell, it is 80.
    KELVOS_COLUMN(int32_t, DeathProjectileDamage, "deathProjectileDamage", Damage());

    // Deploying by holding a press: the spread between units, and the interval in fifths of a second.
    KELVOS_COLUMN(uint32_t, AutoSpawnSpreadingScale, "autoSpawnSpreadingScale", 1);
    // A scale of 1 deploys a unit every 200 milliseconds and a scale of 3 every 600, so a higher
    // number is slower.
    KELVOS_COLUMN(uint32_t, AutoSpawnRateScale, "autoSpawnRateScale", 1);

    // Looks and sounds.
    KELVOS_COLUMN(std::string, AssetName, "assetName");
    KELVOS_COLUMN(std::string, BundleName, "bundleName");
    KELVOS_COLUMN(std::string, ShieldAssetName, "shieldAssetName");
    KELVOS_COLUMN(std::string, DecalAssetName, "decalAssetName");
    KELVOS_COLUMN(std::string, UIDecalAssetName, "uiDecalAssetName");
    KELVOS_COLUMN(std::string, DecalBundleName, "decalBundleName");
    // The cell is in hundredths: 150 gives a size of 1.5. There is no default, so a cell of 0
    // gives a size of 0.
    KELVOS_VALUE(float, DecalSize, static_cast<float>(ReadColumn<int32_t>("decalSize")) * 0.01f);
    KELVOS_COLUMN(std::string, DeployVfxUid, "deployVfx");
    KELVOS_COLUMN(std::string, SpawnEffectUid, "spawnEffectUid");
    KELVOS_COLUMN(std::string, HologramUid, "hologramUid");
    KELVOS_COLUMN(std::string, PlanetAttachmentId, "planetAttachmentId");
    KELVOS_COLUMN(float, FactoryScaleFactor, "factoryScaleFactor");
    KELVOS_COLUMN(float, FactoryRotation, "factoryRotation");
    KELVOS_COLUMN(float, TooltipHeightOffset, "tooltipHeightOffset");
    KELVOS_COLUMN(Vec3, BuffAssetOffset, "buffAssetOffset");
    KELVOS_COLUMN(Vec3, BuffAssetBaseOffset, "buffAssetBaseOffset");
    // Kept as a list in the order of the cell, so one buff may appear twice.
    KELVOS_VALUE(std::vector<DeathAnimation>, DeathAnimations);
    KELVOS_ICON_COLUMNS;
    // No column is named for this here, so it stays 0 unless its setter is called.
    KELVOS_VALUE(float, IconRotationSpeed);
    KELVOS_UNLOCK_COLUMNS;
    KELVOS_COLUMN(SoundList, AudioCharge, "audioCharge");
    KELVOS_COLUMN(SoundList, AudioAttack, "audioAttack");
    KELVOS_COLUMN(SoundList, AudioDeath, "audioDeath");
    KELVOS_COLUMN(SoundList, AudioPlacement, "audioPlacement");
    KELVOS_COLUMN(SoundList, AudioImpact, "audioImpact");
    KELVOS_COLUMN(SoundList, AudioTrain, "audioTrain");
    // Both movement sounds lack a column here and stay empty unless set; skins and strikes read
    // theirs from the sheet.
    KELVOS_VALUE(SoundList, AudioMovement);
    KELVOS_VALUE(SoundList, AudioMovementAway);

    // The info screen.
    KELVOS_COLUMN(kelvos::InfoUIType, InfoUIType, "infoUIType");
    KELVOS_COLUMN(std::string, InfoUI2Title, "customInfoUI2Title");
    KELVOS_COLUMN(int32_t, InfoUI2Value, "customInfoUI2Value");
    KELVOS_COLUMN(std::string, InfoUI2Unit, "customInfoUI2Unit");
    KELVOS_COLUMN(std::string, InfoUI3Title, "customInfoUI3Title");
    KELVOS_COLUMN(int32_t, InfoUI3Value, "customInfoUI3Value");
    KELVOS_COLUMN(std::string, InfoUI3Unit, "customInfoUI3Unit");
    // Null until a description row with this TroopID is read, and for good if there is none, so
    // check it before use.
    KELVOS_VALUE(Ref<TroopUniqueAbilityDescVO>, UniqueAbilityDescVO);

protected:
    void ReadRow(const Row& row) override;
};

}  // namespace kelvos
