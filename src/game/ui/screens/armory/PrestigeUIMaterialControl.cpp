/*
 * Keeps the latest animated values and hands them to the material later in the frame, so the
 * material gets both even if only one track has changed.
 */
#include "game/ui/screens/armory/PrestigeUIMaterialControl.h"

#include "runtime/engine/render/Material.h"
#include "runtime/widgets/Widget.h"

namespace kelvos {

void PrestigeUIMaterialControl::OnAnimate(std::string_view property, Vec4 value) {
    if (property == "NewOffset") {
        NewOffset = value.x;
    } else if (property == "Alpha") {
        Alpha = value.x;
    }
}

void PrestigeUIMaterialControl::OnLateFrame(float) {
    const auto* widget = GetComponent<widgets::Widget>();
    // Without a widget or a custom material the frame is skipped and the values are kept.
    if (engine::Material* material = widget ? widget->CustomMaterial() : nullptr) {
        material->SetFloat("_Offset", NewOffset);
        material->SetFloat("_Alpha", Alpha);
    }
}

}  // namespace kelvos
