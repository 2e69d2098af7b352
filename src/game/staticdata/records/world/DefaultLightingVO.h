/*
 * Keeps one set of lighting colours as text, each taken from its own sheet column through
 * HexColumn, beside a plain description. It holds data only and has no ReadRow of its own.
 */
#pragma once

#include "game/staticdata/records/StaticRecord.h"

namespace kelvos {

// The colours of a planet's lighting, each as six hexadecimal digits.
class DefaultLightingVO final : public StaticRecord {
public:
    using StaticRecord::StaticRecord;

    KELVOS_COLUMN(std::string, Description, "description");
    // Several member names differ from their columns: this one reads "buildingColorDark", and the
    // median colour reads "unitColor". The quoted names must match the sheet.
    KELVOS_VALUE(std::string, LightingColorDark, HexColumn("buildingColorDark"));
    KELVOS_VALUE(std::string, LightingColorLight, HexColumn("buildingColorLight"));
    KELVOS_VALUE(std::string, LightingColorMedian, HexColumn("unitColor"));
    KELVOS_VALUE(std::string, LightingColorShadow, HexColumn("shadowColor"));
    KELVOS_VALUE(std::string, LightingColorGround, HexColumn("groundColor"));
    KELVOS_VALUE(std::string, LightingColorGroundLight, HexColumn("groundColorLight"));
    KELVOS_VALUE(std::string, LightingColorGrid, HexColumn("gridColor"));
    KELVOS_VALUE(std::string, LightingColorBuildingGrid, HexColumn("buildingGridColor"));
    KELVOS_VALUE(std::string, LightingColorWallGrid, HexColumn("wallGridColor"));
};

}  // namespace kelvos
