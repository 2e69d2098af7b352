#pragma once

namespace kelvos {

struct AudienceCondition;

// Whether this client and its player belong to the audience that static data aims a news item or an offer at.
namespace AudienceConditionUtils {

// The code of this client's platform among the codes of a "platform" condition.
inline constexpr const char* CLIENT_PLATFORM_CODE = "a";

// Every condition holds, tried in order until one fails; an empty list holds.
bool IsValidForClient(const std::vector<AudienceCondition>& audienceConditions);
bool EvaluateAudienceCondition(const AudienceCondition& ac);
// The first condition of type "platform" holds; true when there is none.
bool IsPlatformValid(const std::vector<AudienceCondition>& audienceConditions);

}  // namespace AudienceConditionUtils

}  // namespace kelvos
