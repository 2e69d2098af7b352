/*
 * Holds what conditions have in common: splitting the prepare string into arguments, parsing
 * those, and keeping track of event subscriptions. Observe records each event it registers for,
 * and Destroy uses that record to unregister.
 */
#include "game/combat/conditions/AbstractCondition.h"

#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/staticdata/records/missions/ConditionVO.h"

namespace kelvos {

namespace {

int32_t ParseConditionNumber(std::string_view text) {
    const std::optional<int32_t> number = ParseInt(text);
    if (!number) {
        throw std::invalid_argument(Concat("Not a number in a condition: ", text));
    }
    return *number;
}

}  // namespace

AbstractCondition::AbstractCondition(ConditionVO* vo, IConditionParent* parent) : parent(parent), vo(vo) {
    if (!vo->PrepareString().empty()) {
        // An empty prepare string leaves no arguments, so any later Arg call throws.
        prepareArgs = Text::Split(vo->PrepareString(), '|');
    }
}

void AbstractCondition::Observe(EventId id) {
    observedEvents.push_back(id);
    Service::EventManager->RegisterObserver(this, id);
}

void AbstractCondition::Destroy() {
    // The list is emptied before the loop runs, so a second Destroy has nothing left to
    // unregister.
    for (const EventId id : std::exchange(observedEvents, {})) {
        Service::EventManager->UnregisterObserver(this, id);
    }
}

void AbstractCondition::GetProgress(int32_t& current, int32_t& total) const {
    current = 0;
    total = 1;
}

ConditionVO* AbstractCondition::GetConditionVo() const {
    return vo;
}

EatResponse AbstractCondition::OnEvent(EventId id, const Cookie& cookie) {
    OnObserved(id, cookie);
    return EatResponse::NotEaten;
}

const std::string& AbstractCondition::Arg(size_t index) const {
    return prepareArgs.at(index);
}

int32_t AbstractCondition::IntArg(size_t index) const {
    return ParseConditionNumber(Arg(index));
}

std::optional<int32_t> AbstractCondition::PercentArg() const {
    const std::string_view amount = Arg(AMOUNT_ARG);
    if (amount.find('%') == std::string_view::npos) {
        return std::nullopt;
    }
    // Drops the last character, so the sign has to come at the end: "50%" becomes 50.
    return ParseConditionNumber(amount.substr(0, amount.size() - 1));
}

}  // namespace kelvos
