#pragma once

namespace kelvos::widgets {
class TweenTrigger;
}  // namespace kelvos::widgets

namespace kelvos::engine {
class SceneObject;
}  // namespace kelvos::engine

namespace kelvos {

// An element's handle on the tween trigger of its root.
class UXTween final : public Object {
public:
    void Init(engine::SceneObject* uiRoot);
    bool Enable() const;
    void SetEnable(bool enable);
    void ResetUIPlayTweenTargetToBegining();

    Ref<widgets::TweenTrigger> ToolkitTweenPlayer;
};

}  // namespace kelvos
