#pragma once

#include "runtime/engine/scene/Component.h"
#include "runtime/engine/scene/EngineObject.h"
#include "runtime/engine/scene/Routine.h"
#include "runtime/engine/scene/SceneObject.h"
#include "runtime/widgets/camera/IPointerHandler.h"

namespace kelvos::widgets {
class Toggle;
}  // namespace kelvos::widgets

namespace kelvos::engine {
class CloneMap;
class SceneObject;
}  // namespace kelvos::engine

namespace kelvos {

class UXButton;
class UXCheckbox;

// Passes the touches on a scene object to its button element.
class UXButtonComponent final : public engine::Component, public virtual widgets::IPointerHandler {
public:
    void OnClick() override;
    void OnPress(bool isDown) override;
    void OnCloned(const engine::CloneMap& map) override;

    Weak<UXButton> Button;
};

// Passes a toggle's changes to its checkbox element, from the first frame after the one that made it.
class UXCheckboxComponent final : public engine::Component {
public:
    void Connect(UXCheckbox* checkbox, widgets::Toggle* toggle);
    // Unlike the toggle itself, this can turn a member of a radio group off.
    void SetSelected(bool selected);
    void SelectOnNextFrame(bool value);

    void OnStart() override;
    void OnCloned(const engine::CloneMap& map) override;
    void OnDestroy() override;

private:
    void OnSelectStateChanged();
    engine::Routine SelectAfterAFrame(bool value);

    Weak<UXCheckbox> element;
    Weak<widgets::Toggle> source;
    bool hasStarted = false;
};

// Adds a bridge in the place of any that the object has from being cloned or wrapped before.
template <class T>
T* AddFreshBridge(engine::SceneObject* object) {
    engine::DestroyImmediate(object->GetComponent<T>());
    return object->AddComponent<T>();
}

}  // namespace kelvos
