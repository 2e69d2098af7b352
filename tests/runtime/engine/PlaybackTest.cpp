/*
 * Runs clips, animators, particles and sounds on simulated time and checks what they leave behind
 * after a known number of seconds. The clip tests describe a robot with a child "Arm" as property
 * bags, build and clone it, and read the arm's height for the pose and the listener's text for the
 * events. The sound test puts its own mixer in the backend before it plays, and mixes by hand.
 */
#include "runtime/engine/Backend.h"
#include "runtime/engine/animation/Animator.h"
#include "runtime/engine/animation/ClipPlayer.h"
#include "runtime/engine/animation/ParticleSystem.h"
#include "runtime/engine/assets/LoadContext.h"
#include "runtime/engine/assets/PropertyBag.h"
#include "runtime/engine/io/Audio.h"
#include "runtime/engine/io/AudioMixer.h"
#include "runtime/engine/scene/Component.h"
#include "runtime/engine/scene/SceneObject.h"
#include "support/EngineFixture.h"

namespace kelvos::engine {
namespace {

using Playback = EngineFixture;

// Keeps the messages in the order they come, each followed by a space, so one comparison checks
// both order and count.
class EventListener final : public Component {
public:
    void OnAnimationEvent(const std::string& message) override { Heard += message + " "; }

