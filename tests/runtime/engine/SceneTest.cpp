/*
 * Checks the life of scene objects: the order of component calls, routines, parenting, cloning,
 * and what is left after destruction. A component writes each call into a shared string, so a
 * whole frame can be compared as one line of words. Destruction and scene changes take effect
 * during later steps, which is why the tests look both before and after a step.
 */
#include "runtime/engine/Application.h"
#include "runtime/engine/animation/ParticleSystem.h"
#include "runtime/engine/scene/CloneMap.h"
#include "runtime/engine/scene/Component.h"
#include "runtime/engine/scene/EngineObject.h"
#include "runtime/engine/scene/Routine.h"
#include "runtime/engine/scene/SceneObject.h"
#include "support/EngineFixture.h"
#include "support/GeometryChecks.h"

namespace kelvos::engine {
namespace {

using Scene = EngineFixture;

// Writes down the calls that it gets.
class Diarist final : public Component {
public:
    explicit Diarist(std::string* diary) : diary(diary) {}

    void OnEnable() override { *diary += "enable "; }
    void OnStart() override { *diary += "start "; }
    void OnLateFrame(float) override { *diary += "late "; }
    void OnDisable() override { *diary += "disable "; }
    void OnDestroy() override { *diary += "destroy "; }
    // Links to objects inside the cloned tree are turned to their copies; links to outside objects
    // stay as they are.
    void OnCloned(const CloneMap& map) override { map.Remap(Links); }
    void OnFrame(float) override {
        *diary += "frame ";
        // Thrown after the entry is written, so the diary shows the call even when it fails.
        if (Throws) {
            throw std::runtime_error("on purpose");
        }
    }

    // With `stopAt` 2 it writes 0, 1 and 2. It stops itself from inside, so the body still runs on
    // to the wait, and is not resumed from there. With -1 it never stops by itself.
    Routine Count(int stopAt) {
        for (int step = 0;; step++) {
            *diary += Concat(step, " ");
            if (step == stopAt) {
                StopAllRoutines();
            }
            co_await NextFrame();
        }
    }

    Routine WaitForTheEnd() {
        co_await EndOfFrame();
        *diary += "end ";
    }

    std::vector<Ref<SceneObject>> Links;
    bool Throws = false;

private:
    std::string* diary;
};

// Outlives the application, whose end still calls the components.
std::string diary;

TEST_F(Scene, AComponentIsCalledInOrderAndSurvivesItsOwnException) {
    diary.clear();
    SceneObject* parent = New<SceneObject>();
    SceneObject* child = New<SceneObject>();
    child->SetParent(parent);
    const Ref<Diarist> diarist = child->AddComponent<Diarist>(&diary);
    diarist->Throws = true;
    diarist->StartRoutine(diarist->WaitForTheEnd());
    Step();
    // The exception in the frame call holds back neither the late call nor the routine. The
    // exchange empties the diary for the second half.
    EXPECT_EQ(std::exchange(diary, {}), "enable start frame late end ");
    EXPECT_EQ(log.Take("on purpose"), 1);

    parent->SetActive(false);
    Step();
    parent->SetActive(true);
    Destroy(parent);
    EXPECT_TRUE(IsAlive(diarist));
    Step();
    // Waking up again brings no second "start". Destroy only marks the tree: the coming frame
    // still runs in full before "disable destroy".
    EXPECT_EQ(diary, "disable enable frame late disable destroy ");
    EXPECT_FALSE(IsAlive(diarist));
    EXPECT_FALSE(IsAlive(diarist->GetSceneObject()));
}

TEST_F(Scene, ARoutineRunsAtOnceThenOnceAFrameUntilItStopsItself) {
    Diarist* host = New<SceneObject>()->AddComponent<Diarist>(&diary);
    // A disabled component gets no frame calls, which keeps the diary to the routine's numbers,
    // yet its routines go on.
    host->SetEnabled(false);
    diary.clear();
    host->StartRoutine(host->Count(2));
    EXPECT_EQ(diary, "0 ");
    Step(5);
    EXPECT_EQ(diary, "0 1 2 ");
}

TEST_F(Scene, ReparentingKeepsTheWorldPoseUnlessToldNotTo) {
    SceneObject* parent = New<SceneObject>();
    parent->SetPosition({10, 0, 0});
    parent->SetEulerAngles({0, 90, 0});
    parent->SetLocalScale({2, 2, 2});
    SceneObject* child = New<SceneObject>();
    child->SetPosition({14, 0, 0});

    child->SetParent(parent);
    // The child is 4 units along world x, which is the turned parent's forward axis; divided by
    // the scale of 2 that is 2 along local z.
    EXPECT_TRUE(IsNear(child->LocalPosition(), {0, 0, 2}));
    EXPECT_TRUE(IsNear(child->LocalScale(), {0.5f, 0.5f, 0.5f}));
    EXPECT_TRUE(IsNear(child->Forward(), Vec3::Forward()));

    parent->SetPosition({0, 5, 0});
    EXPECT_TRUE(IsNear(child->Position(), {4, 5, 0}));
    // Without keeping the world pose, the local position (0, 0, 2) becomes the world position.
    child->SetParent(nullptr, false);
    EXPECT_TRUE(IsNear(child->Position(), {0, 0, 2}));
}

TEST_F(Scene, APrototypeSleepsAndItsCloneHasItsOwnLinks) {
    diary.clear();
    SceneObject* outsider = New<SceneObject>("Outsider");
    SceneObject* prototype = New<SceneObject>("Tower", SceneObject::Placement::Prototype);
    SceneObject* gun = New<SceneObject>("Gun");
    gun->SetParent(prototype);
    // The gun was made as an ordinary object and sleeps only because its parent is a prototype, so
    // Find must pass it over too.
    prototype->AddComponent<Diarist>(&diary)->Links = {gun, outsider};
    EXPECT_EQ(diary, "");
    EXPECT_EQ(SceneObject::Find("Gun"), nullptr);

    SceneObject* clone = prototype->Clone();
    EXPECT_EQ(diary, "enable ");
    EXPECT_EQ(SceneObject::Find("Tower/Gun"), clone->Child(0));
    EXPECT_EQ(ToPointers(clone->GetComponent<Diarist>()->Links), (std::vector{clone->Child(0), outsider}));
}

TEST_F(Scene, DestroyedTreesAndReplacedScenesLeaveNothingBehind) {
    const auto fill = [] {
        SceneObject* root = New<SceneObject>("Root");
        New<SceneObject>("Leaf")->SetParent(root);
        root->Child(0)->AddComponent<ParticleSystem>();
        Diarist* host = root->AddComponent<Diarist>(&diary);
        // This routine never ends, so destruction has to release it while it is suspended.
        host->StartRoutine(host->Count(-1));
    };
    application->RegisterScene("Busy", fill);
    Application::LoadScene("Busy");
    // The scene is not filled inside the call to LoadScene.
    EXPECT_EQ(SceneObject::Find("Root"), nullptr);
    Step(2);
    // The base line is taken with one full scene alive; each later round must come back to it.
    const size_t level = Object::LiveCount();

    Destroy(SceneObject::Find("Root")->Clone());
    Step(2);
    EXPECT_EQ(Object::LiveCount(), level);

    const Ref<SceneObject> old = SceneObject::Find("Root");
    Application::LoadScene("Busy");
    Step(2);
    EXPECT_FALSE(old);
    EXPECT_EQ(Object::LiveCount(), level + 1) << "only the handle above still counts";
}

}  // namespace
}  // namespace kelvos::engine
