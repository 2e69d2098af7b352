#pragma once

#include "runtime/engine/scene/Component.h"
#include "runtime/widgets/camera/IPointerHandler.h"

namespace kelvos {

class UXLabel;

// Opens the web link under a tap on the label of its scene object, which needs a collider.
class LabelLinkOpener final : public engine::Component, public virtual widgets::IPointerHandler {
public:
    explicit LabelLinkOpener(UXLabel* label);

    void OnClick() override;

private:
    Weak<UXLabel> label;
};

}  // namespace kelvos
