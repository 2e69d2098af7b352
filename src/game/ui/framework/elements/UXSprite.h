#pragma once

#include "game/ui/framework/elements/UXElement.h"

namespace kelvos::widgets {
class Atlas;
class Sprite;
}  // namespace kelvos::widgets

namespace kelvos::engine {
class SceneObject;
}  // namespace kelvos::engine

namespace kelvos {

class UXCamera;

// An element that shows a picture from an atlas.
class UXSprite final : public UXElement {
public:
    static constexpr const char* CLEAR_SPRITE_NAME = "bkgClear";

    UXSprite(UXCamera* uxCamera, engine::SceneObject* root, widgets::Sprite* sprite);

    std::string SpriteName() const;
    // A name that the atlas lacks brings back the layout's own sprite.
    void SetSpriteName(const std::string& name);
    widgets::Atlas* Atlas() const;
    bool SetAtlasAndSprite(widgets::Atlas* atlas, const std::string& name);
    // The nine-slice border: left, bottom, right, top.
    Vec4 Border() const;
    float Alpha() const;
    void SetAlpha(float alpha);
    kelvos::Color Color() const;
    void SetColor(const kelvos::Color& color);
    float FillAmount() const;
    void SetFillAmount(float amount);

    void InternalDestroyComponent() override;
    void OnDestroyElement() override;

    // Whether a rendered model stands in this sprite's place.
    bool IsGeometryProjectorSprite = false;

private:
    Ref<widgets::Sprite> sprite;
    std::string origSpriteName;
};

}  // namespace kelvos
