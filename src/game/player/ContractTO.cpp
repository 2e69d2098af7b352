/*
 * Reads one contract from JSON and writes its checksum line; uid, type and building go through
 * RequireString, while the other fields are read directly.
 */
#include "game/player/ContractTO.h"

#include "game/core/utils/StringUtils.h"
#include "game/player/ModelReading.h"
#include "game/staticdata/json/Json.h"

namespace kelvos {

void ContractTO::FromObject(const Json& obj) {
    Uid = RequireString(obj, "uid");
    EndTime = obj.At("endTime").ToUInt();
    const std::string typeName = StringUtils::ToLowerCaseUnderscoreSeperated(RequireString(obj, "contractType"));
    ContractType = StringUtils::ParseEnum<kelvos::ContractType>(typeName);
    BuildingKey = RequireString(obj, "buildingId");
    Tag = obj["tag"].AsString();
    PerkIds = obj["perkIds"].ToStrings();
}

void ContractTO::AddString(std::string& text) const {
    // Field order and separators are part of the checksum text; Tag and PerkIds stay out of it.
    text += Concat(Uid, "|", BuildingKey, "|", EndTime, "|", ContractType, "|\n");
}

}  // namespace kelvos
