/*
 * Reads and writes one alpha for an object, whichever of panel, AnimatedAlpha or widget holds it.
 * An AnimatedAlpha passes what it is given on to a panel beside it, so both agree after a write.
 */
#include "runtime/widgets/Opacity.h"

#include "runtime/engine/assets/LoadContext.h"
#include "runtime/engine/assets/PropertyBag.h"
#include "runtime/engine/scene/SceneObject.h"
#include "runtime/widgets/Panel.h"
#include "runtime/widgets/Widget.h"

namespace kelvos::widgets {

void AnimatedAlpha::SetAlpha(float value) {
    alpha = value;
    if (auto* panel = GetComponent<Panel>()) {
        panel->SetAlpha(value);
    }
}

void AnimatedAlpha::OnLoad(const engine::PropertyBag& properties, engine::LoadContext&) {
    alpha = properties.GetFloat("alpha", 1.0f);
}

void AnimatedAlpha::OnAnimate(std::string_view property, Vec4 value) {
    if (property == "alpha") {
        SetAlpha(value.x);
    }
}

float AlphaOf(const engine::SceneObject* object) {
    if (const auto* panel = object->GetComponent<Panel>()) {
        return panel->Alpha();
    }
    if (const auto* fader = object->GetComponent<AnimatedAlpha>()) {
        return fader->Alpha();
    }
    const auto* widget = object->GetComponent<Widget>();
    return widget ? widget->Alpha() : 1.0f;
}

void SetAlphaOf(engine::SceneObject* object, float alpha) {
    // Asked before the panel, unlike when reading: the fader forwards to the panel, while writing
    // to the panel alone would leave the fader behind.
    if (auto* fader = object->GetComponent<AnimatedAlpha>()) {
        fader->SetAlpha(alpha);
    } else if (auto* panel = object->GetComponent<Panel>()) {
        panel->SetAlpha(alpha);
    } else if (auto* widget = object->GetComponent<Widget>()) {
        widget->SetAlpha(alpha);
    } else {
        object->AddComponent<AnimatedAlpha>()->SetAlpha(alpha);
    }
}

float SharedAlphaOf(const engine::SceneObject* object) {
    float alpha = 1.0f;
    if (const auto* panel = object->GetComponent<Panel>()) {
        alpha = panel->Alpha();
    } else if (const auto* fader = object->GetComponent<AnimatedAlpha>()) {
        alpha = fader->Alpha();
    }
    const auto* widget = object->GetComponent<Widget>();
    // Only a bare widget's alpha passes down: with a panel at 0.5, a bare widget at 0.4 gives 0.2,
    // any other widget leaves 0.5.
    return widget && widget->IsBare() ? alpha * widget->Alpha() : alpha;
}

}  // namespace kelvos::widgets
