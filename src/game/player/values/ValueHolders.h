#pragma once

namespace kelvos {

// An extra model, and the part of the main model that it hangs on.
struct AddOnMapping {
    std::string Parent;
    std::string Model;
};

// One "type:value" condition on who gets to see a news item or an offer.
struct AudienceCondition {
    std::string ConditionType = "Invalid";
    std::string ConditionValue = "Invalid";

    explicit AudienceCondition(const std::string& source);
};

// What the action button of a unit's info screen does.
class DeployableInfoActionButtonTag final : public Object {
public:
    std::string ActionId;
    std::vector<std::string> DataList;

    DeployableInfoActionButtonTag(std::string actionId, const std::string& data);
};

// Whether a reward can be handed out, and if not the string id of the reason.
struct RewardabilityResult {
    bool CanAward = true;
    std::string Reason;
};

}  // namespace kelvos
