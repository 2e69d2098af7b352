#pragma once

#include "runtime/widgets/Widget.h"

namespace kelvos::engine {
class CloneMap;
class LoadContext;
class Material;
class PropertyBag;
class Texture;
}  // namespace kelvos::engine

namespace kelvos::widgets {

struct Quads;

// A widget that shows a whole texture, which may be a render target.
//
// In a bundle: "Picture" with `texture`.
class Picture final : public Widget {
public:
    engine::Texture* GetTexture() const override { return texture; }
    void SetTexture(engine::Texture* value);
    // A material for this widget alone, made on first use, for another shader or a shader property.
    engine::Material* OwnMaterial();

    bool IsBare() const override { return false; }
    engine::Material* CustomMaterial() const override { return material; }
    void OnLoad(const engine::PropertyBag& properties, engine::LoadContext& context) override;
    void OnCloned(const engine::CloneMap& map) override;

private:
    void BuildQuads(Quads& target, float pixelsPerUnit) override;

    Ref<engine::Texture> texture;
    Ref<engine::Material> material;
};

}  // namespace kelvos::widgets
