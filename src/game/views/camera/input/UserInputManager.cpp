/*
 * Routes finger and scroll input to the registered observers, from the highest layer down, until
 * one eats it. Subclasses detect the changes and call Press, Drag and Release with an index into
 * fingers; observers get that index as the id, not the engine's finger id. What a press hit
 * decides how far down the rest of that touch may go. Init must come before any raycast, because
 * it fetches the cameras. Slots are reset before their releases are sent, as observers may call
 * back into this class.
 */
#include "game/views/camera/input/UserInputManager.h"

#include "game/board/EntityRef.h"
#include "game/board/SmartEntity.h"
#include "game/board/views/SceneObjectViewComponent.h"
#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/core/scene/SceneUtils.h"
#include "game/galaxy/Planet.h"
#include "game/galaxy/PlanetRef.h"
#include "game/views/camera/CameraBase.h"
#include "game/views/camera/CameraManager.h"
#include "game/views/camera/MainCamera.h"
#include "game/views/camera/UXCamera.h"
#include "runtime/engine/render/Camera.h"
#include "runtime/engine/scene/BoxCollider.h"
#include "runtime/engine/scene/SceneObject.h"

namespace kelvos {

// The slots are made once. MouseManager holds a reference to its slot across Press, so the vector
// must not be resized.
UserInputManager::UserInputManager(int32_t maxFingers) : fingers(static_cast<size_t>(maxFingers)) {
    Service::UserInputManager = this;
}

void UserInputManager::Init() {
    inited = true;
    uxCamera = Service::CameraManager->UXCamera();
    activeWorldCamera = Service::CameraManager->MainCamera();
    Service::EventManager->RegisterObserver(this, {EventId::DenyUserInput, EventId::ApplicationPauseToggled});
    Enable(false);
}

void UserInputManager::Enable(bool enable) {
    if (enable == enabled) {
        return;
    }
    if (!enable) {
        // Enabled is still true here, so an observer that calls Enable(false) during its release
        // runs through this again. That ends, because each slot is reset before its release goes
        // out.
        ReleaseAllFingers();
    }
    enabled = enable;
    // A screen's animation that still plays keeps its hold on touches, and gives them back at its end.
    if (inited) {
        uxCamera->SetReceiveEvents(enable && !uxCamera->TouchesHeld());
    }
}

void UserInputManager::RegisterObserver(IUserInputObserver* observer, UserInputLayer layer) {
    ObserversOf(layer).Add(observer);
}

void UserInputManager::UnregisterObserver(IUserInputObserver* observer, UserInputLayer layer) {
    ObserversOf(layer).Remove(observer);
}

void UserInputManager::UnregisterAll() {
    // Done while the lists are still full, so that observers hear the release of a finger that is
    // down.
    Enable(false);
    for (ObserverList<IUserInputObserver>& list : observers) {
        list.Clear();
    }
    clickThrough.clear();
}

ObserverList<IUserInputObserver>& UserInputManager::ObserversOf(UserInputLayer layer) {
    return observers.at(static_cast<size_t>(ToInt(layer) - ToInt(UserInputLayer::InternalLowest)));
}

template <class Offer>
void UserInputManager::Dispatch(UserInputLayer highestLayer, UserInputLayer lowestLayer, Offer offer) {
    bool eaten = false;
    for (int32_t layer = ToInt(highestLayer); layer >= ToInt(lowestLayer) && !eaten; layer--) {
        ObserversOf(static_cast<UserInputLayer>(layer)).ForEach([&](IUserInputObserver* observer) {
            // Holds the latest answer only, so the walk has to stop at the first Eaten; a later
            // NotEaten would overwrite it and let the lower layers in.
            eaten = offer(observer) == EatResponse::Eaten;
            return !eaten;
        });
    }
}

void UserInputManager::ReleaseSubordinates(IUserInputObserver* observer, UserInputLayer layer, int32_t id) {
    // Without this check, an observer registered only on a lower layer would still have those
    // after it released.
    if (!ObserversOf(layer).Contains(observer)) {
        return;
    }
    bool isPastObserver = false;
    Dispatch(layer, UserInputLayer::InternalLowest, [&](IUserInputObserver* other) {
        // Worked out before isPastObserver changes, so the observer itself is left out, even if it
        // is registered again further down. With A and B on a layer and C below, a call for A
        // releases B, and then C unless B eats it. The finger's slot stays pressed.
        const bool isSubordinate = isPastObserver && other != observer;
        isPastObserver = isPastObserver || other == observer;
        return isSubordinate ? other->OnRelease(id) : EatResponse::NotEaten;
    });
}

void UserInputManager::SendOnPress(int32_t id, engine::SceneObject* target, Vec2 screenPosition, Vec3 groundPosition,
                                   UserInputLayer lowestLayer) {
    Dispatch(UserInputLayer::InternalHighest, lowestLayer, [&](IUserInputObserver* observer) {
        return observer->OnPress(id, target, screenPosition, groundPosition);
    });
}

void UserInputManager::SendOnDrag(int32_t id, engine::SceneObject* target, Vec2 screenPosition, Vec3 groundPosition,
                                  UserInputLayer lowestLayer) {
    Dispatch(UserInputLayer::InternalHighest, lowestLayer, [&](IUserInputObserver* observer) {
        return observer->OnDrag(id, target, screenPosition, groundPosition);
    });
}

void UserInputManager::SendOnRelease(int32_t id, UserInputLayer lowestLayer) {
    Dispatch(UserInputLayer::InternalHighest, lowestLayer,
             [&](IUserInputObserver* observer) { return observer->OnRelease(id); });
}

void UserInputManager::SendOnScroll(float delta, Vec2 screenPosition, UserInputLayer lowestLayer) {
    Dispatch(UserInputLayer::InternalHighest, lowestLayer,
             [&](IUserInputObserver* observer) { return observer->OnScroll(delta, screenPosition); });
}

void UserInputManager::Press(int32_t slot, int32_t fingerId, Vec2 screenPosition) {
    const Hit hit = Raycast(screenPosition);
    // Stored before the offer, so that an observer which asks IsPressed or releases the fingers
    // finds this one down.
    fingers[slot] = {.fingerId = fingerId, .isPressed = true, .screenPosition = screenPosition, .layer = hit.layer};
    SetLastSceneObject(slot, hit.object);
    SendOnPress(slot, hit.object, screenPosition, hit.groundPosition, GetLowestLayer(hit.layer));
}

void UserInputManager::Drag(int32_t slot, Vec2 screenPosition) {
    fingers[slot].screenPosition = screenPosition;
    // The target comes from what the press hit, not from what lies under the finger now. The layer
    // is the press's too: a drag from a widget onto the ground stays with the interface.
    SendOnDrag(slot, GetLastSceneObject(slot), screenPosition, GroundUnder(screenPosition),
               GetLowestLayer(fingers[slot].layer));
}

void UserInputManager::Release(int32_t slot) {
    // Read before the reset, which sets the layer to InternalNone; the release of a touch on the
    // interface would then reach the world.
    const UserInputLayer lowestLayer = GetLowestLayer(fingers[slot].layer);
    ResetTouch(slot);
    SendOnRelease(slot, lowestLayer);
}

void UserInputManager::ReleaseAllFingers() {
    for (int32_t slot = 0; slot < CountOf(fingers); slot++) {
        // Forgotten first: an observer that denies input on its release comes back here. The release goes
        // where the press went: the world never heard of a finger that came down on the interface, and the
        // base editor would take it for a tap on whatever it had been touched before.
        const bool wasPressed = fingers[slot].isPressed;
        const UserInputLayer lowestLayer = GetLowestLayer(fingers[slot].layer);
        ResetTouch(slot);
        if (wasPressed) {
            SendOnRelease(slot, lowestLayer);
        }
    }
    lastScreenPos2ndMouseBut.reset();
}

void UserInputManager::ResetTouch(int32_t slot) {
    // The default finger id is NO_FINGER, which is how TouchManager finds a free slot. No release
    // is sent from here.
    fingers.at(static_cast<size_t>(slot)) = {};
}

bool UserInputManager::IsPressed() const {
    return std::ranges::any_of(fingers, &Finger::isPressed);
}

void UserInputManager::ResetLastScreenPosition() {
    for (Finger& finger : fingers) {
        // This differs from any pointer position on the screen, so MouseManager casts again for
        // the wheel's layer even if the pointer has not moved.
        finger.screenPosition = NO_POSITION;
    }
    lastScreenPos2ndMouseBut.reset();
}

void UserInputManager::RegisterClickThrough(engine::SceneObject* object) {
    // No duplicates, so that one UnregisterClickThrough is enough.
    if (object && !Contains(clickThrough, object)) {
        clickThrough.emplace_back(object);
    }
}

void UserInputManager::UnregisterClickThrough(engine::SceneObject* object) {
    RemoveFirst(clickThrough, object);
}

void UserInputManager::SetActiveWorldCamera(WorldCamera* camera) {
    activeWorldCamera = camera;
}

// Both registered events only let go of the fingers; enabled stays as it is, and NotEaten leaves
// the event to its other observers.
EatResponse UserInputManager::OnEvent(EventId, const Cookie&) {
    if (enabled) {
        ReleaseAllFingers();
    }
    return EatResponse::NotEaten;
}

UserInputManager::Hit UserInputManager::Raycast(Vec2 screenPosition) const {
    engine::SceneObject* widget = uxCamera->HitTest(screenPosition);
    if (widget && !Contains(clickThrough, widget) && !SceneUtils::ShouldIgnoreUISceneObjectInRaycast(widget)) {
        return {UserInputLayer::UX, widget, {}};
    }
    // Object and ground are looked up independently. With both, the layer is World and
    // groundPosition is filled in as well; with neither, it stays InternalNone.
    Hit hit{.object = RaycastHelper(*activeWorldCamera, screenPosition)};
    if (activeWorldCamera->GetGroundPosition(Vec3(screenPosition), hit.groundPosition)) {
        hit.layer = UserInputLayer::Ground;
    }
    if (hit.object) {
        hit.layer = UserInputLayer::World;
    }
    return hit;
}

engine::SceneObject* UserInputManager::RaycastHelper(const CameraBase& camera, Vec2 screenPosition) {
    if (!camera.Camera()->Enabled()) {
        return nullptr;
    }
    const auto hit = engine::Raycast(camera.ScreenPointToRay(Vec3(screenPosition)), camera.Camera()->CullingMask);
    return hit ? hit->object : nullptr;
}

Vec3 UserInputManager::GroundUnder(Vec2 screenPosition) const {
    Vec3 ground;
    activeWorldCamera->GetGroundPosition(Vec3(screenPosition), ground);
    return ground;
}

// An EntityRef wins over a PlanetRef. For an object with neither, both handles are cleared, and
// later drags carry a null target.
void UserInputManager::SetLastSceneObject(int32_t slot, engine::SceneObject* object) {
    const EntityRef* entityRef = object ? object->GetComponent<EntityRef>() : nullptr;
    const PlanetRef* planetRef = object && !entityRef ? object->GetComponent<PlanetRef>() : nullptr;
    fingers[slot].entity = entityRef ? entityRef->Entity.Get() : nullptr;
    fingers[slot].planet = planetRef ? planetRef->Planet.Get() : nullptr;
}

// Looked up anew each time, because a building's model may be replaced under the finger.
engine::SceneObject* UserInputManager::GetLastSceneObject(int32_t slot) const {
    const Finger& finger = fingers[slot];
    if (finger.entity && finger.entity->SceneObjectViewComp) {
        return finger.entity->SceneObjectViewComp->MainSceneObject();
    }
    return finger.planet ? finger.planet->PlanetSceneObject.Get() : nullptr;
}

// A press that hit nothing is InternalNone and is treated like one on the world: it is offered
// down to InternalLowest.
UserInputLayer UserInputManager::GetLowestLayer(UserInputLayer pressedLayer) {
    return pressedLayer == UserInputLayer::UX ? UserInputLayer::Screen : UserInputLayer::InternalLowest;
}

}  // namespace kelvos
