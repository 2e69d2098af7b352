#pragma once

#include "game/core/EventId.h"
#include "game/core/IEventObserver.h"
#include "game/ui/framework/lists/UXScrollSpriteHandler.h"
#include "runtime/engine/scene/Component.h"
#include "runtime/engine/scene/Routine.h"

namespace kelvos::widgets {
class ChildCentering;
class ChildLayout;
class Grid;
class Panel;
class ScrollView;
}  // namespace kelvos::widgets

namespace kelvos::engine {
class CloneMap;
}  // namespace kelvos::engine

namespace kelvos {

class AbstractUXList;

// Joins a list element to its layout, and to the panel and scroll view on its object's parent.
class AbstractUXListComponent : public engine::Component, public virtual IEventObserver {
public:
    void Init(AbstractUXList* owner);

    // Lays the items out, and takes the scroll view back to its start unless it is to keep its place.
    void RepositionItems(bool delayedReposition, bool keepPlace = false);
    virtual void Scroll(float location) = 0;
    virtual float GetCurrentScrollPosition(bool softClip) const = 0;
    // Whether a drag would move the content.
    bool IsScrollable() const;
    virtual void UpdateScrollArrows();
    void HideScrollArrows();

    EatResponse OnEvent(EventId id, const Cookie& cookie) override;
    void OnFrame(float dt) override;
    void OnCloned(const engine::CloneMap& map) override;
    void OnDestroy() override;

    // Each is null when the layout lacks it.
    Ref<widgets::ChildLayout> ToolkitLayout;
    Ref<widgets::Panel> ToolkitPanel;
    Ref<widgets::ScrollView> ToolkitScrollView;
    Ref<widgets::ChildCentering> ToolkitCentering;
    Delegate<void()> RepositionCallback;

protected:
    virtual void ResetScrolling();
    // From 0 at the top or the left to 1; `margin` is left out at both ends of the window.
    float ScrollShare(bool vertical, float margin) const;

    Weak<AbstractUXList> list;
    bool observesFrames = true;

private:
    engine::Routine RepositionOnNextFrame();
    void Disconnect();

    UXScrollSpriteHandler scrollSpriteHandler;
};

// The part of a UXGrid that works on its scene object.
class UXGridComponent final : public AbstractUXListComponent {
public:
    widgets::Grid* ToolkitGrid() const;
    bool IsVertical() const;

    void Scroll(float location) override;
    float GetCurrentScrollPosition(bool softClip) const override;
    void UpdateScrollArrows() override;
    void CullScrollObjects(bool enable, float cullFactor);
    void CenterElementsInPanel();

    void OnFrame(float dt) override;

private:
    static constexpr float MIN_CULLING_FACTOR = 2.0f;

    void ResetScrolling() override;
    bool ScrollsVertically() const;
    void CullItems();
    engine::Routine CenterOnNextFrame();
    void DoCenterElementsInPanel();

    bool manualCullGUIObjects = false;
    float cullingFactor = MIN_CULLING_FACTOR;
};

// The part of a UXTable that works on its scene object.
class UXTableComponent final : public AbstractUXListComponent {
public:
    void Scroll(float location) override;
    float GetCurrentScrollPosition(bool softClip) const override;
};

}  // namespace kelvos
