#pragma once

#include "runtime/engine/scene/Component.h"

namespace kelvos {

// Lets a clip drive the shimmer of a prestige picture: its tracks "NewOffset" and "Alpha" end up
// in the material of the widget on the same scene object.
class PrestigeUIMaterialControl final : public engine::Component {
public:
    void OnAnimate(std::string_view property, Vec4 value) override;
    void OnLateFrame(float dt) override;

    float NewOffset = 1.0f;
    float Alpha = 1.0f;
};

}  // namespace kelvos
