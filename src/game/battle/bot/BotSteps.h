#pragma once

#include "game/battle/bot/BotRunner.h"
#include "game/core/EventId.h"
#include "game/core/IEventObserver.h"
#include "game/squads/SquadController.h"

namespace kelvos {

class SquadMsg;

// True while the integer property is above 0.
class BNWhilePropNonZero final : public BotNotifier {
public:
    explicit BNWhilePropNonZero(std::string property) : property(std::move(property)) {}

    bool EvaluateUpdate() override;

private:
    std::string property;
};

// Stores each new request for troops under the property, and is true while one is there.
class BNSquadRequestOpen final : public BotNotifier, public virtual ISquadMsgDisplay {
public:
    explicit BNSquadRequestOpen(std::string property);

    bool EvaluateUpdate() override;
    void ProcessNewMessages(const std::vector<SquadMsg*>& messages) override;

private:
    std::string property;
};

// True while the squad center can take more donations.
class BNSquadCenterHasSpace final : public BotNotifier {
public:
    bool EvaluateUpdate() override;
};

// Stores an integer property.
class BPSetInteger final : public BotPerformer {
public:
    BPSetInteger(std::string property, int32_t value) : property(std::move(property)), value(value) {}

    void Perform() override;

private:
    std::string property;
    int32_t value;
};

// Takes one off an integer property.
class BPDecrementInteger final : public BotPerformer {
public:
    explicit BPDecrementInteger(std::string property) : property(std::move(property)) {}

    void Perform() override;

private:
    std::string property;
};

// Waits on the view clock.
class BPDelay final : public BotPerformer {
public:
    explicit BPDelay(float seconds) : seconds(seconds) {}

    void Perform() override;

private:
    float seconds;
};

// Appends a notifier to the runner's chain.
class BPStartNotifier final : public BotPerformer {
public:
    explicit BPStartNotifier(BotNotifier* notifier) : notifier(notifier) {}

    void Perform() override;

private:
    Ref<BotNotifier> notifier;
};

// Cuts a notifier, and all after it, off the chain.
class BPStopNotifier final : public BotPerformer {
public:
    explicit BPStopNotifier(BotNotifier* notifier) : notifier(notifier) {}

    void Perform() override;

private:
    Weak<BotNotifier> notifier;
};

// Asks the squad for troops.
class BPSendTroopRequest final : public BotPerformer {
public:
    void Perform() override;
};

// Trains and buys out one donation's worth of basic infantry, if there is room for it.
class BPTrainSoldiers final : public BotPerformer {
public:
    void Perform() override;
};

// Donates to the request stored under the property, and forgets it.
class BPDonateTroops final : public BotPerformer {
public:
    explicit BPDonateTroops(std::string property) : property(std::move(property)) {}

    void Perform() override;

private:
    void OnDonated();

    std::string property;
};

// Searches for an opponent and waits for their base.
class BPStartRandomPvp final : public BotPerformer, public virtual IEventObserver {
public:
    void Perform() override;
    EatResponse OnEvent(EventId id, const Cookie& cookie) override;
};

// Drops the squad's troops in a corner.
class BPDeploySquadTroops final : public BotPerformer {
public:
    void Perform() override;
};

// Gives the battle up and goes home.
class BPEndRandomPvp final : public BotPerformer, public virtual IEventObserver {
public:
    void Perform() override;
    EatResponse OnEvent(EventId id, const Cookie& cookie) override;
};

}  // namespace kelvos
