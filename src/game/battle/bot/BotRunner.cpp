/*
 * Runs scripted bot behaviour built from two kinds of linked objects. Performers are steps that
 * hand on to the next one, and a timed step keeps Performing set until its timer fires. Notifiers
 * are conditions checked on each frame unless a step is waiting, and their result selects the
 * steps to run. The Generate methods wire both kinds together and return the first step, ready for
 * PerformScript.
 */
#include "game/battle/bot/BotRunner.h"

#include "game/battle/bot/BotSteps.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/core/time/TimerManager.h"
#include "game/core/time/ViewTimeEngine.h"

namespace kelvos {

namespace {

void PerformIfSet(BotPerformer* performer) {
    if (performer) {
        performer->Perform();
    }
}

// Links the steps in order, and answers the first.
BotPerformer* Sequence(std::initializer_list<BotPerformer*> steps) {
    BotPerformer* last = nullptr;
    for (BotPerformer* step : steps) {
        last = last ? last->Then(step) : step;
    }
    // Needs at least one step, as the first is read without a check.
    return *steps.begin();
}

}  // namespace

void BotPerformer::Perform() {
    PerformIfSet(NextPerformer);
}

BotPerformer* BotPerformer::Then(BotPerformer* next) {
    NextPerformer = next;
    return next;
}

void BotPerformer::BeginWait() {
    Service::BotRunner->Performing = true;
}

void BotPerformer::EndWait() {
    // Cleared before handing on, since the next step may begin a wait of its own and set it again.
    Service::BotRunner->Performing = false;
    // The qualified name bypasses a step's own override, which could otherwise begin the wait
    // again.
    BotPerformer::Perform();
}

void BotPerformer::WaitSeconds(float seconds) {
    BeginWait();
    Service::ViewTimerManager->CreateViewTimer(seconds, false, Bind(this, &BotPerformer::EndWait));
}

void IBotNotifierParent::AddNotifier(BotNotifier* notifier) {
    if (NextNotifier) {
        // Passed down to the end of the chain, so adding B and then C to A gives A, B, C, each
        // with the one before it as Parent.
        NextNotifier->AddNotifier(notifier);
        return;
    }
    NextNotifier = notifier;
    notifier->Parent = this;
}

void BotNotifier::Start() {
    PerformIfSet(EvaluateUpdate() ? SuccessPerformer : FailurePerformer);
}

void BotNotifier::Update() {
    // The last notifier of a chain falls back on Start, and so on SuccessPerformer, if it has no
    // UpdatePerformer.
    if (!NextNotifier && !UpdatePerformer) {
        Start();
        return;
    }
    PerformIfSet(EvaluateUpdate() ? UpdatePerformer : FailurePerformer);
    // That step may have stopped the chain.
    if (NextNotifier && Service::BotRunner->NextNotifier) {
        NextNotifier->Update();
    }
}

BotRunner::BotRunner() {
    Service::BotRunner = this;
    Service::ViewTimeEngine->RegisterFrameTimeObserver(this);
}

void BotRunner::OnViewFrameTime(float) {
    if (NextNotifier && !Performing) {
        NextNotifier->Update();
    }
}

void BotRunner::PerformScript(BotPerformer* start) {
    start->Perform();
}

void BotRunner::Log(const std::string& message) const {
    Service::Logger->Debug(Concat("<color=cyan>BOT | ", message, "</color>"));
}

BotPerformer* BotRunner::GenerateRequesterScript(int32_t battleCount) {
    auto* requesting = New<BNWhilePropNonZero>("requesting");
    auto* battlesLeft = New<BNWhilePropNonZero>("battles");
    auto* hasSpace = New<BNSquadCenterHasSpace>();
    requesting->AddNotifier(battlesLeft);
    requesting->AddNotifier(hasSpace);

    // As hasSpace ends the chain and has no UpdatePerformer, Start chooses between these two
    // sequences.
    hasSpace->SuccessPerformer = Sequence({New<BPSendTroopRequest>(), New<BPDelay>(10.0f)});
    hasSpace->FailurePerformer =
        Sequence({New<BPDelay>(1.0f), New<BPStartRandomPvp>(), New<BPDelay>(5.0f), New<BPDeploySquadTroops>(),
                  New<BPDelay>(2.0f), New<BPEndRandomPvp>(), New<BPDecrementInteger>("battles")});
    requesting->FailurePerformer = Sequence({New<BPSetInteger>("requesting", 0), New<BPStopNotifier>(requesting)});
    // Whichever of the two conditions fails, the script ends through the same steps.
    battlesLeft->FailurePerformer = requesting->FailurePerformer;
    return Sequence({New<BPSetInteger>("requesting", 1), New<BPSetInteger>("battles", battleCount),
                     New<BPStartNotifier>(requesting)});
}

BotPerformer* BotRunner::GenerateDonatorScript() {
    auto* donating = New<BNWhilePropNonZero>("donating");
    auto* requestOpen = New<BNSquadRequestOpen>("trooprequest");
    donating->AddNotifier(requestOpen);

    // Both outcomes end in this one object, so a step linked after it would follow both.
    auto* rest = New<BPDelay>(6.0f);
    requestOpen->UpdatePerformer =
        Sequence({New<BPTrainSoldiers>(), New<BPDelay>(1.0f), New<BPDonateTroops>("trooprequest"), rest});
    requestOpen->FailurePerformer = rest;
    return Sequence({New<BPSetInteger>("donating", 1), New<BPStartNotifier>(donating)});
}

}  // namespace kelvos
