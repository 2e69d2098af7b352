#pragma once

#include "runtime/widgets/Widget.h"

namespace kelvos::engine {
class Material;
class Texture;
}  // namespace kelvos::engine

namespace kelvos::widgets {

// A widget that shows the material of the mesh renderer beside it, in its place among the other widgets.
//
// In a bundle: "MaterialQuad".
class MaterialQuad final : public Widget {
public:
    bool IsBare() const override { return false; }
    engine::Texture* GetTexture() const override;
    engine::Material* CustomMaterial() const override;

private:
    void BuildQuads(Quads& target, float pixelsPerUnit) override;
};

}  // namespace kelvos::widgets
