#pragma once

#include "runtime/engine/scene/Component.h"
#include "runtime/widgets/Pivot.h"

namespace kelvos::engine {
class LoadContext;
class PropertyBag;
}  // namespace kelvos::engine

namespace kelvos::widgets {

// Pins its object to a side or a corner of the screen.
//
// In a bundle: "ScreenAnchor" with `side`.
class ScreenAnchor final : public engine::Component {
public:
    void Apply();
    void OnLateFrame(float dt) override;
    void OnLoad(const engine::PropertyBag& properties, engine::LoadContext& context) override;

    Pivot ScreenSide = Pivot::Center;
};

// Moves and resizes its object by a share of each change in the screen's size. Layouts are built
// for DESIGN_SIZE. It adds differences only, so what code has done to the object is kept.
//
// In a bundle: "ScreenFit" with `position` and `size`, the two shares.
class ScreenFit final : public engine::Component {
public:
    static constexpr Vec2 DESIGN_SIZE{1280.0f, 720.0f};

    void Apply();
    void OnLoad(const engine::PropertyBag& properties, engine::LoadContext& context) override;
    void OnParentChanged() override;

private:
    Vec2 positionShare;
    Vec2 sizeShare;
    Vec2 appliedMove;
    Vec2 appliedGrowth;
};

// Lets a clip move its object away from wherever it stands, by the property "offset".
class AnimatedOffset final : public engine::Component {
public:
    void OnAnimate(std::string_view property, Vec4 value) override;

private:
    Vec3 applied;
};

}  // namespace kelvos::widgets
