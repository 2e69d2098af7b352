#include "game/ui/hud/LabelFader.h"

#include "game/core/Service.h"
#include "game/core/time/ViewTimeEngine.h"
#include "game/ui/framework/elements/UXElement.h"
#include "game/ui/framework/elements/UXFactory.h"
#include "game/ui/framework/elements/UXLabel.h"
#include "game/views/camera/UXCamera.h"
#include "runtime/engine/scene/SceneObject.h"
#include "runtime/widgets/Label.h"

namespace kelvos {

LabelFader::LabelFader(UXLabel* label, UXFactory* uxFactory, float showTime, float fadeTime,
                       CompleteDelegate onComplete, int lineCount, UXElement* objectToDestroy)
    : LineCount(lineCount),
      label(label),
      uxFactory(uxFactory),
      objectToDestroy(objectToDestroy),
      onComplete(std::move(onComplete)),
      remainingTime(showTime + fadeTime),
      fadeTime(fadeTime) {
    if (showTime > 0 || fadeTime > 0) {
        Service::ViewTimeEngine->RegisterFrameTimeObserver(this);
    }
}

UXLabel* LabelFader::Label() const {
    return label;
}

void LabelFader::OnViewFrameTime(float dt) {
    remainingTime -= dt;
    if (remainingTime <= 0 || !label) {
        Destroy();
    } else if (remainingTime < fadeTime) {
        const float alpha = remainingTime / fadeTime;
        label->SetTextColor(label->TextColor().WithAlpha(alpha));
        // What stands behind the text, such as its plate, fades with it.
        const widgets::Widget* own = label->GetLabelWidget();
        for (widgets::Widget* backing : label->Root()->GetComponentsInChildren<widgets::Widget>()) {
            if (backing != own) {
                backing->SetAlpha(alpha);
            }
        }
    }
}

void LabelFader::MoveUp(int linesToMove) {
    if (!label) {
        return;
    }
    Vec3 position = label->LocalPosition();
    position.y += static_cast<float>(linesToMove) * label->LineHeight();
    label->SetLocalPosition(position);
    // Judged where the line now stands, which a window below may have raised it to: a line that reaches past the
    // top of the screen, even in part, leaves at once, or it would hang there cut until its time ran out.
    const auto corners = label->GetWorldCorners();
    if (corners && std::ranges::max(*corners, {}, &Vec3::y).y > label->uxCamera->ScreenTop()) {
        Destroy();
    }
}

void LabelFader::Destroy() {
    Service::ViewTimeEngine->UnregisterFrameTimeObserver(this);
    if (uxFactory) {
        uxFactory->DestroyElement(objectToDestroy);
    }
    std::exchange(onComplete, {})(this);
    label = nullptr;
    uxFactory = nullptr;
    objectToDestroy = nullptr;
}

}  // namespace kelvos
