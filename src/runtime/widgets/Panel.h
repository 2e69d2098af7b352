#pragma once

#include "runtime/widgets/Frame.h"

namespace kelvos::engine {
class LoadContext;
class PropertyBag;
}  // namespace kelvos::engine

namespace kelvos::widgets {

KELVOS_ENUM(Clipping, None, Hard, Soft);

// Gives everything below it a common depth and alpha, and may clip it to a region.
//
// In a bundle: "Panel" with `region`, `clipping`, `softness` and `alpha`.
class Panel final : public Frame {
public:
    // Centre x, centre y, width and height, in the panel's own units.
    Vec4 ClipRegion() const { return region; }
    void SetClipRegion(const Vec4& value);
    Rect LocalRect() const override;
    bool Clips() const { return ClipMode != Clipping::None; }
    // The width of the faded edges; zero unless it clips softly.
    Vec2 EffectiveSoftness() const { return ClipMode == Clipping::Soft ? Softness : Vec2(); }

    float Alpha() const override { return alpha; }
    void SetAlpha(float value) override { alpha = value; }
    // Follows the anchors of the panel and of everything below it, now.
    void Refresh();

    void OnLoad(const engine::PropertyBag& properties, engine::LoadContext& context) override;
    void OnAnimate(std::string_view property, Vec4 value) override;

    Clipping ClipMode = Clipping::None;
    Vec2 Softness;

private:
    void Cover(const Rect& rect) override;

    Vec4 region;
    float alpha = 1.0f;
};

}  // namespace kelvos::widgets
