#pragma once

#include "game/core/EventId.h"
#include "game/core/IEventObserver.h"
#include "game/core/containers/ObserverList.h"
#include "game/views/camera/input/IUserInputObserver.h"

namespace kelvos::engine {
class SceneObject;
}  // namespace kelvos::engine

namespace kelvos {

class CameraBase;
class Planet;
class SmartEntity;
class UXCamera;
class WorldCamera;

// Offers presses, drags, releases and scrolls to its observers, layer by layer, until one eats them.
// A touch that begins on the interface reaches the Screen layer only. Observers may come and go, and
// input may be switched off, in the middle of a dispatch.
class UserInputManager : public Object, public virtual IEventObserver {
public:
    explicit UserInputManager(int32_t maxFingers);

    // Once the cameras exist. Input stays off until Enable.
    void Init();
    bool Enabled() const { return enabled; }
    // Switching off releases every finger. The interface's widgets follow.
    void Enable(bool enable);
    virtual void OnUpdate() {}

    void RegisterObserver(IUserInputObserver* observer, UserInputLayer layer);
    void UnregisterObserver(IUserInputObserver* observer, UserInputLayer layer);
    void UnregisterAll();
    // Makes the observers after this one, on its layer and below, give the finger up.
    void ReleaseSubordinates(IUserInputObserver* observer, UserInputLayer layer, int32_t id);

    // Interface objects that touches pass through.
    void RegisterClickThrough(engine::SceneObject* object);
    void UnregisterClickThrough(engine::SceneObject* object);
    void SetActiveWorldCamera(WorldCamera* camera);

    bool IsPressed() const;
    void ResetLastScreenPosition();
    void ReleaseAllFingers();
    void ResetTouch(int32_t slot);

    EatResponse OnEvent(EventId id, const Cookie& cookie) override;

protected:
    static constexpr int32_t NO_FINGER = -1;
    static constexpr Vec2 NO_POSITION{-1.0f, -1.0f};

    struct Finger {
        int32_t fingerId = NO_FINGER;  // The engine's.
        bool isPressed = false;
        Vec2 screenPosition = NO_POSITION;
        UserInputLayer layer = UserInputLayer::InternalNone;  // What the press hit.
        Ref<SmartEntity> entity;
        Ref<Planet> planet;
    };

    struct Hit {
        UserInputLayer layer = UserInputLayer::InternalNone;
        engine::SceneObject* object = nullptr;
        Vec3 groundPosition;
    };

    bool IsLive() const { return inited && enabled; }
    // Tries the interface, then the world's objects and its ground.
    Hit Raycast(Vec2 screenPosition) const;
    Vec3 GroundUnder(Vec2 screenPosition) const;
    void SetLastSceneObject(int32_t slot, engine::SceneObject* object);
    engine::SceneObject* GetLastSceneObject(int32_t slot) const;
    static UserInputLayer GetLowestLayer(UserInputLayer pressedLayer);

    void SendOnPress(int32_t id, engine::SceneObject* target, Vec2 screenPosition, Vec3 groundPosition,
                     UserInputLayer lowestLayer);
    void SendOnDrag(int32_t id, engine::SceneObject* target, Vec2 screenPosition, Vec3 groundPosition,
                    UserInputLayer lowestLayer);
    void SendOnRelease(int32_t id, UserInputLayer lowestLayer);
    void SendOnScroll(float delta, Vec2 screenPosition, UserInputLayer lowestLayer);

    // Notes what the press hit, and offers it.
    void Press(int32_t slot, int32_t fingerId, Vec2 screenPosition);
    void Drag(int32_t slot, Vec2 screenPosition);
    void Release(int32_t slot);

    std::vector<Finger> fingers;
    // Where the pointer was while the right button is held; for the mouse only.
    std::optional<Vec2> lastScreenPos2ndMouseBut;

private:
    template <class Offer>
    void Dispatch(UserInputLayer highestLayer, UserInputLayer lowestLayer, Offer offer);
    ObserverList<IUserInputObserver>& ObserversOf(UserInputLayer layer);
    static engine::SceneObject* RaycastHelper(const CameraBase& camera, Vec2 screenPosition);

    std::array<ObserverList<IUserInputObserver>, 4> observers;
    std::vector<Ref<engine::SceneObject>> clickThrough;
    Ref<WorldCamera> activeWorldCamera;
    Ref<UXCamera> uxCamera;
    bool inited = false;
    bool enabled = false;
};

}  // namespace kelvos
