#pragma once

namespace kelvos::widgets {
class Button;
class Frame;
class Panel;
class Widget;
}  // namespace kelvos::widgets

namespace kelvos::engine {
class Animator;
class BoxCollider;
class SceneObject;
}  // namespace kelvos::engine

namespace kelvos {

class UXButton;
class UXCamera;
class UXTween;

using UXButtonClickedDelegate = Delegate<void(UXButton* button)>;

enum class UXAnchorSection { Top, Left, Bottom, Right };

// One scene object of a layout, as the game's code sees it.
//
// Lengths and positions are in UI units: the widget layer's value times the
// camera's scale. Written values are divided by the scale and, local scale
// apart, rounded half to even. An element without a root or a widget ignores
// writes and reads as zero.
class UXElement : public Object {
public:
    UXElement(UXCamera* uxCamera, engine::SceneObject* root, widgets::Button* enabler = nullptr);

    engine::SceneObject* Root() const;
    widgets::Widget* GetUIWidget() const;
    // The root's name; empty without a root.
    std::string RootName() const;
    // Renames the scene object behind the factory's back; see
    // UXFactory::RenameElement.
    void SetRootName(const std::string& name);
    void SetParent(UXElement* parent);

    virtual bool Visible() const;
    virtual void SetVisible(bool visible);

    bool Enabled() const;
    void SetEnabled(bool enabled);
    void AddUXButton(UXButton* button);
    UXButtonClickedDelegate OnElementClicked() const;
    void SetOnElementClicked(UXButtonClickedDelegate onClicked);

    Vec3 WorldPosition() const;
    // The root's screen point, in pixels.
    Vec3 UnScaledPosition() const;
    // The screen point multiplied by the scale once more; callers allow for that.
    Vec3 Position() const;
    void SetPosition(const Vec3& position);
    Vec3 LocalPosition() const;
    void SetLocalPosition(const Vec3& position);
    Vec3 LocalScale() const;
    void SetLocalScale(const Vec3& scale);
    float Width() const;
    void SetWidth(float width);
    float Height() const;
    void SetHeight(float height);

    bool HasCollider() const;
    float ColliderWidth() const;
    float ColliderHeight() const;
    float ColliderXUnscaled() const;
    float ColliderWidthUnscaled() const;
    // Bottom left, top left, top right, bottom right; nothing without a widget.
    std::optional<std::array<Vec3, 4>> GetWorldCorners() const;
    // Applies to the widgets of the direct children only.
    void SkipBoundsCalculations(bool skip);

    // Both walk the hierarchy. Writing keeps the distances between the depths
    // below the root.
    int WidgetDepth() const;
    void SetWidgetDepth(int depth);
    static bool GetRootDepth(engine::SceneObject* object, int& depth);
    static void SetHierarchyDepth(engine::SceneObject* object, int depth, int rootDepth);

    widgets::Panel* GetRootPanel();
    void RefreshPanel();
    static engine::SceneObject* GetPanelUnifiedAnchorTarget(widgets::Panel* panel);
    int GetPanelAnchorOffset(UXAnchorSection section);
    void SetPanelUnifiedAnchorOffsets(int left, int bottom, int right, int top);
    void SetPanelUnifiedAnchorLeftOffset(int left);
    void SetPanelUnifiedAnchorBottomOffset(int bottom);
    void SetPanelUnifiedAnchorRightOffset(int right);
    void SetPanelUnifiedAnchorTopOffset(int top);
    void SetAnchorWidget(UXElement* target);

    void InitTweenComponent();
    void EnablePlayTween();
    void DisablePlayTween();
    bool IsPlayTweenEnabled() const;
    void ResetPlayTweenTarget();
    void PlayTween(bool forward);

    void InitAnimator();
    bool IsAnimatorSet() const;
    void SetBoolean(const std::string& name, bool value);
    void SetInteger(const std::string& name, int32_t value);
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool IsCurrentAnimatorState(const std::string& stateName) const;
    bool IsAnimatorTransitioning() const;

    // The factory discards an element in two steps. This one lets go of the scene
    // object's components, after which the element is inert...
    virtual void InternalDestroyComponent();
    // ...and this one releases what the element holds. Overrides end by calling
    // their base's.
    virtual void OnDestroyElement();

    // The factory's last step: from here on, writes no longer reach the scene object, which a cached
    // screen hands to its next user.
    void MarkDiscarded();

    void SendClickEvent();
    // Copies the root with all below it; the copy's descendants are named "Own
    // name (name)".
    engine::SceneObject* CloneRoot(const std::string& name, engine::SceneObject* parent);

    Ref<UXCamera> uxCamera;
    // Free for the element's user. It is dropped at the end of the frame that
    // discards the element.
    Cookie Tag;
    // Whether discarding this element raises ElementDestroyed.
    bool SendDestroyEvent = false;
    bool OrigVisible = false;

protected:
    void InternalSetRoot(engine::SceneObject* newRoot);
    // The root while it may be written to, else null.
    engine::SceneObject* LiveRoot() const;
    float UnitScale() const;
    // A length in UI units as the whole number that the widget layer keeps.
    int ToWidgetUnits(float length) const;
    static int AnchorOffset(const widgets::Frame* frame, UXAnchorSection section);
    static void SetAnchorOffset(widgets::Frame* frame, UXAnchorSection section, int offset);

    Ref<engine::SceneObject> root;
    Ref<engine::Animator> animator;

private:
    engine::BoxCollider* Collider() const;
    engine::BoxCollider* RequiredCollider() const;

    Ref<widgets::Button> enabler;
    Ref<UXButton> uxButton;
    Ref<UXTween> uxTween;
    Ref<widgets::Widget> rootWidget;
    Ref<widgets::Panel> cachedPanel;
    // The local scale from before the element lost its parent.
    std::optional<Vec3> scaleWhenAttached;
    bool discarded = false;
};

// A scene object together with the element that was made for it.
class SceneObjectElementPair final : public Object {
public:
    SceneObjectElementPair(engine::SceneObject* pairObject, UXElement* pairElement);

    Ref<engine::SceneObject> PairObject;
    Ref<UXElement> PairElement;
};

}  // namespace kelvos
