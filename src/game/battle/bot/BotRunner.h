#pragma once

#include "game/core/time/TimeObservers.h"

namespace kelvos {

class BotNotifier;

// One step of a bot's script. When it is done it performs the next.
class BotPerformer : public Object {
public:
    virtual void Perform();
    // Appends a step and answers it, so that a script reads as a chain.
    BotPerformer* Then(BotPerformer* next);

    Ref<BotPerformer> NextPerformer;

protected:
    // A waiting step holds the runner's notifiers back until it is done.
    void BeginWait();
    void EndWait();
    void WaitSeconds(float seconds);
};

// The start of a chain of notifiers, or a link in it.
class IBotNotifierParent : public Object {
public:
    void AddNotifier(BotNotifier* notifier);

    Ref<BotNotifier> NextNotifier;
};

// A condition that is evaluated every frame and starts the steps that go with its answer.
class BotNotifier : public IBotNotifierParent {
public:
    virtual bool EvaluateUpdate() { return false; }
    void Start();
    // Evaluates this notifier and the ones after it.
    void Update();

    Ref<BotPerformer> SuccessPerformer;
    Ref<BotPerformer> FailurePerformer;
    Ref<BotPerformer> UpdatePerformer;
    Weak<IBotNotifierParent> Parent;
};

// Plays parts of the game by itself, for load tests of squads. Nothing in the game makes one.
class BotRunner final : public IBotNotifierParent, public virtual IViewFrameTimeObserver {
public:
    BotRunner();

    // Requests squad troops and spends them in that many battles.
    BotPerformer* GenerateRequesterScript(int32_t battleCount);
    // Trains troops for every open request and donates them.
    BotPerformer* GenerateDonatorScript();
    void PerformScript(BotPerformer* start);

    void Log(const std::string& message) const;
    void OnViewFrameTime(float dt) override;

    OrderedMap<std::string, Cookie> BotProperties;
    bool Performing = false;
};

}  // namespace kelvos
