/*
 * Drives a table layout reached through its list component: reads and sets layout options, scrolls
 * to a given item and centres the contents. Component and layout may both be missing, and the
 * getters then give neutral answers such as zero padding or false. Clearing without destroying
 * undoes the shift made by centring.
 */
#include "game/ui/framework/lists/UXTable.h"

#include "game/ui/framework/UXUtils.h"
#include "game/ui/framework/elements/UXElement.h"
#include "game/ui/framework/elements/UXFactory.h"
#include "game/ui/framework/lists/UXListComponents.h"
#include "game/views/camera/UXCamera.h"
#include "runtime/engine/scene/SceneObject.h"
#include "runtime/widgets/Measuring.h"
#include "runtime/widgets/Panel.h"
#include "runtime/widgets/lists/ScrollView.h"
#include "runtime/widgets/lists/Table.h"

namespace kelvos {

UXTable::UXTable(UXFactory* uxFactory, UXCamera* uxCamera, UXTableComponent* component)
    : AbstractUXList(uxFactory, uxCamera, component), tableComponent(component) {}

widgets::Table* UXTable::Layout() const {
    return tableComponent ? Cast<widgets::Table>(tableComponent->ToolkitLayout) : nullptr;
}

Vec2 UXTable::Padding() const {
    return Layout() ? Layout()->Padding : Vec2::Zero();
}

bool UXTable::HideInactive() const {
    return Layout() && Layout()->HideInactive;
}

void UXTable::SetHideInactive(bool hide) {
    if (Layout()) {
        Layout()->HideInactive = hide;
    }
}

bool UXTable::CanScroll() const {
    const widgets::ScrollView* view = tableComponent ? tableComponent->ToolkitScrollView.Get() : nullptr;
    if (!view) {
        return false;
    }
    return view->CanMoveHorizontally() ? view->ShouldMoveHorizontally() : view->ShouldMoveVertically();
}

void UXTable::ScrollToItem(UXElement* item) {
    if (!tableComponent || !tableComponent->ToolkitScrollView || !tableComponent->ToolkitPanel) {
        return;
    }
    const Rect content = widgets::MeasureIn(root, root).value_or(Rect());
    const Vec2 softness = tableComponent->ToolkitPanel->EffectiveSoftness();
    const Vec3 place = item->Root()->LocalPosition();
    // Rows run downward, so both their places and the far end are negative.
    const bool vertical = tableComponent->ToolkitScrollView->CanMoveVertically();
    // With softness 10, the content's far edge at -490 and an item at -250, the far end is 500 and
    // the share 0.5.
    const float distance = vertical ? -place.y : place.x;
    const float farEnd = vertical ? softness.y - content.y : content.XMax() + softness.x;
    // The floor of 1 prevents a division by zero when the content is empty.
    Scroll(Clamp01(distance / std::max(1.0f, farEnd)));
}

void UXTable::AutoCenter() {
    if (Count() == 0) {
        return;
    }
    if (!autoCenterPosition) {
        // Saved on the first call only, so repeated calls do not shift an already shifted table
        // further.
        autoCenterPosition = LocalPosition();
    }
    SetWidth(0.0f);
    // A size of 300 and a padding of 20 give 320, so the table moves 160 to the left.
    const float width = UXUtils::CalculateElementSize(this).x + Padding().x;
    SetLocalPosition(*autoCenterPosition - Vec3(width / 2.0f, 0.0f, 0.0f));
}

void UXTable::ClearWithoutDestroy() {
    AbstractUXList::ClearWithoutDestroy();
    if (autoCenterPosition) {
        SetLocalPosition(*autoCenterPosition);
    }
}

void UXTable::InternalDestroyComponent() {
    // From here Layout() returns null and the methods above fall back to their defaults.
    tableComponent = nullptr;
    AbstractUXList::InternalDestroyComponent();
}

}  // namespace kelvos
