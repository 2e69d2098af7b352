/*
 * Gives screens one way to place, size, show, layer, animate and clone a scene object, whatever
 * widgets it carries. Callers work in scaled units: getters multiply the engine's values by the
 * camera's scale, and setters divide by it. Setters go through LiveRoot and so do nothing once the
 * element is discarded or its object is gone, while many getters read the root directly and fall
 * back to a neutral value without one. Tweens and the animator must be set up by their Init
 * methods before the calls that use them have an effect.
 */
#include "game/ui/framework/elements/UXElement.h"

#include "game/core/EventId.h"
#include "game/core/EventManager.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/ui/framework/UXUtils.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/elements/UXTween.h"
#include "game/views/camera/UXCamera.h"
#include "runtime/engine/animation/Animator.h"
#include "runtime/engine/render/Camera.h"
#include "runtime/engine/scene/BoxCollider.h"
#include "runtime/engine/scene/EngineObject.h"
#include "runtime/engine/scene/SceneObject.h"
#include "runtime/widgets/Frame.h"
#include "runtime/widgets/Panel.h"
#include "runtime/widgets/Widget.h"
#include "runtime/widgets/controls/Button.h"
#include "runtime/widgets/controls/ButtonTap.h"
#include "runtime/widgets/tweens/TweenTrigger.h"

namespace kelvos {

namespace {

// A widget of depth d sits at z = -d / DEPTHS_PER_UNIT.
constexpr float DEPTHS_PER_UNIT = 10000.0f;

// Empties an element's tag at the end of the frame: a click handler may still read the tag of the
// item that it has just destroyed, and a tag that names its own element must not outlive that.
class TagRelease final : public engine::EngineObject {
public:
    explicit TagRelease(UXElement* element) : element(element) {}

private:
    void Dismantle() override { element->Tag = nullptr; }

