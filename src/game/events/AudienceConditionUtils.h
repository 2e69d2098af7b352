#pragma once

namespace kelvos {

struct AudienceCondition;

// Whether this client belongs to the audience of a news item or an offer.
namespace AudienceConditionUtils {

// This client plays as an Android device, whose products are those of type "a".
inline constexpr const char* CLIENT_PLATFORM = "android";

// The first condition of type "platform" holds; true when there is none.
bool IsPlatformValid(const std::vector<AudienceCondition>& conditions);
// Every condition holds for this client. One of a type that this client does not know does not hold.
bool IsValidForClient(const std::vector<AudienceCondition>& conditions);

}  // namespace AudienceConditionUtils

}  // namespace kelvos
