/*
 * Turns touches and the wheel into calls on the components of the object that was hit, and hands
 * the same tree to the batcher for drawing. Each frame refits the layout if the screen's size has
 * changed, then runs every touch through Press, Move and Release, then the wheel. A finger has an
 * entry in its camera's map from a press that hits something until its release. What was last
 * pressed, hovered and touched is shared by all cameras.
 */
#include "runtime/widgets/camera/UiCamera.h"

#include "runtime/engine/Backend.h"
#include "runtime/engine/io/Input.h"
#include "runtime/engine/render/Camera.h"
#include "runtime/engine/scene/BoxCollider.h"
#include "runtime/engine/scene/CloneMap.h"
#include "runtime/engine/scene/SceneObject.h"
#include "runtime/widgets/Frame.h"
#include "runtime/widgets/camera/DrawOrder.h"
#include "runtime/widgets/camera/IPointerHandler.h"
#include "runtime/widgets/camera/ScreenPlacement.h"
#include "runtime/widgets/controls/TextInput.h"
#include "runtime/widgets/lists/ScrollView.h"

namespace kelvos::widgets {

namespace {

// How far a finger may wander, in widget units, and still click.
constexpr float DRAG_THRESHOLD = 14.0f;

// Press replaces all three at once. Release clears only the hovered object, so a text field stays
// selected after the finger has left it.
struct PointerState {
    Weak<engine::SceneObject> selected;
    Weak<engine::SceneObject> hovered;
    Vec3 lastWorldPosition;
};

PointerState& Pointer() {
    static PointerState state;
    return state;
}

// An earlier handler may switch a later one off, so each is looked at when its turn comes.
template <class Call>
void NotifyHandlers(engine::SceneObject* object, Call call) {
    for (engine::Component* component : ToPointers(object->Components())) {
        auto* handler = Cast<IPointerHandler>(component);
        if (handler && IsAlive(component) && component->Enabled()) {
            call(*handler);
        }
    }
}

}  // namespace

void UiRoot::OnEnable() {
    FitScreen();
}

void UiRoot::OnFrame(float) {
    FitScreen();
}

// At a height of 720 the scale is 2/720, so 360 units of the tree make one world unit, half the
// screen. A height of zero counts as 1 to keep the division finite.
void UiRoot::FitScreen() {
    // The camera sees two units from top to bottom.
    const Vec3 scale = Vec3::One() * (2.0f / static_cast<float>(std::max(engine::Screen::Height(), 1)));
    if (GetSceneObject()->LocalScale() != scale) {
        GetSceneObject()->SetLocalScale(scale);
    }
}

UiCamera* UiCamera::Above(const engine::SceneObject* object) {
    return object->GetComponentInParent<UiCamera>();
}

// A scale of zero or less counts as 1, since ScreenSizeInUnits divides by the result. With a scale
// of 1.5, a screen 1080 pixels high is 720 units high.
float UiCamera::PixelsPerUnit() const {
    const float scale = GetSceneObject()->LocalScale().x;
    return scale > 0.0f ? scale : 1.0f;
}

Vec2 UiCamera::ScreenSizeInUnits() const {
    return engine::Screen::Size() / PixelsPerUnit();
}

// With no camera component beside it, the lens is orthographic.
Lens UiCamera::GetLens() const {
    const Vec3 eye = GetSceneObject()->Position();
    const auto* camera = GetComponent<engine::Camera>();
    if (!camera || camera->Orthographic) {
        return Lens::Orthographic(eye, engine::Screen::Size());
    }
    return Lens::Perspective(eye, engine::Screen::Size(), camera->FieldOfView, camera->NearClipPlane,
                             camera->FarClipPlane);
}

// Both axes are divided by half the height, so units stay square: on a screen of 1280 by 720, the
// pixel (1280, 720) lies about (1.78, 1) from the camera. The lens plays no part here.
Vec3 UiCamera::ToWorld(Vec2 screenPoint) const {
    const Vec2 half = engine::Screen::Size() * 0.5f;
    return GetSceneObject()->Position() + Vec3((screenPoint - half) / half.y);
}

DrawOrder UiCamera::Order() const {
    return DrawOrder::Collect(GetSceneObject(), GetLens());
}

engine::SceneObject* UiCamera::HitTest(Vec2 screenPoint) const {
    return Order().HitTest(screenPoint);
}

std::optional<Vec2> UiCamera::FindTouchPoint(engine::SceneObject* object) const {
    // Every pair of shares is tried, 25 points for each collider, the middle first. The shares
    // near 0 and 1 find a box of which only a strip along the edge is left uncovered.
    constexpr std::array<float, 5> SHARES = {0.5f, 0.25f, 0.75f, 0.03f, 0.97f};
    const DrawOrder order = DrawOrder::Collect(GetSceneObject(), GetLens());
    const Rect screen = Rect::FromMinMax({}, engine::Screen::Size());
    for (const engine::BoxCollider* collider : object->GetComponentsInChildren<engine::BoxCollider>()) {
        // Through a perspective lens the box is seen at the depth of its middle.
        const Bounds world = collider->WorldBounds();
        const Vec3 depth(0.0f, 0.0f, world.center.z);
        // ToPixels flattens an object at the depth of its origin. The box is therefore shifted to
        // depth zero and given a matrix whose origin lies at the depth of its middle.
        const Bounds box = world.Transformed(order.lens.ToPixels(Mat4::Translation(depth)) * Mat4::Translation(-depth));
        const Rect area = Rect::FromMinMax(Vec2(box.Min()), Vec2(box.Max())).Intersection(screen);
        for (size_t i = 0; i < SHARES.size() * SHARES.size() && !area.IsEmpty(); ++i) {
            const Vec2 point = area.Min() + area.Size() * Vec2(SHARES[i % SHARES.size()], SHARES[i / SHARES.size()]);
            // The hit must be the collider's own object, so a point covered by something else is
            // passed over.
            if (order.HitTest(point) == collider->GetSceneObject()) {
                return point;
            }
        }
    }
    return std::nullopt;
}

bool UiCamera::ClickElement(std::string_view name) {
    for (engine::Drawable* drawable : engine::Drawable::All()) {
        const auto* camera = Cast<UiCamera>(drawable);
        if (!camera || !camera->ReceivesTouches()) {
            continue;
        }
        for (engine::SceneObject* object : camera->GetSceneObject()->SelfAndDescendants(false)) {
            // An object of that name without a reachable point does not end the search; a later
            // one may have it.
            if (const auto point = object->Name() == name ? camera->FindTouchPoint(object) : std::nullopt) {
                engine::Input::QueueTouch(0, engine::TouchPhase::Began, *point);
                // Both phases are at the same point, so the finger never drags and the tap can
                // click. It is only queued here and runs through OnFrame like other touches.
                engine::Input::QueueTouch(0, engine::TouchPhase::Ended, *point);
                return true;
            }
        }
    }
    return false;
}

Vec3 UiCamera::LastWorldPosition() {
    return Pointer().lastWorldPosition;
}

engine::SceneObject* UiCamera::SelectedObject() {
    return Pointer().selected;
}

void UiCamera::SetSelectedObject(engine::SceneObject* object) {
    Pointer().selected = object;
}

engine::SceneObject* UiCamera::HoveredObject() {
    return Pointer().hovered;
}

void UiCamera::SetHoveredObject(engine::SceneObject* object) {
    Pointer().hovered = object;
}

void UiCamera::Submit(const engine::Camera& camera, std::vector<engine::DrawCall>& calls) {
    // Only the camera on the same object draws this tree.
    if (camera.GetSceneObject() == GetSceneObject()) {
        batcher.Submit(DrawOrder::Collect(GetSceneObject(), GetLens()), PixelsPerUnit(), calls);
    }
}

void UiCamera::OnCloned(const engine::CloneMap&) {
    // A finger held on the source's objects belongs to the source, which sends its release; the
    // clone must not send another.
    fingers.clear();
    batcher = {};
}

bool UiCamera::ReceivesTouches() const {
    const auto* camera = GetComponent<engine::Camera>();
    return camera && camera->Enabled() && GetSceneObject()->IsInLayers(EventMask);
}

void UiCamera::OnFrame(float) {
    if (fittedSize != ScreenSizeInUnits()) {
        fittedSize = ScreenSizeInUnits();
        for (ScreenFit* fit : GetSceneObject()->GetComponentsInChildren<ScreenFit>(true)) {
            fit->Apply();
        }
    }

    // Handlers run inside this loop and may queue touches, through ClickElement for one, so it
    // walks a copy.
    for (const engine::Touch& touch : std::vector(engine::Input::Touches())) {
        switch (touch.phase) {
            case engine::TouchPhase::Began:
                Press(touch);
                break;
            case engine::TouchPhase::Moved:
            case engine::TouchPhase::Stationary:
                Move(touch);
                break;
            case engine::TouchPhase::Ended:
                // The last stretch is moved first: if it crosses the drag threshold, the release
                // no longer clicks.
                Move(touch);
                Release(touch.fingerId, true);
                break;
            case engine::TouchPhase::Cancelled:
                Release(touch.fingerId, false);
                break;
        }
    }
    TurnWheel();
}

void UiCamera::OnLateFrame(float) {
    Frame::UpdateAllAnchors();
}

void UiCamera::Press(const engine::Touch& touch) {
    // A finger that goes down again without having ended is let go first, so that its earlier
    // press still gets its one release.
    Release(touch.fingerId, false);
    if (!ReceivesTouches()) {
        return;
    }
    engine::SceneObject* hit = HitTest(touch.position);
    // The frame's keys were pressed before its touches began: the field that has the keyboard takes them before
    // this press moves the keyboard away, or the last letters typed before a click on a button would be lost.
    if (auto* field = IsAlive(Pointer().selected) ? Pointer().selected->GetComponent<TextInput>() : nullptr) {
        field->TypeFrameKeys();
    }
    // A press on nothing clears the selection too, which takes the keyboard from a text field.
    Pointer() = {hit, hit, ToWorld(touch.position)};
    // A finger that hit nothing gets no entry, so its later moves and its release do nothing.
    if (!hit) {
        return;
    }
    fingers[touch.fingerId] = {.pressed = hit, .start = touch.position, .last = touch.position};
    NotifyHandlers(hit, [](IPointerHandler& handler) { handler.OnPress(true); });
}

void UiCamera::Move(const engine::Touch& touch) {
    Finger* finger = Find(fingers, touch.fingerId);
    if (!finger || touch.position == finger->last) {
        return;
    }
    if (!finger->dragging) {
        // Measured from the start, so slow creeping adds up. At 1.5 pixels per unit the threshold
        // is 21 pixels.
        if (Distance(touch.position, finger->start) < DRAG_THRESHOLD * PixelsPerUnit()) {
            return;
        }
        finger->dragging = true;
        auto* view = finger->pressed->GetComponentInParent<ScrollView>();
        // The view is chosen once, as the drag begins. One that refuses the drag gets none of it,
        // while the handlers still do.
        finger->scrollView = view && view->BeginDrag() ? view : nullptr;
    }

    // The last position is not updated below the threshold, so the first delta covers the whole
    // way from the start.
    const Vec3 delta = ToWorld(touch.position) - ToWorld(finger->last);
    finger->last = touch.position;
    Pointer().lastWorldPosition = ToWorld(touch.position);
    if (IsAlive(finger->scrollView)) {
        finger->scrollView->Drag(delta);
    }
    NotifyHandlers(finger->pressed, [delta](IPointerHandler& handler) { handler.OnDrag(delta); });
}

// The release is sent even after touches have been switched off, so that nothing stays pressed.
void UiCamera::Release(int32_t fingerId, bool mayClick) {
    // Taken out of the map before any handler runs, so a second release of this finger finds
    // nothing. The extracted entry keeps the finger's data alive until the end of this method.
    const auto entry = fingers.extract(fingerId);
    if (!entry) {
        return;
    }
    const Finger& finger = entry.mapped();
    Pointer().hovered = nullptr;
    if (IsAlive(finger.scrollView)) {
        finger.scrollView->EndDrag();
    }
    NotifyHandlers(finger.pressed, [](IPointerHandler& handler) { handler.OnPress(false); });

    // Looked up after the release has been sent, since a handler may have switched the collider
    // off in it; then there is no click.
    const auto* collider = finger.pressed->GetComponent<engine::BoxCollider>();
    if (mayClick && !finger.dragging && ReceivesTouches() && collider && collider->IsActiveAndEnabled()) {
        NotifyHandlers(finger.pressed, [](IPointerHandler& handler) { handler.OnClick(); });
    }
}

void UiCamera::TurnWheel() {
    const float notches = engine::Input::WheelDelta();
    if (notches == 0.0f || !ReceivesTouches()) {
        return;
    }
    // The wheel goes to the scroll view above whatever lies under the pointer, so over a spot
    // without a collider it does nothing.
    const engine::SceneObject* hit = HitTest(engine::Input::PointerPosition());
    if (auto* view = hit ? hit->GetComponentInParent<ScrollView>() : nullptr) {
        view->TurnWheel(notches);
    }
}

}  // namespace kelvos::widgets
