#pragma once

#include "runtime/engine/scene/Component.h"

namespace kelvos::engine {
class CloneMap;
class LoadContext;
class PropertyBag;
class SceneObject;
}  // namespace kelvos::engine

namespace kelvos::widgets {

class ScrollView;

// Brings one of its object's children to the middle of the scroll view around it: on request, and
// the nearest one after a drag.
//
// In a bundle: "ChildCentering" with `snaps`.
class ChildCentering final : public engine::Component {
public:
    void CenterOn(engine::SceneObject* child);
    engine::SceneObject* CenteredObject() const { return centered; }

    void OnLoad(const engine::PropertyBag& properties, engine::LoadContext& context) override;
    void OnCloned(const engine::CloneMap& map) override;
    void OnFrame(float dt) override;
    void OnDestroy() override;

    // Whether a drag ends on a child.
    bool Snaps = true;
    Delegate<void(engine::SceneObject* child)> OnCenter;
    // When the glide has ended.
    Delegate<void()> OnFinished;

private:
    ScrollView* View() const;
    Vec2 OffsetToMiddle(const engine::SceneObject* child) const;
    void CenterOnNearest();

    Weak<engine::SceneObject> centered;
    bool wasDragging = false;
    bool gliding = false;
};

}  // namespace kelvos::widgets
