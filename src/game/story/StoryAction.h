#pragma once

#include <initializer_list>

namespace kelvos {

class IStoryAction;
class StoryActionVO;

// What a story action reports to: a chain, a trigger that shows its progress, or an action that runs others.
class IStoryReactor {
public:
    virtual ~IStoryReactor() = default;
    virtual void ChildPrepared(IStoryAction* action) = 0;
    virtual void ChildComplete(IStoryAction* action) = 0;
};

// One step of a story. It is prepared, then executed, and reports each once to its reactor.
class IStoryAction {
public:
    virtual ~IStoryAction() = default;
    virtual void Prepare() = 0;
    virtual void Execute() = 0;
    // Lets go of whatever the action holds while it waits: observers, timers, handlers, input filters.
    virtual void Destroy() = 0;
    virtual StoryActionVO* VO() const = 0;
    // The uid of the action that follows; the chain reads it right after making the action.
    virtual std::string Reaction() const = 0;
};

// The base of every story action. A kind overrides Prepare and Execute, calls this base's Execute first
// from its own, and reports through ReportPrepared and ReportComplete. Destroy overrides call the base.
class AbstractStoryAction : public Object, public virtual IStoryAction {
public:
    AbstractStoryAction(StoryActionVO* vo, IStoryReactor* parent);

    // Does nothing: every kind reports prepared on its own.
    void Prepare() override;
    // Tells the analytics of a step that carries a log type and tag.
    void Execute() override;
    void Destroy() override;
    StoryActionVO* VO() const override;
    std::string Reaction() const override;

    bool IsDestroyed() const { return destroyed; }

protected:
    // Each reports at most once, and never after Destroy, so a late callback cannot move the chain.
    void ReportPrepared();
    void ReportComplete();

    // Logs a count of fields that the kind does not accept; the action goes on.
    void VerifyArgumentCount(size_t count) const;
    void VerifyArgumentCount(std::initializer_list<size_t> counts) const;

    // The field at `index` (from 0). A missing field, or one that is no number, logs an error with the
    // action's uid and gives false; the kind then calls MakeDegenerate.
    bool ReadText(size_t index, std::string& out) const;
    bool ReadInt(size_t index, int32_t& out) const;
    bool ReadFloat(size_t index, float& out) const;
    // A number of seconds that a timer can wait: none below zero nor beyond the timers' longest delay.
    bool ReadDelaySeconds(size_t index, float& out) const;

    // Turns the action into the do-nothing one, for data that it cannot use: it reports prepared now (if it
    // has not), and complete as soon as it is executed. Execute overrides begin with CompleteIfDegenerate.
    void MakeDegenerate();
    bool IsDegenerate() const { return degenerate; }
    // Runs the base execute step and reports complete for a degenerate action; true when it did.
    bool CompleteIfDegenerate();

    Ref<StoryActionVO> vo;
    Weak<IStoryReactor> parent;
    std::vector<std::string> prepareArgs;

private:
    bool reportedPrepared = false;
    bool reportedComplete = false;
    bool destroyed = false;
    bool degenerate = false;
};

// Stands in for a type name that the factory does not know: prepares and completes at once.
class DegenerateStoryAction final : public AbstractStoryAction {
public:
    using AbstractStoryAction::AbstractStoryAction;
    void Prepare() override;
    void Execute() override;
};

// Ends a story: raises StoryChainCompleted with its chain, then completes.
class EndChainStoryAction final : public AbstractStoryAction {
public:
    EndChainStoryAction(StoryActionVO* vo, IStoryReactor* parent);
    void Prepare() override;
    void Execute() override;
};

// A reactor for trying an action alone: executes it as soon as it is prepared.
class DebugStoryReactor final : public Object, public virtual IStoryReactor {
public:
    void ChildPrepared(IStoryAction* action) override;
    void ChildComplete(IStoryAction* action) override;
};

}  // namespace kelvos
