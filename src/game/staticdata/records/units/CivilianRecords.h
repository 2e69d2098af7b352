/*
 * Holds the sheet data of civilians and transport ships. Civilians implement the asset, health,
 * speed and audio interfaces, so code written for those can take them, though several of their
 * fields have no column and keep a start value. Only civilians have a ReadRow here, which checks
 * the rotation speed; transports are filled from columns alone.
 */
#pragma once

#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/RecordInterfaces.h"
#include "game/staticdata/records/StaticRecord.h"

namespace kelvos {

class Row;

// A unit that walks about a base and never fights, such as a worker.
class CivilianTypeVO final : public StaticRecord,
                             public virtual IAssetVO,
                             public virtual IHealthVO,
                             public virtual ISpeedVO,
                             public virtual IAudioVO {
public:
    using StaticRecord::StaticRecord;

    KELVOS_COLUMN(std::string, AssetName, "assetName");
    KELVOS_COLUMN(std::string, BundleName, "bundleName");
    KELVOS_COLUMN(FactionType, Faction, "faction");
    KELVOS_COLUMN(int32_t, Credits, "credits");
    KELVOS_COLUMN(int32_t, Materials, "materials");
    KELVOS_COLUMN(int32_t, Contraband, "contraband");
    KELVOS_COLUMN(int32_t, Health, "health");
    // The prestige worker's speed is raised for as long as it collects.
    KELVOS_COLUMN(int32_t, MaxSpeed, "maxSpeed");
    // The column is newRotationSpeed, not the field's own name, and a zero makes ReadRow log an
    // error.
    KELVOS_COLUMN(int32_t, RotationSpeed, "newRotationSpeed");
    // No column feeds this or TrainingTime, so a sheet edit cannot change them.
    KELVOS_VALUE(int32_t, Acceleration);
    KELVOS_VALUE(int32_t, TrainingTime);
    KELVOS_COLUMN(int32_t, Xp, "xp");
    KELVOS_COLUMN(int32_t, Size, "size");
    KELVOS_COLUMN(int32_t, SizeX, "sizex");
    KELVOS_COLUMN(int32_t, SizeY, "sizey");
    // The cell is in milliseconds and the field in seconds: 1500 gives 1.5.
    KELVOS_VALUE(float, AnimationTimeSec, static_cast<float>(ReadColumn<int32_t>("animationCycleTimeMS")) / 1000.0f);
    KELVOS_COLUMN(SoundList, AudioCharge, "audioCharge");
    KELVOS_COLUMN(SoundList, AudioAttack, "audioAttack");
    KELVOS_COLUMN(SoundList, AudioDeath, "audioDeath");
    KELVOS_COLUMN(SoundList, AudioPlacement, "audioPlacement");
    // These four sound lists have no column either, so they keep their start value unless a setter
    // is called.
    KELVOS_VALUE(SoundList, AudioMovement);
    KELVOS_VALUE(SoundList, AudioMovementAway);
    KELVOS_VALUE(SoundList, AudioImpact);
    KELVOS_VALUE(SoundList, AudioTrain);

protected:
    void ReadRow(const Row& row) override;
};

// A ship that carries newly trained units across the base.
class TransportTypeVO final : public StaticRecord, public virtual IAssetVO {
public:
    using StaticRecord::StaticRecord;

    KELVOS_COLUMN(std::string, AssetName, "assetName");
    KELVOS_COLUMN(std::string, BundleName, "bundleName");
    KELVOS_COLUMN(FactionType, Faction, "faction");
    KELVOS_COLUMN(std::string, TransportID, "transportID");
    KELVOS_COLUMN(std::string, TransportName, "transportName");
    // Qualified because the accessor has the type's own name, which would otherwise hide it inside
    // the class.
    KELVOS_COLUMN(kelvos::TransportType, TransportType, "type");
    KELVOS_COLUMN(int32_t, Level, "lvl");
    KELVOS_COLUMN(int32_t, Capacity, "capacity");
    KELVOS_COLUMN(int32_t, MaxSpeed, "maxSpeed");
    KELVOS_COLUMN(int32_t, SizeX, "sizex");
    KELVOS_COLUMN(int32_t, SizeY, "sizey");
};

}  // namespace kelvos
