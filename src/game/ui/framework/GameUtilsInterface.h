#pragma once

#include "game/staticdata/records/RecordEnums.h"
#include "game/ui/framework/controls/TabHelpers.h"

// The small conversions of general use that only the interface needs.
namespace kelvos::GameUtils {

TroopTab ConvertTroopRoleToTab(TroopRole role);
TroopTab ConvertTroopTypeToTab(TroopType type);
std::string GetTransmissionHoloId(FactionType faction, const std::string& planetUId);
std::string GetServerTransmissionMessageImage(FactionType faction, const std::string& planetUId);

}  // namespace kelvos::GameUtils
