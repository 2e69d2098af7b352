#include "game/events/AudienceConditionUtils.h"

#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/Map.h"
#include "game/player/values/ValueHolders.h"

namespace kelvos {

namespace {

bool Holds(const AudienceCondition& condition) {
    const std::string& value = condition.ConditionValue;
    const CurrentPlayer& player = *Service::CurrentPlayer;
    if (condition.ConditionType == "platform") {
        return Text::ToLower(value) == AudienceConditionUtils::CLIENT_PLATFORM || Text::ToLower(value) == "all";
    }
    if (condition.ConditionType == "faction") {
        return Text::ToLower(value) == Text::ToLower(ToString(player.Faction()));
    }
    if (condition.ConditionType == "planet") {
        return value == player.PlanetId();
    }
    if (condition.ConditionType == "minHq") {
        return player.Map->FindHighestHqLevel() >= ParseInt(value).value_or(0);
    }
    if (condition.ConditionType == "maxHq") {
        return player.Map->FindHighestHqLevel() <= ParseInt(value).value_or(0);
    }
    Service::Logger->WarnFormat("Audience condition of unknown type {0} does not hold", condition.ConditionType);
    return false;
}

}  // namespace

bool AudienceConditionUtils::IsPlatformValid(const std::vector<AudienceCondition>& conditions) {
    const auto platform = std::ranges::find(conditions, std::string("platform"), &AudienceCondition::ConditionType);
    return platform == conditions.end() || Holds(*platform);
}

bool AudienceConditionUtils::IsValidForClient(const std::vector<AudienceCondition>& conditions) {
    return std::ranges::all_of(conditions, Holds);
}

}  // namespace kelvos
