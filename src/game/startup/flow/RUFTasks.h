#pragma once

#include "game/startup/flow/RUFManager.h"

namespace kelvos {

class AutoStoryTrigger;
class BattleEntry;

// Shows a brand-new player the platform's promotion.
class PromoRUFTask final : public AbstractRUFTask {
public:
    PromoRUFTask();
    void Process() override;
};

// Begins the tutorial.
class FueRUFTask final : public AbstractRUFTask {
public:
    FueRUFTask();
    void Process() override;
};

// Asks a nameless player for a call sign.
class CallsignRUFTask final : public AbstractRUFTask {
public:
    CallsignRUFTask();
    void Process() override;
};

// Fires a story trigger whose condition already holds.
class AutoTriggerRUFTask final : public AbstractRUFTask {
public:
    explicit AutoTriggerRUFTask(AutoStoryTrigger* trigger);
    void Process() override;

private:
    Ref<AutoStoryTrigger> trigger;
};

// Ends the loading, and hands over to the main queue.
class GoToHomeStateRUFTask final : public AbstractRUFTask {
public:
    GoToHomeStateRUFTask();
    void Process() override;
};

// Resumes an interrupted quest and its pending triggers.
class FueResumeRUFTask final : public AbstractRUFTask {
public:
    FueResumeRUFTask();
    void Process() override;
};

// Resumes a tutorial from the action at which it stopped.
class ResumeTutorialRUFTask final : public AbstractRUFTask {
public:
    explicit ResumeTutorialRUFTask(std::string story);
    void Process() override;

private:
    std::string story;
};

// Clears the queue, so that nothing covers the celebration of an HQ that was finished offline.
class HQCelebRUFTask final : public AbstractRUFTask {
public:
    HQCelebRUFTask();
};

// Opens the news feed, if there are news or the base was attacked.
class TelvaneRUFTask final : public AbstractRUFTask {
public:
    TelvaneRUFTask();
    void Process() override;

private:
    void ShowNews();

    std::vector<Ref<BattleEntry>> newBattles;
};

// Shows the message that comes with a compensation.
class CompensationRUFTask final : public AbstractRUFTask {
public:
    CompensationRUFTask();
    void Process() override;
};

}  // namespace kelvos
