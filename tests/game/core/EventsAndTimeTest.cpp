/*
 * Checks the event bus, the simulation and view clocks, timers, animations, the state machine and
 * the frame rate report. Many tests register witnesses or marked callbacks that append one letter
 * to a shared trace, then raise events, run frames or pass milliseconds. The order and number of
 * calls can so be compared as one string. Taking the trace empties it, so a comparison covers just
 * the calls since it was last taken.
 */
#include "Allocations.h"
#include "game/core/EventId.h"
#include "game/core/EventManager.h"
#include "game/core/IEventObserver.h"
#include "game/core/Service.h"
#include "game/core/StateMachine.h"
#include "game/core/animation/Anim.h"
#include "game/core/animation/AnimController.h"
#include "game/core/animation/Easing.h"
#include "game/core/diagnostics/IPerformanceObserver.h"
#include "game/core/diagnostics/PerformanceMonitor.h"
#include "game/core/math/Rand.h"
#include "game/core/time/SimTimeEngine.h"
#include "game/core/time/TimeObservers.h"
#include "game/core/time/TimerManager.h"
#include "game/core/time/ViewTimeEngine.h"
#include "game/player/Map.h"
#include "runtime/engine/scene/SceneObject.h"
#include "support/CoreFixture.h"
#include "support/TestBasics.h"

namespace kelvos {
namespace {

// Writes its name into a shared trace whenever anything calls it, then does as it was told.
class Witness final : public Object,
                      public virtual IEventObserver,
                      public virtual ISimTimeObserver,
                      public virtual IViewClockTimeObserver,
                      public virtual IViewPhysicsTimeObserver {
public:
    // The trace is kept by reference, so the string must outlive the witness.
    Witness(std::string& trace, char name) : trace(trace), name(name) {}

    EatResponse OnEvent(EventId, const Cookie&) override {
        Note();
        return response;
    }
    void OnSimTime(uint32_t) override { Note(); }
    void OnViewClockTime(float) override { Note(); }
    void OnViewPhysicsTime(float) override { Note(); }

    std::function<void()> once;
    EatResponse response = EatResponse::NotEaten;

private:
    void Note() {
        trace += name;
        if (once) {
            // Emptied before it is called, so an event raised from inside it does not start it
            // again, and a throw does not leave it set. The letter is already in the trace by
            // then.
            std::exchange(once, nullptr)();
        }
    }

    std::string& trace;
    char name;
};

class Framework : public CoreFixture {
protected:
    static constexpr EventId EVENT = EventId::Nop;

    std::string TakeTrace() { return std::exchange(trace, {}); }
    std::string Raise() {
        // If the send throws, the trace is not taken and its letters stay for the next call.
        Service::EventManager->SendEvent(EVENT);
        return TakeTrace();
    }
    void Observe(std::initializer_list<Witness*> witnesses) {
        for (Witness* witness : witnesses) {
            Service::EventManager->RegisterObserver(witness, EVENT);
        }
    }
    TimerDelegate Mark(char name) {
        return Callback([this, name] { trace += name; });
    }