    std::string Heard;
};

// Lifts the child "Arm" to `height` in one second, and sends its own name at the end.
PropertyBag LiftClip(const std::string& name, float height, const char* wrap = "Once") {
    // The two keys make a straight line from 0 to `height`, so after half a second a height of 6
    // reads 3. The event sits on the last key, so it tells that the clip reached its end, once for
    // each round of a loop.
    const PropertyBag track = PropertyBag()
                                  .Set("path", "Arm")
                                  .Set("property", "position.y")
                                  .Set("times", PropertyBag::Numbers{0, 1})
                                  .Set("values", PropertyBag::Numbers{0, height});
    return PropertyBag()
        .Set("name", name)
        .Set("wrap", wrap)
        .Add("tracks", track)
        .Add("events", PropertyBag().Set("time", 1).Set("message", name));
}

// The animation component comes from the described data, while the listener is added to the clone,
// beside the component that sends the events.
SceneObject* MakeRobot(const PropertyBag& component) {
    const PropertyBag root =
        PropertyBag().Add("components", component).Add("children", PropertyBag().Set("name", "Arm"));
    SceneObject* robot = LoadContext().BuildObject(root)->Clone();
    robot->AddComponent<EventListener>();
    return robot;
}

float ArmHeight(SceneObject* robot) {
    return robot->Child(0)->LocalPosition().y;
}

TEST_F(Playback, ClipsPlayOnceQueueLoopAndRunBackward) {
    SceneObject* robot = MakeRobot(PropertyBag()
                                       .Set("type", "ClipPlayer")
                                       .Add("clips", LiftClip("up", 6))
                                       .Add("clips", LiftClip("wave", 3, "Loop")));
    ClipPlayer* player = robot->GetComponent<ClipPlayer>();
    // "up" is already playing without a call to Play, so "wave" waits for its end.
    player->PlayQueued("wave");
    Advance(0.5);
    EXPECT_NEAR(ArmHeight(robot), 3.0f, 0.01f);
    // At 3.2 seconds "up" has ended at 1 and "wave" has come round at 2 and 3, which makes two
    // waves.
    Advance(2.7);
    EXPECT_TRUE(player->IsPlaying("wave"));
    EXPECT_EQ(robot->GetComponent<EventListener>()->Heard, "up wave wave ");

    // Backward play needs to start from the end of the clip. At speed -2 the one second is used up
    // after 0.5, within the 0.6 below.
    player->State("up")->Time = 1.0f;
    player->State("up")->Speed = -2.0f;
    player->Play("up");
    Advance(0.6);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(ArmHeight(robot), 0.0f);
}

TEST_F(Playback, AnAnimatorFollowsTriggersIntegersAndTheEndsOfClips) {
    const auto transition = [](const char* to, const char* when) {
        return PropertyBag().Set("to", to).Set("when", when);
    };
    // The first state is where the animator starts. A transition without "from" can be taken out
    // of Idle here, and the one without "when" is taken when the clip of "Show" ends.
    SceneObject* robot =
        MakeRobot(PropertyBag()
                      .Set("type", "Animator")
                      .Set("restorePose", true)
                      .Add("states", PropertyBag().Set("name", "Idle"))
                      .Add("states", PropertyBag().Set("name", "Show").Set("clip", LiftClip("shown", 6)))
                      .Add("states", PropertyBag().Set("name", "Walk").Set("clip", LiftClip("step", 3, "Loop")))
                      .Add("transitions", transition("Show", "Show"))
                      .Add("transitions", transition("Walk", "Motivation == 1"))
                      .Add("transitions", PropertyBag().Set("from", "Show").Set("to", "Idle")));
    Animator* animator = robot->GetComponent<Animator>();
    animator->SetTrigger("Show");
    Advance(0.5);
    EXPECT_NEAR(ArmHeight(robot), 3.0f, 0.01f);
    Advance(1.0);
    EXPECT_EQ(animator->CurrentStateName(), "Idle") << "the trigger was used up";
    EXPECT_EQ(ArmHeight(robot), 0.0f);

    animator->Speed = 2.0f;
    animator->SetInteger("Motivation", 1);
    // At double speed a round takes 0.5 seconds, so 1.1 seconds hold two. The condition for "Walk"
    // stays true all the while and must not restart the state, or the end would not be reached.
    Advance(1.1);
    EXPECT_EQ(robot->GetComponent<EventListener>()->Heard, "shown step step ");
}

TEST_F(Playback, AStoppedEmitterLetsItsParticlesRunOut) {
    ParticleSystem* system = New<SceneObject>()->AddComponent<ParticleSystem>();
    system->Loop = true;
    system->EmissionRate = 60.0f;
    system->MaxParticles = 20;
    // Half a second at 60 a second would make 30 particles, but the limit holds them at 20.
    Advance(0.5);
    EXPECT_EQ(system->ParticleCount(), 20);

    system->Stop();
    Advance(0.3);
    // Stop ends the emission only; the system counts as playing while particles are left.
    EXPECT_TRUE(system->IsPlaying());
    Advance(1.0);
    EXPECT_TRUE(system->IsStopped());

    system->GetSceneObject()->SetActive(false);
    system->GetSceneObject()->SetActive(true);
    EXPECT_TRUE(system->IsEmitting());
}

TEST_F(Playback, SoundsKeepTheirLengthsAndReachTheMixer) {
    const auto mixer = std::make_shared<AudioMixer>();
    CurrentBackend().audio = mixer;
    // One second of sound: 1000 samples at a rate of 1000, each 3277 / 32768, about 0.1.
    AudioClip* second = New<AudioClip>(SoundData{1000, 1, std::vector<int16_t>(1000, 3277)});
    AudioSource* source = New<SceneObject>()->AddComponent<AudioSource>();
    source->Clip = second;
    source->PlayOneShot(second);
    source->PlayOneShot(second);
    // Set after the voices have started, so the change has to reach sounds already playing.
    source->SetVolume(0.5f);

    std::array<float, 4> output{};
    mixer->Mix(output);
    EXPECT_NEAR(output[3], 0.1f, 0.002f) << "two voices of 0.1 at half volume";
    Advance(0.9);
    EXPECT_TRUE(source->IsPlaying());
    Advance(0.2);
    EXPECT_FALSE(source->IsPlaying());

    source->Loop = true;
    source->Play();
    Advance(3.0);
    EXPECT_TRUE(source->IsPlaying());
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
}

}  // namespace
}  // namespace kelvos::engine
