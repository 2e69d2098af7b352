#pragma once

#include "game/ui/framework/elements/UXElement.h"

namespace kelvos::widgets {
class Slider;
class Sprite;
}  // namespace kelvos::widgets

namespace kelvos::engine {
class SceneObject;
}  // namespace kelvos::engine

namespace kelvos {

class UXCamera;

// A progress bar.
class UXSlider final : public UXElement {
public:
    UXSlider(UXCamera* uxCamera, engine::SceneObject* root, widgets::Slider* slider);

    float Value() const;
    void SetValue(float value);
    // A factor on the alphas that the layout gave the fill and the background.
    float Alpha() const;
    void SetAlpha(float value);

    void InternalDestroyComponent() override;

private:
    struct FadedSprite {
        Ref<widgets::Sprite> sprite;
        float authoredAlpha = 1.0f;
    };

    Ref<widgets::Slider> slider;
    std::vector<FadedSprite> fadedSprites;
    float alpha = 1.0f;
};

}  // namespace kelvos
