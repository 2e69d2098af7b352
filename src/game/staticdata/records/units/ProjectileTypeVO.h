#pragma once

#include "game/staticdata/records/RecordInterfaces.h"
#include "game/staticdata/records/StaticRecord.h"

namespace kelvos {

class Row;

// What a shot is: how it flies, whom it hurts how much, and what it looks like.
class ProjectileTypeVO final : public StaticRecord, public virtual IAssetVO {
public:
    using StaticRecord::StaticRecord;

    static constexpr int32_t BEAM_EXTEND_FACTOR = 4;
    static constexpr int32_t BEAM_MIN_BULLET_LENGTH = 2;
    static constexpr int32_t BEAM_MAX_BULLET_LENGTH = 6;

    // The percentage of a shot's damage that reaches each armour type; -1 where there is no column.
    KELVOS_VALUE(ArmorTable, DamageMultipliers);
    KELVOS_VALUE(StringList, ApplyBuffs, CommaListColumn("applyBuffs"));
    KELVOS_COLUMN(bool, IsDeflectable, "isDeflectable");
    KELVOS_COLUMN(bool, PassThroughShield, "passThroughShield");

    // The flight. The speed is in cells per second, the stages in simulation milliseconds.
    KELVOS_COLUMN(int32_t, MaxSpeed, "maxSpeed");
    KELVOS_COLUMN(bool, SeeksTarget, "seeksTarget");
    KELVOS_COLUMN(bool, Arcs, "arcs");
    KELVOS_COLUMN(int32_t, ArcHeight, "arcHeight");
    KELVOS_COLUMN(int32_t, ArcRange, "arcRange");
    KELVOS_COLUMN(uint32_t, Stage1Duration, "s1Time");
    KELVOS_COLUMN(uint32_t, StageTransitionDuration, "sTransition");
    KELVOS_COLUMN(uint32_t, Stage2Duration, "s2Time");
    // It then takes its three stages to arrive, whatever the distance.
    bool IsMultiStage() const { return Stage1Duration() != 0 && ArcRange() > 0 && ArcHeight() > 0; }

    // By distance from the impact in whole cells.
    KELVOS_COLUMN(IntList, SplashDamagePercentages, "splashDamagePercentages");
    KELVOS_VALUE(int32_t, SplashRadius, std::max(CountOf(SplashDamagePercentages()) - 1, 0));
    bool HasSplashDamage() const { return !SplashDamagePercentages().empty(); }
    int32_t GetSplashDamagePercent(int32_t distFromImpact) const;

    // Damage percentages across a beam and along it. All of these are empty or 0 unless it is a beam.
    KELVOS_VALUE(bool, IsBeam);
    KELVOS_VALUE(IntList, BeamWidthSegments);
    KELVOS_VALUE(IntList, BeamLengthSegments);
    KELVOS_VALUE(int32_t, BeamBulletLength);
    KELVOS_VALUE(int32_t, BeamDamageLength);
    KELVOS_VALUE(int32_t, BeamInitialZeroes);
    KELVOS_VALUE(int32_t, BeamLifeLength);
    KELVOS_VALUE(int32_t, BeamEmitterLength);
    // Only shown on screens.
    KELVOS_COLUMN(int32_t, BeamDamage, "beamDamage");

    KELVOS_COLUMN(std::string, BulletAssetName, "bullet");
    KELVOS_COLUMN(std::string, GroundBulletAssetName, "groundBullet");
    KELVOS_COLUMN(std::string, ChargeAssetName, "chargeAssetName");
    KELVOS_COLUMN(std::string, MuzzleFlashAssetName, "muzzleFlash");
    KELVOS_COLUMN(std::string, HitSparkAssetName, "hitSpark");
    KELVOS_COLUMN(float, MuzzleFlashFadeTime, "muzzleFlashFadeTime");
    KELVOS_COLUMN(float, SpinSpeed, "spinSpeed");
    KELVOS_COLUMN(bool, Directional, "directional");
    const std::string& AssetName() const override { return BulletAssetName(); }
    const std::string& GetBulletAssetName(bool isOnGround) const;

protected:
    void ReadRow(const Row& row) override;

private:
    void ReadBeam(const Row& row);
};

}  // namespace kelvos
