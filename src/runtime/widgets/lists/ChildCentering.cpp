/*
 * Picks a child, measures how far it is from the middle of the panel and hands that distance to
 * the scroll view, which does the moving. OnFrame watches the view's state from frame to frame:
 * the end of a drag starts a snap, and the end of a glide reports the finish.
 */
#include "runtime/widgets/lists/ChildCentering.h"

#include "runtime/engine/assets/LoadContext.h"
#include "runtime/engine/assets/PropertyBag.h"
#include "runtime/engine/scene/CloneMap.h"
#include "runtime/engine/scene/SceneObject.h"
#include "runtime/widgets/Panel.h"
#include "runtime/widgets/lists/ScrollView.h"

namespace kelvos::widgets {

ScrollView* ChildCentering::View() const {
    return GetSceneObject()->GetComponentInParent<ScrollView>();
}

// The result is in the view's local units, as GlideBy expects. View and panel must exist, which
// callers check first.
Vec2 ChildCentering::OffsetToMiddle(const engine::SceneObject* child) const {
    const ScrollView* view = View();
    const Vec2 place(view->GetSceneObject()->InverseTransformPoint(child->Position()));
    return view->GetPanel()->LocalRect().Center() - place;
}

void ChildCentering::CenterOn(engine::SceneObject* child) {
    ScrollView* view = View();
    if (!child || !view || !view->GetPanel()) {
        return;
    }
    // GlideBy cuts the offset to the view's range, so a child near an end may stop short of the
    // middle.
    view->GlideBy(OffsetToMiddle(child));
    centered = child;
    gliding = true;
    OnCenter(child);
}

void ChildCentering::CenterOnNearest() {
    engine::SceneObject* nearest = nullptr;
    for (engine::SceneObject* child : GetSceneObject()->Children()) {
        if (child->ActiveSelf() && (!nearest || OffsetToMiddle(child).Length() < OffsetToMiddle(nearest).Length())) {
            nearest = child;
        }
    }
    CenterOn(nearest);
}

void ChildCentering::OnFrame(float) {
    const ScrollView* view = View();
    if (!view || !view->GetPanel()) {
        return;
    }
    // The exchange comes first so that the last state is stored on each checked frame, even with
    // Snaps off.
    if (std::exchange(wasDragging, view->IsDragging()) && !view->IsDragging() && Snaps) {
        CenterOnNearest();
    }
    if (gliding && !view->IsGliding()) {
        gliding = false;
        // A new drag also ends a glide, and that does not count as finishing.
        if (!view->IsDragging()) {
            OnFinished();
        }
    }
}

void ChildCentering::OnLoad(const engine::PropertyBag& properties, engine::LoadContext&) {
    Snaps = properties.GetBool("snaps", true);
}

void ChildCentering::OnCloned(const engine::CloneMap& map) {
    map.Remap(centered);
    OnDestroy();
}

void ChildCentering::OnDestroy() {
    OnCenter = nullptr;
    OnFinished = nullptr;
}

}  // namespace kelvos::widgets
