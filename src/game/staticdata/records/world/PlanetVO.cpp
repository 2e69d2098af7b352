/*
 * Fills the planet values that need more than a plain column read, and works out the time of
 * sunrise.
 */
#include "game/staticdata/records/world/PlanetVO.h"

#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/staticdata/sheets/Row.h"

namespace kelvos {

void PlanetVO::ReadRow(const Row& row) {
    constexpr size_t COLOR_CHANNELS = 4;

    SetGalaxyPositionFromVec3(row.TryGetVector3("position"));

    const std::vector<float> highlight = row.TryGetFloatArray("perkBuildingHighlightColor");
    // Numbers after the fourth are ignored. With one to three the error is logged and the colour
    // stays white; an empty cell keeps white silently.
    if (highlight.size() >= COLOR_CHANNELS) {
        SetPlanetPerkShaderColor({highlight[0], highlight[1], highlight[2], highlight[3]});
    } else if (!highlight.empty()) {
        Service::Logger->ErrorFormat("The perkBuildingHighlightColor of {0} needs four numbers", Uid());
    }
}

void PlanetVO::SetGalaxyPositionFromVec3(Vec3 position) {
    SetAngle(position.x);
    SetRadius(position.y);
    SetHeightOffset(position.z);
}

int64_t PlanetVO::GetSunriseTimestamp(int64_t timeStamp) const {
    // With an offset of 6, a moment at 01:00 gives 06:00 that day, so the result can be later than
    // the moment passed in.
    return DateTime::FromUnixSeconds(timeStamp).Date().AddHours(SunriseMidnightOffset()).UnixSeconds();
}

}  // namespace kelvos
