#include "game/player/values/TrapEventData.h"

#include "game/core/Logger.h"
#include "game/core/Service.h"

namespace kelvos {
namespace {

std::string WithoutTrailingSpaces(const std::string& text) {
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

}  // namespace

ITrapEventData* SpecialAttackTrapEventData::Init(const std::string& rawData) {
    if (rawData.empty()) {
        Service::Logger->Error("All SpecialAttack Traps must list the uid of the special attack");
        return nullptr;
    }
    SpecialAttackName = WithoutTrailingSpaces(rawData);
    return this;
}

ITrapEventData* TurretTrapEventData::Init(const std::string& rawData) {
    if (rawData.empty()) {
        Service::Logger->Error("All Turret Traps must list the uid of the turret and the animator name");
        return nullptr;
    }
    const std::vector<std::string> parts = Text::Split(WithoutTrailingSpaces(rawData), ',');
    if (parts.size() < 2) {
        Service::Logger->ErrorFormat(
            "Turret Trap Data must have 2 comma-delimited values for turret type and turret animator game object.  "
            "({0})",
            rawData);
        return nullptr;
    }
    if (parts.size() > 2) {
        Service::Logger->ErrorFormat(
            "Turret Trap Data must have exactly 2 values, one for turret type and one for turret animator game object. "
            " ({0})",
            rawData);
        return nullptr;
    }
    TurretUid = parts[0];
    TurretAnimatorName = parts[1];
    return this;
}

}  // namespace kelvos
