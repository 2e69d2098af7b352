/*
 * Points the player at things on the screen with a highlight frame, its arrow and an animated
 * finger. One frame serves buttons, board regions and a bare arrow, so each use sets the shapes
 * and the arrow anew. HighlightButton records the target, FollowHighlightedButton keeps the frame
 * on it, and HideHighlight plays the closing animation, whose timer ends in OnHideHighlightFinish.
 * The button highlight and the finger hold one claim on frame time each, from their start to their
 * end. InitHighlights has to run first, since it fetches the shared elements.
 */
#include "game/core/EventId.h"
#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/core/time/TimerManager.h"
#include "game/economy/rules/Units.h"
#include "game/ui/framework/UXUtils.h"
#include "game/ui/framework/elements/UXAnchor.h"
#include "game/ui/framework/elements/UXElement.h"
#include "game/ui/framework/screens/UXController.h"
#include "game/ui/hud/HUD.h"
#include "game/ui/hud/overlays/MiscElementsManager.h"
#include "game/ui/hud/overlays/RegionHighlight.h"
#include "game/views/camera/CameraManager.h"
#include "game/views/camera/MainCamera.h"
#include "game/views/camera/UXCamera.h"
#include "runtime/engine/animation/ClipPlayer.h"
#include "runtime/engine/render/Camera.h"
#include "runtime/engine/scene/BoxCollider.h"
#include "runtime/engine/scene/EngineObject.h"
#include "runtime/engine/scene/SceneObject.h"
#include "runtime/widgets/Widget.h"