    Ref<UXElement> element;
};

// The table is indexed by the section's number, so its order must follow that of the enum. A
// section past the fourth makes at() throw std::out_of_range.
widgets::Side ToSide(UXAnchorSection section) {
    constexpr std::array<widgets::Side, 4> SIDES = {widgets::Side::Top, widgets::Side::Left, widgets::Side::Bottom,
                                                    widgets::Side::Right};
    return SIDES.at(static_cast<size_t>(section));
}

// Halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4.
Vec3 RoundEach(const Vec3& v) {
    return {RoundHalfEven(v.x), RoundHalfEven(v.y), RoundHalfEven(v.z)};
}

}  // namespace

UXElement::UXElement(UXCamera* uxCamera, engine::SceneObject* root, widgets::Button* enabler)
    : uxCamera(uxCamera), enabler(enabler) {
    InternalSetRoot(root);
}

// Also called after construction by elements that make their root late, such as anchors. The
// widget is looked up once here, so one added to the root afterwards is not seen by the size and
// anchor methods.
void UXElement::InternalSetRoot(engine::SceneObject* newRoot) {
    root = newRoot;
    rootWidget = newRoot ? newRoot->GetComponent<widgets::Widget>() : nullptr;
    if (newRoot) {
        OrigVisible = Visible();
    }
}

engine::SceneObject* UXElement::Root() const {
    return root;
}

// The gate for changes to the scene object. It closes as soon as MarkDiscarded has run, even if
// the object itself is still alive.
engine::SceneObject* UXElement::LiveRoot() const {
    return !discarded && IsAlive(root) ? root.Get() : nullptr;
}

widgets::Widget* UXElement::GetUIWidget() const {
    return rootWidget;
}

float UXElement::UnitScale() const {
    return uxCamera->Scale();
}

// Widgets take whole units: at a scale of 2, a length of 100 becomes 50.
int UXElement::ToWidgetUnits(float length) const {
    return RoundToInt(length / UnitScale());
}

std::string UXElement::RootName() const {
    return root ? root->Name() : std::string();
}

void UXElement::SetRootName(const std::string& name) {
    if (LiveRoot()) {
        root->SetName(name);
    }
}

void UXElement::SetParent(UXElement* parent) {
    if (!LiveRoot()) {
        return;
    }
    // The element keeps its place on the screen and its own scale. Keeping its scale in the world
    // would make it take on whatever an opening transition happens to be doing to either parent.
    const Vec3 scale = root->Parent() ? root->LocalScale() : scaleWhenAttached.value_or(Vec3::One());
    root->SetParent(parent ? parent->Root() : nullptr);
    scaleWhenAttached = scale;
    // While detached, the root keeps the scale that SetParent left it with.
    if (root->Parent()) {
        root->SetLocalScale(scale);
    }
}

// Reads the object's own flag, so an element under a hidden parent can still count as visible.
bool UXElement::Visible() const {
    return IsAlive(root) && root->ActiveSelf();
}

void UXElement::SetVisible(bool visible) {
    if (LiveRoot()) {
        root->SetActive(visible);
    }
}

// An element without an enabler counts as enabled.
bool UXElement::Enabled() const {
    return !enabler || enabler->IsEnabled();
}

void UXElement::SetEnabled(bool enabled) {
    if (LiveRoot() && enabler) {
        enabler->SetIsEnabled(enabled);
    }
    if (auto* feedback = LiveRoot() ? root->GetComponent<widgets::ButtonTap>() : nullptr) {
        feedback->SetEnabled(enabled);
    }
    // The attached button is an element of its own, with its own enabler, and has to follow.
    if (uxButton) {
        uxButton->SetEnabled(enabled);
    }
}

void UXElement::AddUXButton(UXButton* button) {
    // A button attached to itself would make SetEnabled call itself without end.
    uxButton = button != this ? button : nullptr;
}

UXButtonClickedDelegate UXElement::OnElementClicked() const {
    return uxButton ? uxButton->OnClicked : nullptr;
}

// Without an attached button the handler is dropped, so AddUXButton has to come first.
void UXElement::SetOnElementClicked(UXButtonClickedDelegate onClicked) {
    if (uxButton) {
        uxButton->OnClicked = std::move(onClicked);
    }
}

Vec3 UXElement::WorldPosition() const {
    return root ? root->Position() : Vec3::Zero();
}

// The result is in the camera's screen pixels; Position multiplies it by the scale, and
// SetPosition reverses both steps.
Vec3 UXElement::UnScaledPosition() const {
    return root ? uxCamera->Camera()->WorldToScreenPoint(root->Position()) : Vec3::Zero();
}

Vec3 UXElement::Position() const {
    return UnScaledPosition() * UnitScale();
}

void UXElement::SetPosition(const Vec3& position) {
    if (LiveRoot()) {
        // Rounding happens in screen space, before the conversion to the world, so the element
        // lands on whole pixels.
        root->SetPosition(uxCamera->Camera()->ScreenToWorldPoint(RoundEach(position / UnitScale())));
    }
}

Vec3 UXElement::LocalPosition() const {
    return root ? root->LocalPosition() * UnitScale() : Vec3::Zero();
}

void UXElement::SetLocalPosition(const Vec3& position) {
    if (LiveRoot()) {
        // The rounding can shift the value that is read back: at a scale of 2, an x of 101 becomes
        // 50.5, is stored as 50 and reads as 100.
        root->SetLocalPosition(RoundEach(position / UnitScale()));
    }
}

// The scale of the camera is part of the value: at a camera scale of 2, an object whose own scale
// is 1 reads as 2, and writing 2 stores 1.
Vec3 UXElement::LocalScale() const {
    return root ? root->LocalScale() * UnitScale() : Vec3::One();
}

void UXElement::SetLocalScale(const Vec3& scale) {
    if (LiveRoot()) {
        root->SetLocalScale(scale / UnitScale());
    }
}

// Sizes come from the widget on the root itself; without one they read as zero, even if children
// have widgets.
float UXElement::Width() const {
    return rootWidget ? rootWidget->LocalSize().x * UnitScale() : 0.0f;
}

void UXElement::SetWidth(float width) {
    if (LiveRoot() && rootWidget) {
        rootWidget->SetWidth(ToWidgetUnits(width));
    }
}

float UXElement::Height() const {
    return rootWidget ? rootWidget->LocalSize().y * UnitScale() : 0.0f;
}

void UXElement::SetHeight(float height) {
    if (LiveRoot() && rootWidget) {
        rootWidget->SetHeight(ToWidgetUnits(height));
    }
}

engine::BoxCollider* UXElement::Collider() const {
    return root ? root->GetComponent<engine::BoxCollider>() : nullptr;
}

// For callers that expect a collider: its absence is logged, and they fall back to 1.
// ColliderWidth and ColliderHeight instead treat it as normal and return 0 without a warning.
engine::BoxCollider* UXElement::RequiredCollider() const {
    engine::BoxCollider* collider = Collider();
    if (!collider) {
        Service::Logger->WarnFormat("Collider missing for : '{0}'", root ? RootName() : "null root");
    }
    return collider;
}

bool UXElement::HasCollider() const {
    return Collider() != nullptr;
}

// Measured from the collider's bounds in the world and converted by the camera, unlike
// ColliderWidthUnscaled, which returns the collider's own local size.
float UXElement::ColliderWidth() const {
    return HasCollider() ? uxCamera->ScaleColliderHorizontally(Collider()->WorldBounds().Size().x) : 0.0f;
}

float UXElement::ColliderHeight() const {
    return HasCollider() ? uxCamera->ScaleColliderVertically(Collider()->WorldBounds().Size().y) : 0.0f;
}

float UXElement::ColliderXUnscaled() const {
    const engine::BoxCollider* collider = RequiredCollider();
    return collider ? collider->Center.x : 1.0f;
}

float UXElement::ColliderWidthUnscaled() const {
    const engine::BoxCollider* collider = RequiredCollider();
    return collider ? collider->Size.x : 1.0f;
}

std::optional<std::array<Vec3, 4>> UXElement::GetWorldCorners() const {
    return rootWidget ? std::optional(rootWidget->WorldCorners()) : std::nullopt;
}

void UXElement::SkipBoundsCalculations(bool skip) {
    if (!LiveRoot()) {
        return;
    }
    // Reaches the direct children alone; the root's own widget and deeper descendants keep their
    // setting.
    for (const engine::SceneObject* child : root->Children()) {
        if (auto* widget = child->GetComponent<widgets::Widget>()) {
            widget->SkipBounds = skip;
        }
    }
}

// Zero can mean a real depth of 0 or that neither the root nor anything below it has a panel or
// widget.
int UXElement::WidgetDepth() const {
    int depth = 0;
    return root && GetRootDepth(root, depth) ? depth : 0;
}

void UXElement::SetWidgetDepth(int depth) {
    int rootDepth = 0;
    // The present depth has to be read before anything moves, because each part is shifted by the
    // difference from it.
    if (LiveRoot() && GetRootDepth(root, rootDepth)) {
        SetHierarchyDepth(root, depth, rootDepth);
    }
}

// Finds the depth that stands for a whole hierarchy. A panel on the object wins over a widget, and
// either ends the search on that branch; an object with neither takes the lowest depth among its
// children, so children at 5 and 3 give 3. When nothing is found it returns false and leaves depth
// as it was.
bool UXElement::GetRootDepth(engine::SceneObject* object, int& depth) {
    const widgets::Frame* frame = object->GetComponent<widgets::Panel>();
    if (frame || (frame = object->GetComponent<widgets::Widget>())) {
        depth = frame->Depth();
        return true;
    }
    bool found = false;
    for (engine::SceneObject* child : object->Children()) {
        if (int childDepth = 0; GetRootDepth(child, childDepth)) {
            depth = found ? std::min(depth, childDepth) : childDepth;
            found = true;
        }
    }
    return found;
}

// Moves all parts by the same amount, which keeps their order among themselves. With a root depth
// of 3 and a target of 10, a widget at 5 goes to 12.
void UXElement::SetHierarchyDepth(engine::SceneObject* object, int depth, int rootDepth) {
    for (engine::SceneObject* part : object->SelfAndDescendants()) {
        if (auto* widget = part->GetComponent<widgets::Widget>()) {
            widget->SetDepth(widget->Depth() + depth - rootDepth);
            // Uses the depth just written, so a widget at 12 gets z = -0.0012. Its x and y stay as
            // they are, but any z set by other means is lost.
            const float z = -static_cast<float>(widget->Depth()) / DEPTHS_PER_UNIT;
            part->SetLocalPosition(Vec3(Vec2(part->LocalPosition()), z));
        }
        // Not an alternative to the widget: an object with both has both shifted. A panel's depth
        // does not alter z.
        if (auto* panel = part->GetComponent<widgets::Panel>()) {
            panel->SetDepth(panel->Depth() + depth - rootDepth);
        }
    }
}

// Just a panel that was found is cached; while there is none, each call looks again, so one added
// later is picked up. After MarkDiscarded this returns null, which turns the panel methods below
// into no-ops.
widgets::Panel* UXElement::GetRootPanel() {
    if (!cachedPanel && LiveRoot()) {
        cachedPanel = root->GetComponent<widgets::Panel>();
    }
    return cachedPanel;
}

void UXElement::RefreshPanel() {
    if (widgets::Panel* panel = GetRootPanel()) {
        panel->Refresh();
    }
}

engine::SceneObject* UXElement::GetPanelUnifiedAnchorTarget(widgets::Panel* panel) {
    return panel ? panel->AnchorTarget() : nullptr;
}

int UXElement::AnchorOffset(const widgets::Frame* frame, UXAnchorSection section) {
    return frame ? frame->AnchorOffset(ToSide(section)) : 0;
}

void UXElement::SetAnchorOffset(widgets::Frame* frame, UXAnchorSection section, int offset) {
    // A frame that is not anchored has no offset to change, so the call is ignored.
    if (frame && frame->IsAnchored()) {
        frame->SetAnchorOffset(ToSide(section), offset);
    }
}

int UXElement::GetPanelAnchorOffset(UXAnchorSection section) {
    return AnchorOffset(GetRootPanel(), section);
}

void UXElement::SetPanelUnifiedAnchorOffsets(int left, int bottom, int right, int top) {
    if (widgets::Panel* panel = GetRootPanel()) {
        // Replaces all four offsets at once and passes the present target back in, so that the
        // panel stays tied to the same object.
        panel->SetAnchor(panel->AnchorTarget(), left, bottom, right, top);
    }
}

void UXElement::SetPanelUnifiedAnchorLeftOffset(int left) {
    SetAnchorOffset(GetRootPanel(), UXAnchorSection::Left, left);
}

void UXElement::SetPanelUnifiedAnchorBottomOffset(int bottom) {
    SetAnchorOffset(GetRootPanel(), UXAnchorSection::Bottom, bottom);
}

void UXElement::SetPanelUnifiedAnchorRightOffset(int right) {
    SetAnchorOffset(GetRootPanel(), UXAnchorSection::Right, right);
}

void UXElement::SetPanelUnifiedAnchorTopOffset(int top) {
    SetAnchorOffset(GetRootPanel(), UXAnchorSection::Top, top);
}

void UXElement::SetAnchorWidget(UXElement* target) {
    // The anchor goes on this element's widget and follows the target's root; the target itself
    // needs no widget.
    if (LiveRoot() && rootWidget && target) {
        rootWidget->SetAnchor(target->Root());
    }
}

// Must run before the play-tween switches below, which do nothing without it. A repeated call
// keeps the same helper and sets it up again from the root.
void UXElement::InitTweenComponent() {
    if (!LiveRoot()) {
        return;
    }
    if (!uxTween) {
        uxTween = New<UXTween>();
    }
    uxTween->Init(root);
}

void UXElement::EnablePlayTween() {
    if (uxTween) {
        uxTween->SetEnable(true);
    }
}

void UXElement::DisablePlayTween() {
    if (uxTween) {
        uxTween->SetEnable(false);
    }
}

bool UXElement::IsPlayTweenEnabled() const {
    return uxTween && uxTween->Enable();
}

void UXElement::ResetPlayTweenTarget() {
    if (uxTween) {
        uxTween->ResetUIPlayTweenTargetToBegining();
    }
}

// Works on the trigger of the root itself, so it needs no InitTweenComponent.
void UXElement::PlayTween(bool forward) {
    if (auto* trigger = LiveRoot() ? root->GetComponent<widgets::TweenTrigger>() : nullptr) {
        trigger->Play(forward);
    }
}

// Has to be called before any animator method. A root without an animator is logged here and again
// at each later use.
void UXElement::InitAnimator() {
    if (!LiveRoot()) {
        return;
    }
    animator = root->GetComponent<engine::Animator>();
    if (!animator) {
        Service::Logger->WarnFormat("Animator missing for : '{0}'", RootName());
    }
}

// The warning is held back once the root is no longer live, so late calls on a discarded element
// stay silent.
bool UXElement::IsAnimatorSet() const {
    if (!animator && LiveRoot()) {
        Service::Logger->WarnFormat("Animator not set. Call InitAnimator(). On: '{0}'", RootName());
    }
    return animator != nullptr;
}

void UXElement::SetBoolean(const std::string& name, bool value) {
    if (IsAnimatorSet()) {
        animator->SetBool(name, value);
    }
}

void UXElement::SetInteger(const std::string& name, int32_t value) {
    if (IsAnimatorSet()) {
        animator->SetInteger(name, value);
    }
}

void UXElement::SetTrigger(const std::string& name) {
    if (IsAnimatorSet()) {
        animator->SetTrigger(name);
    }
}

void UXElement::ResetTrigger(const std::string& name) {
    if (IsAnimatorSet()) {
        animator->ResetTrigger(name);
    }
}

bool UXElement::IsCurrentAnimatorState(const std::string& stateName) const {
    return IsAnimatorSet() && animator->CurrentStateName() == stateName;
}

bool UXElement::IsAnimatorTransitioning() const {
    // The animator does not blend: it is in the new state from the frame in which it leaves the old.
    IsAnimatorSet();
    return false;
}

// Empty here, for elements with no component of their own; buttons and checkboxes override it to
// remove their bridge.
void UXElement::InternalDestroyComponent() {}

// The event goes out before the enabler is dropped, so observers receive the element while it
// still has it.
void UXElement::OnDestroyElement() {
    if (SendDestroyEvent && Service::EventManager) {
        Service::EventManager->SendEvent(EventId::ElementDestroyed, this);
    }
    enabler = nullptr;
}

void UXElement::MarkDiscarded() {
    // From here on LiveRoot gives null, so setters stop reaching the object, though the root is
    // still held and its name and position can be read.
    discarded = true;
    uxButton = nullptr;
    uxTween = nullptr;
    animator = nullptr;
    cachedPanel = nullptr;
    if (Tag) {
        engine::Destroy(New<TagRelease>(this));
    }
}

// Observers get the name of the root rather than the element, so they tell buttons apart by name.
// Without a root nothing is sent.
void UXElement::SendClickEvent() {
    if (root && Service::EventManager) {
        Service::EventManager->SendEvent(EventId::ButtonClicked, RootName());
    }
}

// Makes a copy of the root under the given parent, which must not be null because its layer is
// read. An element that is no longer live gives null, so callers must check the result.
engine::SceneObject* UXElement::CloneRoot(const std::string& name, engine::SceneObject* parent) {
    if (!LiveRoot()) {
        return nullptr;
    }
    engine::SceneObject* copy = root->Clone(parent);
    copy->SetLayer(parent->Layer());
    // The name is added throughout the copy, which lets its parts be told from those of the
    // original.
    UXUtils::AppendNameRecursively(copy, name, true);
    // The copy starts at its parent's origin at scale one, and is shown even if the original is a
    // hidden template.
    copy->SetLocalPosition(Vec3::Zero());
    copy->SetLocalScale(Vec3::One());
    copy->SetActive(true);
    return copy;
}

SceneObjectElementPair::SceneObjectElementPair(engine::SceneObject* pairObject, UXElement* pairElement)
    : PairObject(pairObject), PairElement(pairElement) {}

}  // namespace kelvos
