/*
 * Gives story actions their common base: it splits the record's prepare string into fields, offers
 * checked readers for them, and tells the parent reactor when an action is prepared and when it is
 * complete. An action first reports from Prepare, is then executed, and reports again when its
 * work is done. Each of the two reports goes out at most once, and none after Destroy. The simple
 * actions at the end show the smallest forms of this cycle.
 */
#include "game/story/StoryAction.h"

#include "game/core/EventId.h"
#include "game/core/EventManager.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/core/time/TimerManager.h"
#include "game/staticdata/records/missions/StoryRecords.h"

namespace kelvos {
namespace {

// An empty string gives no fields at all, so an action without arguments passes
// VerifyArgumentCount(0). A string such as "5|abc" gives field 0 "5" and field 1 "abc".
std::vector<std::string> SplitPrepareString(const std::string& prepareString) {
    if (prepareString.empty()) {
        return {};
    }
    return Text::Split(prepareString, '|');
}

}  // namespace

AbstractStoryAction::AbstractStoryAction(StoryActionVO* vo, IStoryReactor* parent)
    : vo(vo), parent(parent), prepareArgs(SplitPrepareString(vo ? std::string(vo->PrepareString()) : "")) {}

void AbstractStoryAction::Prepare() {}

// Sends the log event only when the record has both a log type and a log tag. Overrides call this
// for the logging and report completion themselves.
void AbstractStoryAction::Execute() {
    if (!vo) {
        return;
    }
    if (!std::string(vo->LogType()).empty() && !std::string(vo->LogTag()).empty()) {
        Service::EventManager->SendEvent(EventId::LogStoryActionExecuted, vo.Get());
    }
}

void AbstractStoryAction::Destroy() {
    destroyed = true;
}

StoryActionVO* AbstractStoryAction::VO() const {
    return vo;
}

std::string AbstractStoryAction::Reaction() const {
    return vo ? std::string(vo->Reaction()) : std::string();
}

void AbstractStoryAction::ReportPrepared() {
    if (reportedPrepared || destroyed) {
        return;
    }
    // Set before the parent is called, because the parent may execute the action from within
    // ChildPrepared, as DebugStoryReactor does; the action can then be complete before this call
    // returns.
    reportedPrepared = true;
    if (IStoryReactor* reactor = parent) {
        reactor->ChildPrepared(this);
    }
}

void AbstractStoryAction::ReportComplete() {
    if (reportedComplete || destroyed) {
        return;
    }
    reportedComplete = true;
    if (IStoryReactor* reactor = parent) {
        reactor->ChildComplete(this);
    }
}

void AbstractStoryAction::VerifyArgumentCount(size_t count) const {
    // The braces select the list overload; without them the method would call itself without end.
    VerifyArgumentCount({count});
}

// A mismatch is only logged, and the action goes on; the readers below catch a field that is
// really absent. Matching any one of the counts is enough.
void AbstractStoryAction::VerifyArgumentCount(std::initializer_list<size_t> counts) const {
    if (std::find(counts.begin(), counts.end(), prepareArgs.size()) != counts.end()) {
        return;
    }
    Service::Logger->ErrorFormat("The StoryAction {0} has an incorrect number of arguments: {1}", vo->Uid(),
                                 std::string(vo->PrepareString()));
}

bool AbstractStoryAction::ReadText(size_t index, std::string& out) const {
    if (index >= prepareArgs.size()) {
        // Fields count from 0 in code but from 1 in the log: index 2 of "a|b" is reported as field
        // 3.
        Service::Logger->ErrorFormat("The StoryAction {0} lacks field {1} in its prepare string: {2}", vo->Uid(),
                                     index + 1, std::string(vo->PrepareString()));
        return false;
    }
    out = prepareArgs[index];
    return true;
}

// Like the other readers, it writes to out only on success, so a default set by the caller
// survives a failure.
bool AbstractStoryAction::ReadInt(size_t index, int32_t& out) const {
    std::string field;
    if (!ReadText(index, field)) {
        return false;
    }
    const std::optional<int32_t> number = ParseInt(field);
    if (!number) {
        Service::Logger->ErrorFormat("The StoryAction {0} has no whole number in field {1}: {2}", vo->Uid(), index + 1,
                                     field);
        return false;
    }
    out = *number;
    return true;
}

bool AbstractStoryAction::ReadFloat(size_t index, float& out) const {
    std::string field;
    if (!ReadText(index, field)) {
        return false;
    }
    const std::optional<float> number = ParseFloat(field);
    // Infinity and NaN are refused here. NaN in particular would slip through the range test in
    // ReadDelaySeconds, as both of its comparisons are false for it.
    if (!number || !std::isfinite(*number)) {
        Service::Logger->ErrorFormat("The StoryAction {0} has no number in field {1}: {2}", vo->Uid(), index + 1,
                                     field);
        return false;
    }
    out = *number;
    return true;
}

bool AbstractStoryAction::ReadDelaySeconds(size_t index, float& out) const {
    float seconds = 0;
    if (!ReadFloat(index, seconds)) {
        return false;
    }
    // Both ends are allowed: 0 and MAX_DELAY_SECONDS itself pass.
    if (seconds < 0 || seconds > static_cast<float>(TimerManager::MAX_DELAY_SECONDS)) {
        Service::Logger->ErrorFormat("The StoryAction {0} has no delay in field {1}: {2}", vo->Uid(), index + 1,
                                     seconds);
        return false;
    }
    out = seconds;
    return true;
}

void AbstractStoryAction::MakeDegenerate() {
    // Set before the report, since the parent may execute the action during it and
    // CompleteIfDegenerate must already see the flag. Reporting as prepared keeps the parent from
    // waiting for an action that cannot do its work.
    degenerate = true;
    ReportPrepared();
}

bool AbstractStoryAction::CompleteIfDegenerate() {
    if (!degenerate) {
        return false;
    }
    // Names the base class so that only the logging runs; a virtual call would enter the override
    // again, which may be the caller. True tells the caller that the action has already reported
    // its end.
    AbstractStoryAction::Execute();
    ReportComplete();
    return true;
}

void DegenerateStoryAction::Prepare() {
    ReportPrepared();
}

void DegenerateStoryAction::Execute() {
    AbstractStoryAction::Execute();
    ReportComplete();
}

EndChainStoryAction::EndChainStoryAction(StoryActionVO* vo, IStoryReactor* parent) : AbstractStoryAction(vo, parent) {}

void EndChainStoryAction::Prepare() {
    VerifyArgumentCount(0);
    ReportPrepared();
}

void EndChainStoryAction::Execute() {
    AbstractStoryAction::Execute();
    // The cookie is the chain itself, so that whoever started it can tell its own end from others'.
    Service::EventManager->SendEvent(EventId::StoryChainCompleted, dynamic_cast<Object*>(parent.Get()));
    // Reported only after StoryChainCompleted has been sent, while the action has not yet counted
    // as complete for its parent.
    ReportComplete();
}

// Executes an action as soon as it is prepared, with no chain to wait for.
void DebugStoryReactor::ChildPrepared(IStoryAction* action) {
    action->Execute();
}

void DebugStoryReactor::ChildComplete(IStoryAction*) {}

}  // namespace kelvos
