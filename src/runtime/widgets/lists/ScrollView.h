#pragma once

#include "runtime/engine/scene/Component.h"
#include "runtime/widgets/Pivot.h"

namespace kelvos::engine {
class LoadContext;
class PropertyBag;
}  // namespace kelvos::engine

namespace kelvos::widgets {

class Panel;

KELVOS_ENUM(Movement, Horizontal, Vertical, Unrestricted);

// Scrolls what is below its object, when any collider in it is dragged.
//
// It moves the object one way and the region of the object's panel the other, so the window stays put.
//
// In a bundle: "ScrollView" with `movement`, `pivot` and `disableDragIfFits`.
class ScrollView final : public engine::Component {
public:
    Panel* GetPanel() const;
    // In the panel's own units; of size zero when there is nothing in it.
    Rect ContentBounds() const;
    bool CanMoveHorizontally() const { return Axis != Movement::Vertical; }
    bool CanMoveVertically() const { return Axis != Movement::Horizontal; }
    // Whether the content is larger than the window.
    bool ShouldMoveHorizontally() const;
    bool ShouldMoveVertically() const;
    bool IsDragging() const { return dragging; }
    bool IsGliding() const { return glide.has_value(); }
    // Whether it is still moving by itself.
    bool IsCoasting() const { return IsGliding() || velocity != Vec2(); }

    // These four act at once and end any glide.
    void MoveRelative(Vec3 offset);
    // From 0, the left or the top, to 1.
    void SetDragAmount(float x, float y);
    void ResetPosition();
    void RestrictWithinBounds();
    // Moves the content smoothly, but not beyond its ends.
    void GlideBy(Vec2 offset);

    // For the camera. BeginDrag answers whether the view takes the drag.
    bool BeginDrag();
    void Drag(Vec3 worldDelta);
    void EndDrag();
    void TurnWheel(float notches);

    void OnLoad(const engine::PropertyBag& properties, engine::LoadContext& context) override;
    void OnFrame(float dt) override;
    void OnDisable() override;

    Movement Axis = Movement::Vertical;
    // Where content that is smaller than the window rests.
    Pivot ContentPivot = Pivot::TopLeft;
    bool DisableDragIfFits = true;

private:
    // The offsets by which the content may move from where it is, per axis.
    struct Range {
        Vec2 low;
        Vec2 high;

        Vec2 Nearest(Vec2 offset) const;
    };

    Rect Window() const;
    Range AllowedRange() const;
    Vec2 AlongAxis(Vec2 offset) const;
    void Shift(Vec2 offset);
    void Stop();
    void Coast(float dt);
    void AdvanceGlide(float dt);

    bool dragging = false;
    Vec2 draggedThisFrame;
    // Units a second.
    Vec2 velocity;
    // What is left of the way.
    std::optional<Vec2> glide;
};

}  // namespace kelvos::widgets