namespace kelvos {
namespace {

constexpr const char* RECTANGULAR_BORDER = "Border";

// The inactive ancestor that hides an object, or the object itself; null when it shows.
engine::SceneObject* FindWhatHides(engine::SceneObject* object) {
    if (object->ActiveInHierarchy()) {
        return nullptr;
    }
    // The climb stops below the first active parent, so the result is the object whose own flag is
    // off. With an active root over an inactive A, over B, over the button, it goes from the
    // button to B and then to A.
    while (object->Parent() && !object->Parent()->ActiveInHierarchy()) {
        object = object->Parent();
    }
    return object;
}

void DeactivateChildrenOf(engine::SceneObject* parent) {
    for (engine::SceneObject* child : parent->Children()) {
        child->SetActive(false);
    }
}

void RestartFingerClip(UXElement* finger) {
    if (auto* clips = finger->Root()->GetComponent<engine::ClipPlayer>()) {
        clips->Rewind();
        clips->Play();
    }
}

}  // namespace

void MiscElementsManager::InitHighlights() {
    finger.element = GetElement<UXElement>("FingerAnimation");
    finger.element->SetVisible(false);
    finger.element->SetParent(Service::UXController->WorldAnchor);

    highlight.frame = GetElement<UXElement>("FUETileHighlight");
    highlight.frame->InitAnimator();
    highlight.frame->SetWidgetDepth(UXController::BUTTON_HIGHLIGHT_DEPTH);
    highlight.frame->SetVisible(false);
    highlight.arrowHolder = highlight.frame->Root()->FindChild("OuterArrowHolder");
}

UXElement* MiscElementsManager::GetButtonHighlight() const {
    return highlight.frame;
}

engine::SceneObject* MiscElementsManager::HighlightShapeParent() {
    return GetElement<UXElement>(RECTANGULAR_BORDER)->Root()->Parent();
}

void MiscElementsManager::HighlightButton(UXElement* button, const std::string& arrowPosition) {
    if (!highlight.frame || !button->Root() || !button->HasCollider()) {
        return;
    }
    // A button can be measured only while it shows.
    button->SetVisible(true);
    // SetVisible is not enough when an ancestor is off, so that ancestor is switched on for the
    // measuring below and off again afterwards.
    engine::SceneObject* hiddenAncestor = FindWhatHides(button->Root());
    if (hiddenAncestor) {
        hiddenAncestor->SetActive(true);
    }
    uxCamera->AttachToMainAnchor(highlight.frame->Root());
    ChooseHighlightShape(button)->SetLocalScale(Vec3::One());
    PlaceHighlightArrow(button, arrowPosition);
    if (hiddenAncestor) {
        hiddenAncestor->SetActive(false);
    }

    highlight.frame->SetVisible(false);
    // Makes the next FollowHighlightedButton fire the Show trigger, even for the same button.
    highlight.startedAnim = false;
    // A closing animation still running would end in OnHideHighlightFinish and drop the new
    // target. Its timer is killed, and the event it would have sent goes out here, so that a
    // listener waiting for the old highlight is still told.
    if (highlight.hideTimerId != 0) {
        Service::ViewTimerManager->EnsureTimerKilled(highlight.hideTimerId);
        Service::EventManager->SendEvent(EventId::ButtonHighlightHidden);
    }
    DestroyRegionHighlight();
    // One claim for as long as there is a target, however often the target changes.
    if (!std::exchange(highlight.target, button)) {
        EnableFrameTimeObserving(true);
    }
    Service::EventManager->SendEvent(EventId::ButtonHighlightActivated);
}

engine::SceneObject* MiscElementsManager::ChooseHighlightShape(UXElement* button) {
    engine::SceneObject* shapes = HighlightShapeParent();
    DeactivateChildrenOf(shapes);

    // A button may bring a shape of its own, which stays among the others from its first use on.
    const std::string ownName = button->RootName() + "Highlight";
    // The first use moves the shape out of the button, so a later use finds it only in the second
    // search, among the shared shapes.
    engine::SceneObject* ownShape = button->Root()->FindDescendant(ownName);
    if (!ownShape) {
        ownShape = shapes->FindDescendant(ownName);
    }
    if (ownShape) {
        if (auto* widget = ownShape->GetComponent<widgets::Widget>()) {
            widget->ClearAnchors();
        }
        UXCamera::SetParent(ownShape, shapes);
        ownShape->SetActive(true);
        return ownShape;
    }

    const char* borderName = RECTANGULAR_BORDER;
    if (Service::UXController->HUD->IsElementProvidedTroop(button)) {
        borderName = "BorderCircular";
    } else if (UXUtils::IsElementObjective(button)) {
        borderName = "BorderCircle";
    }
    auto* border = GetElement<UXElement>(borderName);
    border->SetVisible(true);
    border->SetWidth(button->ColliderWidth());
    border->SetHeight(button->ColliderHeight());
    return border->Root();
}

// The arrow is drawn for the top left corner and mirrored into the others.
void MiscElementsManager::PlaceHighlightArrow(UXElement* button, const std::string& arrowPosition) {
    constexpr float INSET = 10.0f;
    // Half the collider's size reaches from the centre to its edge; the inset draws that in, and
    // the camera scale divides it. A collider 120 wide at a scale of 2 gives (60 - 10) / 2 = 25.
    const float right = (button->ColliderWidth() * 0.5f - INSET) / uxCamera->Scale();
    const float top = (button->ColliderHeight() * 0.5f - INSET) / uxCamera->Scale();
    const auto place = [this](Vec3 position, Vec3 turn) {
        highlight.arrowHolder->SetLocalPosition(position);
        highlight.arrowHolder->SetLocalEulerAngles(turn);
    };
    if (arrowPosition == "topright") {
        place({right, top, 0}, {0, 180, 0});
    } else if (arrowPosition == "bottomleft") {
        place({-right, -top, 0}, {0, 180, 180});
    } else if (arrowPosition == "bottomright") {
        place({right, -top, 0}, {0, 0, 180});
    } else {
        // Any other position, known or not, ends up at the top left, where the arrow needs no
        // turn.
        place({-right, top, 0}, {});
    }
}

// Must be called only while highlight.target is set. When the button's scene object or its
// collider is gone, the highlight ends at once through OnHideHighlightFinish, without the closing
// animation.
void MiscElementsManager::FollowHighlightedButton() {
    engine::SceneObject* target = highlight.target->Root();
    const auto* collider = engine::IsAlive(target) ? target->GetComponent<engine::BoxCollider>() : nullptr;
    if (!collider) {
        Service::ViewTimerManager->EnsureTimerKilled(highlight.hideTimerId);
        OnHideHighlightFinish();
        return;
    }
    // Hiding the frame resets its animator, so each showing needs the trigger again.
    const bool appears = !highlight.frame->Visible() && target->ActiveInHierarchy();
    // The old visibility had to be read before this line, which may change it.
    highlight.frame->SetVisible(target->ActiveInHierarchy());
    if (!std::exchange(highlight.startedAnim, true) || appears) {
        highlight.frame->SetVisible(true);
        highlight.frame->SetTrigger("Show");
    }
    MoveIfOnScreen(highlight.frame, collider->WorldBounds().center);
}

void MiscElementsManager::HighlightRegion(float boardX, float boardZ, int width, int depth) {
    constexpr float ARROW_DISTANCE = 75.0f;
    highlight.frame->SetVisible(true);
    highlight.arrowHolder->SetLocalPosition(Vec3(-ARROW_DISTANCE, ARROW_DISTANCE, 0) / uxCamera->Scale());
    highlight.arrowHolder->SetLocalEulerAngles({});
    DeactivateChildrenOf(HighlightShapeParent());
    DestroyRegionHighlight();
    highlight.region = New<RegionHighlight>(highlight.frame, boardX, boardZ, width, depth);
    // Seen from afar, a building is smaller on the screen than the arrow's distance, and the arrow would point at
    // its neighbour. It then touches the middle of the rectangle's upper left side, which stands on a corner.
    const Vec2 extent = highlight.region->ScreenExtent();
    const float away = ARROW_DISTANCE / uxCamera->Scale();
    // A rectangle standing on its corner has the middle of its upper left side a quarter of its
    // extent from the centre each way. At a scale of 2 and an extent of 100 by 60, away is 37.5
    // and the arrow lands at (-25, 15); an extent of 400 by 400 leaves it at (-37.5, 37.5).
    highlight.arrowHolder->SetLocalPosition({-std::min(away, extent.x / 4), std::min(away, extent.y / 4), 0});
}

void MiscElementsManager::DestroyRegionHighlight() {
    if (RegionHighlight* region = std::exchange(highlight.region, nullptr)) {
        region->Destroy();
    }
}

// ButtonHighlightHidden goes out at once when no frame shows, otherwise after the half second
// given to the animation. A call during that time does nothing, because the running timer will
// send the event.
void MiscElementsManager::HideHighlight() {
    constexpr float HIDE_ANIMATION_LENGTH = 0.5f;
    if (!highlight.frame || !highlight.frame->Visible()) {
        // A story action may be waiting for this.
        Service::EventManager->SendEvent(EventId::ButtonHighlightHidden);
    } else if (highlight.hideTimerId == 0) {
        highlight.frame->SetTrigger("Hide");
        highlight.hideTimerId = Service::ViewTimerManager->CreateViewTimer(
            HIDE_ANIMATION_LENGTH, false, Bind(this, &MiscElementsManager::OnHideHighlightFinish));
    }
}

void MiscElementsManager::OnHideHighlightFinish() {
    DestroyRegionHighlight();
    highlight.hideTimerId = 0;
    // Only a button's highlight holds a claim; releasing for a region would end another overlay's.
    if (std::exchange(highlight.target, nullptr)) {
        EnableFrameTimeObserving(false);
    }
    highlight.frame->SetVisible(false);
    Service::EventManager->SendEvent(EventId::ButtonHighlightHidden);
}

// Shows the frame as a bare arrow: with the shapes off and the arrow at the frame's origin,
// position is where the arrow stands.
void MiscElementsManager::AlignArrow(const Vec3& position) {
    uxCamera->AttachToMainAnchor(highlight.frame->Root());
    highlight.frame->Root()->SetPosition(position);
    highlight.arrowHolder->SetLocalPosition({});
    DeactivateChildrenOf(HighlightShapeParent());
    highlight.frame->SetVisible(true);
    highlight.frame->SetTrigger("Show");
}

void MiscElementsManager::ShowArrowOnScreen(float x, float y) {
    AlignArrow(uxCamera->Camera()->ViewportToWorldPoint({x, y, 0}));
}

void MiscElementsManager::HideArrow() {
    highlight.frame->SetVisible(false);
}

void MiscElementsManager::ShowFingerAnimation(float boardX, float boardZ) {
    finger.boardX = boardX;
    finger.boardZ = boardZ;
    finger.age = 0;
    UpdateFingerPosition(0);
    // Showing a finger that is already up moves it but takes no second claim, which
    // HideFingerAnimation would not release.
    if (!finger.element->Visible()) {
        finger.element->SetVisible(true);
        EnableFrameTimeObserving(true);
    }
    RestartFingerClip(finger.element);
}

void MiscElementsManager::UpdateFingerPosition(float dt) {
    constexpr float FINGER_ANIMATION_DURATION = 1.0f;
    finger.age += dt;
    // The clip starts over once its second has passed, and the overshoot is dropped: an age of
    // 0.98 plus a dt of 0.05 is 1.03, which becomes 0.
    if (finger.age > FINGER_ANIMATION_DURATION) {
        finger.age = 0;
        RestartFingerClip(finger.element);
    }
    // Trunc drops the fraction toward zero: 12.7 gives 12 and -3.4 gives -3. The screen point is
    // worked out on each call, which keeps the finger on its cell when the camera moves.
    const Vec3 cell(Units::BoardToWorldX(std::trunc(finger.boardX)), 0,
                    Units::BoardToWorldZ(std::trunc(finger.boardZ)));
    finger.element->SetLocalPosition(
        Vec3(Vec2(Service::CameraManager->MainCamera()->WorldPositionToScreenPoint(cell))));
}

void MiscElementsManager::HideFingerAnimation() {
    if (finger.element->Visible()) {
        finger.element->SetVisible(false);
        EnableFrameTimeObserving(false);
    }
}

}  // namespace kelvos
