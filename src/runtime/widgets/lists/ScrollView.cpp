/*
 * Moves content by drag, wheel, glide or its own momentum, with Shift making the actual move.
 * AllowedRange says how far the content may go from where it is now, so zero lies outside the
 * range exactly when the content is out of bounds, and Nearest of zero is the way back. OnFrame
 * runs one motion at a time: a drag comes before a glide, and a glide before coasting.
 */
#include "runtime/widgets/lists/ScrollView.h"

#include "runtime/engine/assets/LoadContext.h"
#include "runtime/engine/assets/PropertyBag.h"
#include "runtime/engine/scene/SceneObject.h"
#include "runtime/widgets/Measuring.h"
#include "runtime/widgets/Panel.h"

namespace kelvos::widgets {

namespace {

// Rates are per second, of an exponential approach.
constexpr float FRICTION_RATE = 4.0f;
constexpr float BRAKE_RATE = 30.0f;
constexpr float SPRING_RATE = 12.0f;
constexpr float OVERDRAG_SHARE = 0.4f;
constexpr float RESTING_SPEED = 10.0f;
constexpr float RESTING_DISTANCE = 0.5f;
constexpr float UNITS_PER_NOTCH = 90.0f;

}  // namespace

Vec2 ScrollView::Range::Nearest(Vec2 offset) const {
    return {Clamp(offset.x, low.x, high.x), Clamp(offset.y, low.y, high.y)};
}

Panel* ScrollView::GetPanel() const {
    return GetComponent<Panel>();
}

Rect ScrollView::ContentBounds() const {
    return MeasureIn(GetSceneObject(), GetSceneObject()).value_or(Rect());
}

// The clip region without its faded edges.
Rect ScrollView::Window() const {
    const Panel* panel = GetPanel();
    if (!panel) {
        return {};
    }
    const Rect region = panel->LocalRect();
    return Rect::FromMinMax(region.Min() + panel->EffectiveSoftness(), region.Max() - panel->EffectiveSoftness());
}

// The half unit of tolerance keeps rounding in the measured sizes from counting as overflow.
bool ScrollView::ShouldMoveHorizontally() const {
    return ContentBounds().width > Window().width + RESTING_DISTANCE;
}

bool ScrollView::ShouldMoveVertically() const {
    return ContentBounds().height > Window().height + RESTING_DISTANCE;
}

Vec2 ScrollView::AlongAxis(Vec2 offset) const {
    return {CanMoveHorizontally() ? offset.x : 0.0f, CanMoveVertically() ? offset.y : 0.0f};
}

ScrollView::Range ScrollView::AllowedRange() const {
    const std::optional<Rect> content = MeasureIn(GetSceneObject(), GetSceneObject());
    // An empty range of zeros means that nothing may move.
    if (!content || !GetPanel()) {
        return {};
    }
    const Rect window = Window();
    // Low brings the upper edges of content and window together, high the lower ones. A window
    // from 0 to 100 with content from 0 to 300 gives -200 to 0.
    Range range{window.Max() - content->Max(), window.Min() - content->Min()};
    const Vec2 share = PivotShare(ContentPivot);
    // Content smaller than the window turns the range around, so it shrinks to the one resting
    // offset. Content from 20 to 60 in that window gives low 40 and high -20, and a share of 0.5
    // rests it at offset 10.
    if (range.low.x > range.high.x) {
        range.low.x = range.high.x = Lerp(range.high.x, range.low.x, share.x);
    }
    if (range.low.y > range.high.y) {
        range.low.y = range.high.y = Lerp(range.high.y, range.low.y, share.y);
    }
    return {AlongAxis(range.low), AlongAxis(range.high)};
}

void ScrollView::Shift(Vec2 offset) {
    Panel* panel = GetPanel();
    if (!panel || offset == Vec2()) {
        return;
    }
    engine::SceneObject* object = GetSceneObject();
    // The offset is in local units while the position is in the parent's, hence the scale. At
    // scale 2 an offset of 10 moves the object by 20, and the region's -10 undoes that for the
    // window.
    object->SetLocalPosition(object->LocalPosition() + Vec3(offset) * object->LocalScale());
    panel->SetClipRegion(panel->ClipRegion() - Vec4(offset.x, offset.y, 0.0f, 0.0f));
}

void ScrollView::Stop() {
    velocity = {};
    glide.reset();
}

void ScrollView::MoveRelative(Vec3 offset) {
    Stop();
    Shift(Vec2(offset));
}

void ScrollView::SetDragAmount(float x, float y) {
    Stop();
    const Range range = AllowedRange();
    // NaN, such as from 0/0 in a caller's fraction, counts as the start. Otherwise it would end up
    // in the object's position.
    const auto share = [](float value) { return std::isnan(value) ? 0.0f : value; };
    // Y runs the other way from X: amount 0 takes the low end, where the tops meet.
    Shift({Lerp(range.high.x, range.low.x, share(x)), Lerp(range.low.y, range.high.y, share(y))});
}

void ScrollView::ResetPosition() {
    const Vec2 share = PivotShare(ContentPivot);
    // Content that is centred while it fits starts at its beginning when it does not.
    SetDragAmount(share.x == 1.0f ? 1.0f : 0.0f, share.y == 0.0f ? 1.0f : 0.0f);
}

void ScrollView::RestrictWithinBounds() {
    Stop();
    Shift(AllowedRange().Nearest({}));
}

void ScrollView::GlideBy(Vec2 offset) {
    velocity = {};
    // A glide of zero is still set and lasts until the next advance, so whoever waits for its end
    // sees one.
    glide = AllowedRange().Nearest(offset);
}

bool ScrollView::BeginDrag() {
    const bool overflows =
        (CanMoveHorizontally() && ShouldMoveHorizontally()) || (CanMoveVertically() && ShouldMoveVertically());
    if (dragging || !IsActiveAndEnabled() || (DisableDragIfFits && !overflows)) {
        return false;
    }
    Stop();
    dragging = true;
    draggedThisFrame = {};
    return true;
}

void ScrollView::Drag(Vec3 worldDelta) {
    if (!dragging) {
        return;
    }
    Vec2 offset = AlongAxis(Vec2(GetSceneObject()->WorldToLocal().MultiplyVector(worldDelta)));
    const Vec2 allowed = AllowedRange().Nearest(offset);
    // True if the excess over the range points the same way as the drag. With a range of -220 to
    // -20, a drag of 10 is damped to 4, while -5 leads back and keeps its full length.
    const bool pullsFurtherOut = Dot(offset - allowed, offset) > 0.0f;
    if (pullsFurtherOut) {
        offset *= OVERDRAG_SHARE;
    }
    Shift(offset);
    draggedThisFrame += offset;
}

void ScrollView::EndDrag() {
    // A faster release keeps its velocity and coasts on. A slow one only returns to the bounds.
    if (std::exchange(dragging, false) && velocity.Length() < RESTING_SPEED) {
        GlideBy({});
    }
}

void ScrollView::TurnWheel(float notches) {
    if (IsActiveAndEnabled() && !dragging) {
        const float distance = notches * UNITS_PER_NOTCH;
        // What is left of the current glide is added, so quick notches add up.
        GlideBy(glide.value_or(Vec2()) + (CanMoveVertically() ? Vec2(0.0f, -distance) : Vec2(distance, 0.0f)));
    }
}

void ScrollView::OnFrame(float dt) {
    if (dt <= 0.0f) {
        return;
    }
    if (dragging) {
        // Averaging with the old velocity smooths the release speed, and holding still halves it
        // each frame: 800, 400, 200.
        velocity = Lerp(velocity, std::exchange(draggedThisFrame, {}) / dt, 0.5f);
    } else if (glide) {
        AdvanceGlide(dt);
    } else if (velocity != Vec2()) {
        Coast(dt);
    }
}

void ScrollView::Coast(float dt) {
    Shift(velocity * dt);
    // Past an end the stronger brake applies, and the glide below brings the content back once it
    // is slow.
    const bool beyondTheEnd = AllowedRange().Nearest({}) != Vec2();
    velocity *= std::exp(-(beyondTheEnd ? BRAKE_RATE : FRICTION_RATE) * dt);
    if (velocity.Length() < RESTING_SPEED) {
        GlideBy({});
    }
}

void ScrollView::AdvanceGlide(float dt) {
    const bool arrives = glide->Length() < RESTING_DISTANCE;
    // The last bit is taken whole, so the steps add up to exactly the requested offset.
    const Vec2 step = arrives ? *glide : *glide * (1.0f - std::exp(-SPRING_RATE * dt));
    Shift(step);
    *glide -= step;
    if (arrives) {
        glide.reset();
    }
}

void ScrollView::OnDisable() {
    dragging = false;
    // No frames will advance the glide now, so its remainder is applied at once and the content
    // rests at its goal.
    Shift(glide.value_or(Vec2()));
    Stop();
}

void ScrollView::OnLoad(const engine::PropertyBag& properties, engine::LoadContext&) {
    Axis = properties.GetEnum("movement", Axis);
    ContentPivot = properties.GetEnum("pivot", ContentPivot);
    DisableDragIfFits = properties.GetBool("disableDragIfFits", true);
}

}  // namespace kelvos::widgets
