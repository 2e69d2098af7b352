/*
 * Splits short texts from the data into the members of small value types.
 */
#include "game/player/values/ValueHolders.h"

#include "game/core/Logger.h"
#include "game/core/Service.h"

namespace kelvos {

AudienceCondition::AudienceCondition(const std::string& source) {
    const std::vector<std::string> parts = Text::Split(source, ':');
    // Without a colon both members keep their "Invalid" defaults. Parts after the second are
    // ignored: "a:b:c" gives a and b.
    if (parts.size() < 2) {
        Service::Logger->WarnFormat("Could not define AudienceCondition from {0}", source);
        return;
    }
    ConditionType = parts[0];
    ConditionValue = parts[1];
}

DeployableInfoActionButtonTag::DeployableInfoActionButtonTag(std::string actionId, const std::string& data)
    : ActionId(std::move(actionId)) {
    if (!data.empty()) {
        DataList = Text::Split(data, ' ');
    }
}

}  // namespace kelvos
