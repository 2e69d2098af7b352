/*
 * Connects a list to the layout, panel, scroll view and centring parts on its scene object and the
 * parent, and drives them. Init finds the parts; laying out then leads to resetting the scroll,
 * refreshing the arrows and telling the callback. Per-frame work passes drags to the list, moves
 * the arrows and, for grids, hides items far from the panel. Grids and tables differ in how they
 * choose the scrolling axis. Disconnect clears the shared references, and later calls and waiting
 * routines test for that.
 */
#include "game/ui/framework/lists/UXListComponents.h"

#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/ui/framework/elements/UXElement.h"
#include "game/ui/framework/elements/UXFactory.h"
#include "game/ui/framework/lists/AbstractUXList.h"
#include "runtime/engine/scene/CloneMap.h"
#include "runtime/engine/scene/SceneObject.h"
#include "runtime/widgets/Measuring.h"
#include "runtime/widgets/Panel.h"
#include "runtime/widgets/Pivot.h"
#include "runtime/widgets/Widget.h"
#include "runtime/widgets/lists/ChildCentering.h"
#include "runtime/widgets/lists/ChildLayout.h"
#include "runtime/widgets/lists/Grid.h"
#include "runtime/widgets/lists/ScrollView.h"

namespace kelvos {

void AbstractUXListComponent::Init(AbstractUXList* owner) {
    list = owner;
    ToolkitLayout = GetComponent<widgets::ChildLayout>();
    ToolkitCentering = GetComponent<widgets::ChildCentering>();
    // The panel and scroll view are taken from the parent, and only if this object has a layout.
    // Centring may sit on either, with this object's own part preferred.
    if (const engine::SceneObject* parent = GetSceneObject()->Parent(); parent && ToolkitLayout) {
        ToolkitPanel = parent->GetComponent<widgets::Panel>();
        ToolkitScrollView = parent->GetComponent<widgets::ScrollView>();
        if (!ToolkitCentering) {
            ToolkitCentering = parent->GetComponent<widgets::ChildCentering>();
        }
    }
    if (ToolkitLayout) {
        // Item roots start with their zero-padded order, so sorting by name sorts by number:
        // 00000005 comes before 00000012, whereas a bare 12 would come before 5.
        ToolkitLayout->SortMode = widgets::Sorting::Alphabetic;
    }
    Service::EventManager->RegisterObserver(this, EventId::AllUXElementsCreated);
}

void AbstractUXListComponent::RepositionItems(bool delayedReposition, bool keepPlace) {
    // The second pass is a routine on this object and is only started while the object is active.
    // An inactive list gets a single pass.
    const bool repeats = ToolkitLayout && delayedReposition && GetSceneObject()->ActiveInHierarchy();
    if (ToolkitLayout) {
        ToolkitLayout->Reposition();
    }
    if (repeats) {
        StartRoutine(RepositionOnNextFrame());
    }
    if (ToolkitPanel && ToolkitScrollView && !keepPlace) {
        ResetScrolling();
    }
    UpdateScrollArrows();
    // When a second pass is due, the callback is left to it, so one call does not report twice.
    if (!repeats) {
        RepositionCallback();
    }
}

engine::Routine AbstractUXListComponent::RepositionOnNextFrame() {
    co_await engine::NextFrame();
    // The list may have been disconnected during the wait; then neither the pass nor the callback
    // runs.
    if (ToolkitLayout) {
        ToolkitLayout->Reposition();
        RepositionCallback();
    }
}

void AbstractUXListComponent::ResetScrolling() {
    ToolkitScrollView->ResetPosition();
}

// Gives the scrolled share from 0 to 1, measured from the top or the left. Content 1000 high in a
// window of 400 can travel 600; if its top is 150 above the window's, the share is 0.25. The
// margin widens the range at both ends. Callers must have checked ToolkitPanel.
float AbstractUXListComponent::ScrollShare(bool vertical, float margin) const {
    // In units; nearer to an end than this is at the end.
    constexpr float TOLERANCE = 0.5f;
    const Rect content = widgets::MeasureIn(GetSceneObject(), ToolkitPanel->GetSceneObject()).value_or(Rect());
    const Rect window = ToolkitPanel->LocalRect();
    const float travel = (vertical ? content.height - window.height : content.width - window.width) + 2.0f * margin;
    const float travelled = (vertical ? content.YMax() - window.YMax() : window.x - content.x) + margin;
    // Testing travel here also keeps content that just fits from causing a division by nearly zero
    // below.
    if (std::abs(travel) < TOLERANCE || std::abs(travelled) < TOLERANCE) {
        return 0.0f;
    }
    return std::abs(travel - travelled) < TOLERANCE ? 1.0f : Clamp01(travelled / travel);
}

bool AbstractUXListComponent::IsScrollable() const {
    const widgets::ScrollView* view = ToolkitScrollView;
    if (!view) {
        return false;
    }
    // Without DisableDragIfFits the view counts as scrollable whatever its content. Otherwise some
    // axis must be both allowed and in need of moving.
    return !view->DisableDragIfFits || (view->CanMoveHorizontally() && view->ShouldMoveHorizontally()) ||
           (view->CanMoveVertically() && view->ShouldMoveVertically());
}

void AbstractUXListComponent::UpdateScrollArrows() {
    if (scrollSpriteHandler.HasSprites()) {
        scrollSpriteHandler.UpdateScrollSprites(GetCurrentScrollPosition(false), IsScrollable());
    }
}

void AbstractUXListComponent::HideScrollArrows() {
    scrollSpriteHandler.HideScrollSprites();
}

EatResponse AbstractUXListComponent::OnEvent(EventId, const Cookie& cookie) {
    scrollSpriteHandler.InitScrollSprites(cookie.TryAs<UXFactory>(), ToolkitScrollView);
    // The qualified call skips the grid's visibility test, so the arrows get their first state
    // even while the list is hidden.
    AbstractUXListComponent::UpdateScrollArrows();
    Service::EventManager->UnregisterObserver(this, EventId::AllUXElementsCreated);
    return EatResponse::NotEaten;
}

void AbstractUXListComponent::OnFrame(float) {
    if (!observesFrames || !ToolkitScrollView || !ToolkitPanel) {
        return;
    }
    // Read before the callback, which may disconnect this component. Disconnect clears panel and
    // scroll view together, so the later test of the panel covers both.
    const bool dragged = ToolkitScrollView->IsDragging();
    if (dragged && list) {
        list->InternalOnDrag();
    }
    // The arrows also follow the coasting after a drag. The callback may have discarded the list.
    if (ToolkitPanel && (dragged || ToolkitScrollView->IsCoasting())) {
        UpdateScrollArrows();
    }
}

// A clone starts out unconnected and needs its own Init.
void AbstractUXListComponent::OnCloned(const engine::CloneMap&) {
    Disconnect();
}

void AbstractUXListComponent::OnDestroy() {
    // Covers a component destroyed before the event that would have unregistered it. The service
    // itself may be gone by then.
    if (Service::EventManager) {
        Service::EventManager->UnregisterObserver(this, EventId::AllUXElementsCreated);
    }
    Disconnect();
}

void AbstractUXListComponent::Disconnect() {
    list = nullptr;
    ToolkitLayout = nullptr;
    ToolkitPanel = nullptr;
    ToolkitScrollView = nullptr;
    ToolkitCentering = nullptr;
    RepositionCallback = nullptr;
    scrollSpriteHandler = {};
}

widgets::Grid* UXGridComponent::ToolkitGrid() const {
    return Cast<widgets::Grid>(ToolkitLayout);
}

bool UXGridComponent::IsVertical() const {
    return ToolkitGrid() && ToolkitGrid()->Direction == widgets::Arrangement::Vertical;
}

// A grid scrolls along its lines, unless its scroll view can only go the other way.
bool UXGridComponent::ScrollsVertically() const {
    // Needs ToolkitScrollView, which callers check first. A vertical grid whose view can't move
    // vertically gives false; any other grid gives true only if its view can't move horizontally.
    return IsVertical() ? ToolkitScrollView->CanMoveVertically() : !ToolkitScrollView->CanMoveHorizontally();
}

void UXGridComponent::ResetScrolling() {
    const Vec4 before = ToolkitPanel->ClipRegion();
    ToolkitScrollView->ResetPosition();
    // The other axis keeps its offset.
    const Vec4 moved = ToolkitPanel->ClipRegion() - before;
    // Hands back only the shift across the scrolling axis. If the region's centre went from (30,
    // -200) to (0, 0), moved is (-30, 200) and a vertically scrolling grid passes on (-30, 0).
    ToolkitScrollView->MoveRelative(ScrollsVertically() ? Vec3(moved.x, 0.0f, 0.0f) : Vec3(0.0f, moved.y, 0.0f));
}

void UXGridComponent::Scroll(float location) {
    if (ToolkitScrollView) {
        const bool vertical = ScrollsVertically();
        ToolkitScrollView->SetDragAmount(vertical ? 0.0f : location, vertical ? location : 0.0f);
        UpdateScrollArrows();
    }
}

float UXGridComponent::GetCurrentScrollPosition(bool softClip) const {
    if (!ToolkitScrollView || !ToolkitPanel) {
        return 0.0f;
    }
    const bool vertical = ScrollsVertically();
    // Soft edges widen the range only for vertical scrolling; horizontally softClip has no effect.
    return ScrollShare(vertical, vertical && softClip ? ToolkitPanel->EffectiveSoftness().y : 0.0f);
}

void UXGridComponent::UpdateScrollArrows() {
    if (list && list->Visible()) {
        AbstractUXListComponent::UpdateScrollArrows();
    }
}

void UXGridComponent::CullScrollObjects(bool enable, float cullFactor) {
    manualCullGUIObjects = enable;
    // The base OnFrame works only with this flag, so culling also switches on the drag callback
    // and the arrow updates.
    observesFrames = enable;
    if (!enable) {
        return;
    }
    if (auto* view = GetSceneObject()->GetComponentInParent<widgets::ScrollView>()) {
        view->DisableDragIfFits = false;
    }
    cullingFactor = std::max(cullFactor, MIN_CULLING_FACTOR);
}

void UXGridComponent::OnFrame(float dt) {
    AbstractUXListComponent::OnFrame(dt);
    // Tested after the base call, whose drag callback may have discarded the list.
    if (manualCullGUIObjects && list && ToolkitPanel) {
        CullItems();
    }
}

// Needs a grid layout, which UXGrid checks before it switches culling on. Items without a widget
// keep their visibility.
void UXGridComponent::CullItems() {
    const std::array<Vec3, 4> corners = ToolkitPanel->WorldCorners();
    const int axis = ToolkitGrid()->Direction == widgets::Arrangement::Horizontal ? 0 : 1;
    for (UXElement* item : list->GetElementList()) {
        if (const widgets::Widget* widget = item->GetUIWidget()) {
            const Bounds bounds = widget->WorldBounds();
            // With a factor of 2, an item 100 high reaches 200 either way. If the panel spans -300
            // to 300, a centre at 450 stays visible, as 250 is inside, and one at 550 is hidden.
            const float reach = bounds.Size()[axis] * cullingFactor;
            const float center = bounds.center[axis];
            item->SetVisible(center - reach <= corners[2][axis] && center + reach >= corners[0][axis]);
        }
    }
}

void UXGridComponent::CenterElementsInPanel() {
    // An inactive object can't wait for the next frame in a routine, so it is centred at once.
    if (GetSceneObject()->ActiveInHierarchy()) {
        StartRoutine(CenterOnNextFrame());
    } else {
        DoCenterElementsInPanel();
    }
}

engine::Routine UXGridComponent::CenterOnNextFrame() {
    co_await engine::NextFrame();
    DoCenterElementsInPanel();
}

void UXGridComponent::DoCenterElementsInPanel() {
    if (ToolkitScrollView) {
        ToolkitScrollView->ContentPivot = widgets::Pivot::Center;
        ToolkitScrollView->ResetPosition();
        return;
    }
    engine::SceneObject* object = GetSceneObject();
    const auto* panel = object->GetComponentInParent<widgets::Panel>();
    if (ToolkitLayout && panel) {
        const Vec3 middle = panel->GetSceneObject()->TransformPoint(Vec3(panel->LocalRect().Center()));
        // Shifts the object by the gap between the two centres: panel middle (5, 2) and content
        // centre (3, 2) give a move of (2, 0). Going through Vec2 drops z, so the depth stays.
        object->SetPosition(object->Position() + Vec3(Vec2(middle - widgets::MeasureInWorld(object).center)));
    }
}

void UXTableComponent::Scroll(float location) {
    if (ToolkitScrollView) {
        // A table has no direction to ask, so vertical wins whenever the view can move that way.
        const bool vertical = ToolkitScrollView->CanMoveVertically();
        ToolkitScrollView->SetDragAmount(vertical ? 0.0f : location, vertical ? location : 0.0f);
    }
}

float UXTableComponent::GetCurrentScrollPosition(bool) const {
    return ToolkitScrollView && ToolkitPanel ? ScrollShare(ToolkitScrollView->CanMoveVertically(), 0.0f) : 0.0f;
}

}  // namespace kelvos
