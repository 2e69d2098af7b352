/*
 * Describes one planet: its place in the galaxy, its day cycle, its currency, and the art and
 * music that go with it. Most values come straight from sheet columns. ReadRow adds the position
 * and the perk colour, which must be split into numbers first, while the population is set from
 * outside at run time.
 */
#pragma once

#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/RecordInterfaces.h"
#include "game/staticdata/records/StaticRecord.h"

namespace kelvos {

class Row;

// A planet that a base can stand on.
class PlanetVO final : public StaticRecord, public virtual IAssetVO, public virtual IGeometryVO {
public:
    using StaticRecord::StaticRecord;

    KELVOS_COLUMN(bool, PlayerFacing, "playerFacing");
    KELVOS_COLUMN(int32_t, Order, "order");
    // Ends the names of the planet's own assets and strings.
    KELVOS_COLUMN(std::string, Abbreviation, "abbreviation");
    KELVOS_COLUMN(std::string, PlanetBIName, "planetBIName");
    KELVOS_COLUMN(std::string, IntroStoryAction, "introStoryAction");
    KELVOS_COLUMN(std::string, PlanetLootUid, "planetLootUid");
    // The type is written with its namespace because the member has the same name and would
    // otherwise hide it inside the class.
    KELVOS_COLUMN(kelvos::CurrencyType, CurrencyType, "currencyType");
    KELVOS_COLUMN(int32_t, CurrencyAmount, "currencyAmount");
    // Written by the galaxy whenever the server's statistics arrive.
    KELVOS_VALUE(int32_t, Population);

    // Its place in the galaxy; the angle is in degrees.
    KELVOS_VALUE(float, Angle);
    // The second number of the "position" column.
    KELVOS_VALUE(float, Radius);
    // The third number of the "position" column.
    KELVOS_VALUE(float, HeightOffset);
    // Packs cylindrical coordinates, not a Cartesian point: x is the angle, y the radius and z the
    // height offset. Distances or sums of two such vectors are therefore not distances or sums in
    // space.
    Vec3 GetGalaxyPositionAsVec3() const { return {Angle(), Radius(), HeightOffset()}; }
    // The inverse of GetGalaxyPositionAsVec3, with the same order of parts; change both together.
    // ReadRow uses it to store the "position" column.
    void SetGalaxyPositionFromVec3(Vec3 position);

    // The day cycle. The four durations are fractions of one cycle; the offset is in hours.
    KELVOS_COLUMN(float, SunriseDuration, "sunriseDuration");
    KELVOS_COLUMN(float, MidDayDuration, "midDayDuration");
    KELVOS_COLUMN(float, SunsetDuration, "sunsetDuration");
    KELVOS_COLUMN(float, NightDuration, "nightDuration");
    // Sets the length of a cycle, and so the real length of the four phases: at 4 cycles a day, a
    // cycle lasts 6 hours and a duration of 0.25 lasts 1.5 hours.
    KELVOS_COLUMN(float, CyclesPerDay, "cyclesPerDay");
    // Counted from midnight, and added to the start of the day by GetSunriseTimestamp.
    KELVOS_COLUMN(float, SunriseMidnightOffset, "sunriseMidnightOffset");
    // The first sunrise of the day that holds this moment, in seconds since 1970.
    int64_t GetSunriseTimestamp(int64_t timeStamp) const;

    KELVOS_COLUMN(std::string, AssetName, "assetName");
    KELVOS_COLUMN(std::string, BundleName, "bundleName");
    KELVOS_COLUMN(std::string, PlanetaryLighting, "planetaryLighting");
    KELVOS_COLUMN(std::string, PlanetaryFX, "planetaryFX");
    // Read from a column whose name ends in "Bundle", unlike the member.
    KELVOS_COLUMN(std::string, TimeOfDayAsset, "timeOfDayAssetBundle");
    KELVOS_COLUMN(std::string, ReflectionAssetNameRovuz, "reflectionAssetNameRovuz");
    KELVOS_COLUMN(std::string, ReflectionAssetNameEmpire, "reflectionAssetNameEmpire");
    KELVOS_COLUMN(std::string, ReflectionAssetBundle, "reflectionAssetBundle");
    KELVOS_COLUMN(float, ReflectionIntensityRovuz, "reflectionIntensityRovuz");
    KELVOS_COLUMN(float, ReflectionIntensityEmpire, "reflectionIntensityEmpire");
    // Stays white unless "perkBuildingHighlightColor" holds at least four numbers, which ReadRow
    // checks.
    KELVOS_VALUE(Color, PlanetPerkShaderColor, Color::White());
    KELVOS_COLUMN(std::string, WarBoardAssetName, "warBoardAssetName");
    KELVOS_COLUMN(std::string, WarBoardBundleName, "warBoardBundleName");
    KELVOS_COLUMN(std::string, WarBoardLightingAsset, "warBoardLightingAssetBundle");
    KELVOS_COLUMN(std::string, AmbientMusic, "ambientMusic");
    KELVOS_COLUMN(std::string, RovuzMusic, "rovuzMusic");
    KELVOS_COLUMN(std::string, EmpireMusic, "empireMusic");
    KELVOS_COLUMN(std::string, BattleMusic, "battleMusic");

    KELVOS_COLUMN(std::string, GalaxyAssetName, "galaxyAssetName");
    KELVOS_COLUMN(std::string, GalaxyBundleName, "galaxyBundleName");
    // The loading screen members read columns that begin with "loader", and the text comes from
    // "loaderDisplayName".
    KELVOS_COLUMN(std::string, LoadingScreenAssetName, "loaderAssetName");
    KELVOS_COLUMN(std::string, LoadingScreenBundleName, "loaderBundleName");
    KELVOS_COLUMN(std::string, LoadingScreenText, "loaderDisplayName");
    KELVOS_COLUMN(std::string, FooterTexture, "footerTexture");
    KELVOS_COLUMN(std::string, FooterConflictTexture, "footerConflictTexture");
    KELVOS_COLUMN(std::string, LeaderboardAssetBundle, "leaderboardAssetBundle");
    KELVOS_COLUMN(std::string, LeaderboardTileTexture, "leaderboardTileTexture");
    KELVOS_COLUMN(std::string, LeaderboardButtonTexture, "leaderboardButtonTexture");
    KELVOS_COLUMN(std::string, MedalIconName, "medalIconName");
    KELVOS_COLUMN(std::string, IconAssetName, "iconAssetName");
    KELVOS_COLUMN(std::string, IconBundleName, "iconBundleName");
    KELVOS_ICON_CAMERA_COLUMNS;
    // A plain value with no column; ReadRow does not set it either.
    KELVOS_VALUE(float, IconRotationSpeed);

protected:
    // Sets the galaxy position and the perk shader colour.
    void ReadRow(const Row& row) override;
};

}  // namespace kelvos
