#pragma once

namespace kelvos {

class AbstractCondition;
class ConditionVO;
class IConditionParent;

namespace ConditionFactory {

// Builds, but does not start, the condition that a record describes. `startingValue` seeds the
// kinds that count over many sessions. Malformed arguments are logged and thrown on.
AbstractCondition* GenerateCondition(ConditionVO* vo, IConditionParent* parent, int32_t startingValue = 0);

}  // namespace ConditionFactory

}  // namespace kelvos
