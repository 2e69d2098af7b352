#include "game/ui/framework/elements/UXSlider.h"

#include "game/views/camera/UXCamera.h"
#include "runtime/engine/scene/SceneObject.h"
#include "runtime/widgets/Sprite.h"
#include "runtime/widgets/controls/Slider.h"

namespace kelvos {

UXSlider::UXSlider(UXCamera* uxCamera, engine::SceneObject* root, widgets::Slider* slider)
    : UXElement(uxCamera, root), slider(slider) {
    constexpr size_t FILL_AND_BACKGROUND = 2;
    for (const engine::SceneObject* child : root->Children()) {
        if (auto* sprite = child->GetComponent<widgets::Sprite>();
            sprite && fadedSprites.size() < FILL_AND_BACKGROUND) {
            fadedSprites.push_back({sprite, sprite->Alpha()});
        }
    }
    SetValue(Value());
}

float UXSlider::Value() const {
    return slider ? slider->Value() : 0.0f;
}

void UXSlider::SetValue(float value) {
    if (slider) {
        slider->SetValue(value);
    }
}

float UXSlider::Alpha() const {
    return alpha;
}

void UXSlider::SetAlpha(float value) {
    if (value == alpha) {
        return;
    }
    alpha = value;
    for (const FadedSprite& faded : fadedSprites) {
        faded.sprite->SetAlpha(faded.authoredAlpha * value);
    }
}

void UXSlider::InternalDestroyComponent() {
    slider = nullptr;
    fadedSprites.clear();
}

}  // namespace kelvos