    std::string trace;
    Ref<Witness> a = New<Witness>(trace, 'a');
    Ref<Witness> b = New<Witness>(trace, 'b');
    Ref<Witness> c = New<Witness>(trace, 'c');
};

TEST_F(Framework, ObserversRunByPriorityUntilOneEatsTheEvent) {
    Observe({a});
    Service::EventManager->RegisterObserver(b, EVENT, EventPriority::Notification);
    Observe({c});
    // c is already registered, so this second call changes nothing: c keeps its place after a and
    // is called once.
    Service::EventManager->RegisterObserver(c, EVENT, EventPriority::Notification);
    EXPECT_EQ(Raise(), "bac");

    a->response = EatResponse::Eaten;
    EXPECT_EQ(Raise(), "ba");
}

TEST_F(Framework, AnEventTakesTheCookieDeclaredBesideIt) {
    const Ref<Map> map = New<Map>();
    // The type held must match and is not converted: 7.5 does not pass for a whole number, nor 1
    // for a bool. An empty cookie does fit where a Map is declared.
    const std::tuple<EventId, Cookie, bool> cases[] = {
        {EventId::MapDataProcessingStart, map.Get(), true},
        {EventId::MapDataProcessingStart, a.Get(), false},
        {EventId::MapDataProcessingStart, "map", false},
        {EventId::MapDataProcessingStart, {}, true},
        {EventId::ShardItemSelectedFromStore, "shard", true},
        {EventId::ShardItemSelectedFromStore, 7, false},
        {EventId::EntityDestroyed, 7, true},
        {EventId::EntityDestroyed, 7.5, false},
        {EventId::ApplicationPauseToggled, true, true},
        {EventId::ApplicationPauseToggled, 1, false},
        {EventId::CreditsStarted, {}, true},
        {EventId::CreditsStarted, map.Get(), false},
        {EventId::LootEarnedUpdated, "anything", true},
        {EventId::ProjectileViewPathComplete, {}, true},
        {EventId::ProjectileViewPathComplete, "unchecked", false},
        {EventId::ProjectileViewPathComplete, map.Get(), false},
    };
    for (const auto& [id, cookie, fits] : cases) {
        SCOPED_TRACE(Concat(id, " with ", cookie.HeldType().Name()));
        EXPECT_EQ(EventManager::CookieFits(id, cookie), fits);
    }
#if defined(__SANITIZE_ADDRESS__)
    // SendEvent is expected to check its cookie in builds with address sanitizer, which define the
    // macro above.
    EXPECT_THROW(Service::EventManager->SendEvent(EventId::MapDataProcessingStart, "map"), std::logic_error);
    EXPECT_NO_THROW(Service::EventManager->SendEvent(EventId::MapDataProcessingStart, map.Get()));
    EXPECT_THROW(Service::EventManager->SendEvent(EventId::ProjectileViewPathComplete, "unchecked"), std::logic_error);
#endif
}

TEST_F(Framework, ChangesDuringAnEventSkipAndRepeatNobody) {
    Observe({a, b, c});
    // Runs while b is being called. Two entries up to the current place go away, and c must still
    // get its turn. x and y join too late for this event and run in the next, x first by its
    // priority.
    b->once = [&] {
        Service::EventManager->UnregisterObserver(a, EVENT);
        Service::EventManager->UnregisterObserver(b, EVENT);
        Service::EventManager->RegisterObserver(New<Witness>(trace, 'x'), EVENT, EventPriority::Notification);
        Observe({New<Witness>(trace, 'y')});
    };
    EXPECT_EQ(Raise(), "abc");
    EXPECT_EQ(Raise(), "xcy");
}

TEST_F(Framework, ANestedEventDoesNotEndTheOuterOne) {
    Observe({a, b});
    // The inner event runs through a and b before the outer one goes on: a, then a and b, then b.
    a->once = [&] { Service::EventManager->SendEvent(EVENT); };
    EXPECT_EQ(Raise(), "aabb");
}

TEST_F(Framework, TheBusWorksAfterAnObserverThrew) {
    Observe({a, b});
    a->once = [] { throw std::runtime_error("fault"); };
    EXPECT_THROW(Raise(), std::runtime_error);
    Service::EventManager->UnregisterObserver(a, EVENT);
    // The leading a was left by the event that threw, which did not reach b. With a unregistered,
    // this event adds just b.
    EXPECT_EQ(Raise(), "ab");
}

TEST_F(Framework, ASecondServiceIsRefusedAndTheFirstStays) {
    const Rand* first = Service::Rand;
    try {
        New<Rand>();
        FAIL();
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "An instance of the Rand service class has already been set!");
    }
    EXPECT_EQ(Service::Rand.Get(), first);
}

TEST_F(Framework, TheSimulationCatchesUpByOneStepAndDropsALongStall) {
    Service::SimTimeEngine->RegisterSimTimeObserver(a);
    // The 100 ms hold three steps of 33, but this frame runs two. The third waits, and 1 ms more
    // is enough to let it run.
    RunFrame(0.1);
    EXPECT_EQ(TakeTrace(), "aa");
    RunFrame(0.001);
    EXPECT_EQ(TakeTrace(), "a") << "the rest was carried over";

    RunFrame(2.0);
    // Two calls for both frames together show that the rest of the stall is thrown away and not
    // carried over.
    RunFrame(0.001);
    EXPECT_EQ(TakeTrace(), "aa");

    Service::SimTimeEngine->ScaleTime(4);
    RunFrame(0.1);
    EXPECT_EQ(TakeTrace(), "aaaaa");

    Service::SimTimeEngine->ScaleTime(0);
    RunFrames(5);
    EXPECT_EQ(TakeTrace(), "a") << "one step is left over from before a pause";
}

TEST_F(Framework, TheSimulationLosesNoTimeAcrossItsMinutes) {
    RunFrames(30 * 130);
    // 3900 frames of a thirtieth of a second last 130 seconds, past two full minutes, and 130000 /
    // 33 gives 3939 steps.
    EXPECT_NEAR(Service::SimTimeEngine->GetFrameCount(), 130'000 / 33, 3);
}

TEST_F(Framework, ALongFrameGivesFivePhysicsStepsAndNoTicksAfterLeaving) {
    Service::ViewTimeEngine->RegisterPhysicsTimeObserver(a);
    Service::ViewTimeEngine->RegisterClockTimeObserver(b, 1.0f);
    Service::ViewTimeEngine->RegisterClockTimeObserver(c, 1.0f);
    // b leaves in its first tick, so of the three ticks that 3.5 seconds hold it gets one and c
    // gets three.
    b->once = [&] { Service::ViewTimeEngine->UnregisterClockTimeObserver(b); };
    RunFrame(3.5);
    EXPECT_EQ(TakeTrace(), "aaaaabccc");
}

TEST_F(Framework, TimersFireInOrderAndARepeatingOneCatchesUpFirst) {
    TimerManager* timers = New<TimerManager>();
    timers->CreateTimer(25, false, Mark('a'));
    timers->CreateTimer(25, false, Mark('b'));
    uint32_t repeating = timers->CreateTimer(10, true, Mark('r'));
    const uint32_t doomed = timers->CreateTimer(31, false, Mark('x'));
    timers->CreateTimer(30, false, Callback([&] {
                            // x is due at 31, within the 35 ms of this pass, so it would still run
                            // if the kill did not take hold during the pass.
                            timers->KillTimer(doomed);
                            // A delay of 0 does not mean at once: a timer made during a pass waits
                            // for the next one.
                            timers->CreateTimer(0, false, Mark('n'));
                        }));

    timers->OnDeltaTime(35);
    // The repeating timer gives its calls for 10, 20 and 30 before the two timers due at 25 get
    // theirs.
    EXPECT_EQ(TakeTrace(), "rrrab");
    timers->OnDeltaTime(5);
    EXPECT_EQ(TakeTrace(), "nr");
    timers->EnsureTimerKilled(repeating);
    timers->OnDeltaTime(100);
    EXPECT_EQ(TakeTrace(), "");
}

TEST_F(Framework, ATimerKilledInItsOwnCallbackStaysKilledThoughOthersAreMadeThere) {
    TimerManager* timers = New<TimerManager>();
    uint32_t itself = TimerId::INVALID;
    itself = timers->CreateTimer(10, true, Callback([&] {
                                     trace += 'k';
                                     timers->KillTimer(itself);
                                     timers->CreateTimer(25, false, Mark('n'));
                                     timers->CreateTimer(5, true, Mark('r'));
                                 }));
    timers->OnDeltaTime(30);
    EXPECT_EQ(TakeTrace(), "k");
    timers->OnDeltaTime(25);
    // The new timers count from the end of the pass that made them, so r fires 5, 10, 15, 20 and
    // 25 ms after it, and then n at 25.
    EXPECT_EQ(TakeTrace(), "rrrrrn");
}

TEST_F(Framework, RepeatingTimersAllocateNothingOnceWarm) {
    TimerManager* timers = New<TimerManager>();
    int fired = 0;
    for (const uint32_t period : {10u, 25u, 40u, 40u}) {
        timers->CreateTimer(period, true, Callback([&fired] { ++fired; }));
    }
    timers->CreateTimer(100'000, false, Mark('x'));
    // Every timer has been listed again once.
    timers->OnDeltaTime(50);

    const int64_t before = AllocationCount();
    for (int pass = 0; pass < 100; ++pass) {
        timers->OnDeltaTime(33);
    }
    EXPECT_EQ(AllocationCount() - before, 0);
    // In 50 + 100 * 33 = 3350 ms the four periods give 335 + 134 + 83 + 83 = 635 calls, so the
    // passes measured above did fire timers.
    EXPECT_GT(fired, 300);
    EXPECT_EQ(TakeTrace(), "");
}

TEST_F(Framework, APutOffTimerFiresOnceAtItsNewTimeAsIfMadeThen) {
    TimerManager* timers = New<TimerManager>();
    const uint32_t late = timers->CreateTimer(10, false, Mark('p'));
    timers->CreateTimer(30, false, Mark('a'));
    timers->OnDeltaTime(5);
    // At 5 ms this makes p due at 30, like a and b. Among equals it stands as if made at this
    // moment: after a, which is older, and before b.
    EXPECT_TRUE(timers->PutOffTimer(late, 25));
    timers->CreateTimer(25, false, Mark('b'));
    timers->OnDeltaTime(20);
    EXPECT_EQ(TakeTrace(), "");
    timers->OnDeltaTime(5);
    EXPECT_EQ(TakeTrace(), "apb");
    EXPECT_FALSE(timers->PutOffTimer(late, 10));
    timers->OnDeltaTime(100);
    EXPECT_EQ(TakeTrace(), "");

    // From its own callback it stays as it was: fired, and so gone.
    uint32_t itself = TimerId::INVALID;
    itself = timers->CreateTimer(1, false, Callback([&] { trace += timers->PutOffTimer(itself, 5) ? 'y' : 'n'; }));
    timers->OnDeltaTime(1);
    timers->OnDeltaTime(10);
    EXPECT_EQ(TakeTrace(), "n");
    EXPECT_THROW(timers->PutOffTimer(timers->CreateTimer(1, false, Mark('x')), TimerManager::MAX_DELAY_MILLIS + 1),
                 std::out_of_range);
}

TEST_F(Framework, ATimerThatThrowsBlocksNoOther) {
    TimerManager* timers = New<TimerManager>();
    timers->CreateTimer(1, false, [] { throw std::runtime_error("fault"); });
    timers->CreateTimer(2, false, Mark('a'));
    EXPECT_THROW(timers->OnDeltaTime(5), std::runtime_error);
    // Zero milliseconds are enough, because the time of the pass that threw was already counted
    // and a is due. The timer that threw is gone, or this call would throw again.
    timers->OnDeltaTime(0);
    EXPECT_EQ(TakeTrace(), "a");
}

TEST_F(Framework, ViewTimersKeepTheClocksTimeAndRefuseImpossibleDelays) {
    Service::ViewTimerManager->CreateViewTimer(1.0f, false, Mark('a'));
    RunFrames(29);
    EXPECT_EQ(TakeTrace(), "");
    RunFrames(2);
    EXPECT_EQ(TakeTrace(), "a");

    // Ten minutes of frames give a repeating timer of a second its six hundred calls, whatever the frame rate,
    // though no frame lasts a whole number of milliseconds.
    for (const double frame : {1.0 / 30.0, 1.0 / 60.0}) {
        const uint32_t id = Service::ViewTimerManager->CreateViewTimer(1.0f, true, Mark('s'));
        for (int32_t frames = 0; frames < static_cast<int32_t>(600.0 / frame); ++frames) {
            RunFrame(frame);
        }
        Service::ViewTimerManager->KillViewTimer(id);
        EXPECT_NEAR(static_cast<double>(TakeTrace().size()), 600.0, 1.0) << frame;
    }

    EXPECT_NO_THROW(Service::ViewTimerManager->CreateViewTimer(432000.0f, false, Mark('b')));
    EXPECT_THROW(Service::ViewTimerManager->CreateViewTimer(432001.0f, false, Mark('b')), std::out_of_range);
    EXPECT_THROW(Service::ViewTimerManager->CreateViewTimer(-1.0f, false, Mark('b')), std::out_of_range);
}

TEST_F(Framework, AnimationsMayCompleteEachOtherDuringAFrame) {
    auto* controller = New<AnimController>();
    std::vector<Ref<Anim>> anims;
    for (const char name : {'a', 'b', 'c'}) {
        Anim* anim = anims.emplace_back(New<Anim>(name == 'c' ? 0.0f : 1.0f));
        anim->OnUpdateCallback = Callback([this, name] { trace += name; });
        controller->Animate(anim);
    }
    anims[2]->OnCompleteCallback = Callback([&] {
        // c has no duration and so completes in the first frame. a is ended without another update
        // and b is started again, so neither writes in this frame, and b alone goes on in the
        // next.
        controller->CompleteAnim(anims[0]);
        controller->Animate(anims[1]);
    });

    RunFrame();
    EXPECT_EQ(TakeTrace(), "c");
    RunFrame();
    EXPECT_EQ(TakeTrace(), "b");
}

TEST_F(Framework, AnAnimationWithoutDurationEndsOnItsTarget) {
    const Ref<engine::SceneObject> object = New<engine::SceneObject>();
    auto* move = New<AnimPosition>(object, 0.0f, Vec3(1, 2, 3));
    move->SetEaseFunction(Easing::ElasticEaseInOut);
    // One frame of about 33 ms stays within the delay, and three go past it. With no duration
    // there is no fraction to work out, so the object must land on the target itself.
    move->Delay = 0.05f;
    New<AnimController>()->Animate(move);
    RunFrame();
    EXPECT_EQ(object->LocalPosition(), Vec3());
    RunFrames(2);
    EXPECT_EQ(object->LocalPosition(), Vec3(1, 2, 3));
}

TEST_F(Framework, AnIllegalChangeOfStateIsMadeAllTheSame) {
    struct Idle : Object, virtual IState {
        void OnEnter() override {}
        void OnExit(IState*) override {}
    };
    struct Busy : Idle {};

    auto* machine = New<StateMachine>();
    machine->SetLegalTransition<Idle, Busy>();
    EXPECT_TRUE(machine->SetState(New<Idle>()));
    EXPECT_TRUE(machine->SetState(New<Busy>()));
    EXPECT_FALSE(machine->SetState(New<Busy>())) << "a subclass is not covered by its base's row";
    // No row allows Busy to Idle, so the answer is false, yet the change is made: Busy is now the
    // previous state and no longer the current one.
    EXPECT_FALSE(machine->SetState(New<Idle>()));
    EXPECT_TRUE(machine->PreviousStateType().Is<Busy>());
    EXPECT_FALSE(machine->IsIn<Busy>());
}

TEST_F(Framework, TheFrameRateIsReportedOnceASecond) {
    struct Meter : FrameRateObserver {
        void OnPerformanceFPS(float fps) override { readings.push_back(fps); }
        std::vector<float> readings;
    };
    const Ref<Meter> meter = New<Meter>();
    New<PerformanceMonitor>()->RegisterFPSObserver(meter);
    for (int frame = 0; frame < 63; ++frame) {
        RunFrame(0.016);
    }
    ASSERT_EQ(meter->readings.size(), 2u);
    // 63 frames of 16 ms last 1.008 seconds, and 1 / 0.016 is 62.5.
    EXPECT_NEAR(meter->readings[1], 62.5f, 0.1f);
}

}  // namespace
}  // namespace kelvos
