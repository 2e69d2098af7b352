/*
 * Gives widget tests a stepped engine with an interface camera, and shorthand for showing a
 * layout, finding its parts and touching them. Show must come first, as the lookups search the
 * layout it stores. Each touch is queued and then carried by one frame, so what it causes can be
 * read as soon as the call returns. A TouchRecorder added to a part keeps the order of the
 * presses, releases and clicks it receives.
 */
#pragma once

#include "runtime/engine/io/Input.h"
#include "runtime/engine/render/Camera.h"
#include "runtime/engine/render/DrawCall.h"
#include "runtime/engine/scene/Component.h"
#include "runtime/engine/scene/SceneObject.h"
#include "runtime/widgets/Widgets.h"
#include "runtime/widgets/camera/IPointerHandler.h"
#include "runtime/widgets/camera/UiCamera.h"
#include "support/EngineFixture.h"
#include "support/TestLayouts.h"

namespace kelvos::engine {
class SceneObject;
}  // namespace kelvos::engine

namespace kelvos::widgets {

// A scene with the interface's camera, at 1280 by 720 and one pixel per unit.
class WidgetFixture : public EngineFixture {
protected:
    // The base class has already started the application when this runs, which creating the
    // interface's root relies on.
    WidgetFixture() : camera(CreateUiRoot()->GetComponentInChildren<UiCamera>()) {}

    void Show(const std::string& yaml) {
        layout = ShowTestLayout(yaml);
        // One frame lets the new layout start before a test looks at it.
        Step();
    }

    engine::SceneObject* Part(std::string_view name) const { return layout->FindDescendant(name); }

    template <class T>
    T* Get(std::string_view name) const {
        // The part is used without a test for null, so the name must be in the layout shown last.
        return Part(name)->GetComponent<T>();
    }

    Vec2 PointOf(std::string_view name) const { return ScreenPointOf(Part(name)); }

    // An empty string stands for no hit.
    std::string HitAt(Vec2 point) const {
        const engine::SceneObject* hit = camera->HitTest(point);
        return hit ? hit->Name() : "";
    }

    void Touch(engine::TouchPhase phase, Vec2 point) {
        engine::Input::QueueTouch(0, phase, point);
        Step();
    }

    void Tap(std::string_view name) {
        Touch(engine::TouchPhase::Began, PointOf(name));
        // The point is measured again for the release, so a part that moved in the frame between
        // is still met.
        Touch(engine::TouchPhase::Ended, PointOf(name));
    }

    // The finger rests at the end, so nothing coasts.
    void Drag(Vec2 from, Vec2 by) {
        Touch(engine::TouchPhase::Began, from);
        Touch(engine::TouchPhase::Moved, from + by);
        // Fifteen frames are half a second.
        Step(15);
        Touch(engine::TouchPhase::Ended, from + by);
    }

    std::vector<engine::DrawCall> Draw() const { return camera->GetComponent<engine::Camera>()->BuildPass().calls; }

    Ref<UiCamera> camera;
    Ref<engine::SceneObject> layout;
};

// Writes down the touches that its object gets.
class TouchRecorder final : public engine::Component, public virtual IPointerHandler {
public:
    // Each entry ends in a space, so expected strings do too.
    void OnPress(bool isDown) override { Calls += isDown ? "down " : "up "; }
    void OnClick() override { Calls += "click "; }

    std::string Calls;
};

}  // namespace kelvos::widgets
