#pragma once

#include "runtime/widgets/Widget.h"

namespace kelvos::engine {
class LoadContext;
class PropertyBag;
class Texture;
}  // namespace kelvos::engine

namespace kelvos::widgets {

class Atlas;
struct Quads;

// Horizontal fills from the left, vertical from the bottom, radial clockwise from the top.
KELVOS_ENUM(FillMode, Horizontal, Vertical, Radial);

// A widget that shows a picture of an atlas, stretched between its borders.
//
// In a bundle: "Sprite" with `atlas`, `sprite`, `fillMode` and `fill`.
class Sprite final : public Widget {
public:
    Atlas* GetAtlas() const { return atlas; }
    void SetAtlas(Atlas* value);
    const std::string& SpriteName() const { return spriteName; }
    void SetSpriteName(const std::string& value);
    // Whether the atlas has a picture of that name.
    bool IsValid() const;
    Vec4 Border() const;

    float FillAmount() const { return fillAmount; }
    // Clamped to 0..1; NaN counts as 0.
    void SetFillAmount(float value);
    void SetFillMode(FillMode value);

    bool IsBare() const override { return false; }
    engine::Texture* GetTexture() const override;
    void OnLoad(const engine::PropertyBag& properties, engine::LoadContext& context) override;

private:
    void BuildQuads(Quads& target, float pixelsPerUnit) override;

    Ref<Atlas> atlas;
    std::string spriteName;
    FillMode fillMode = FillMode::Horizontal;
    float fillAmount = 1.0f;
};

}  // namespace kelvos::widgets
