#pragma once

#include "runtime/engine/render/DrawCall.h"
#include "runtime/engine/render/Renderer.h"
#include "runtime/engine/scene/Component.h"
#include "runtime/widgets/camera/Batcher.h"

namespace kelvos::engine {
class Camera;
class CloneMap;
class SceneObject;
struct Touch;
}  // namespace kelvos::engine

namespace kelvos::widgets {

class ScrollView;

// Keeps a tree scaled so that one of its units is one pixel.
class UiRoot final : public engine::Component {
public:
    void OnEnable() override;
    void OnFrame(float dt) override;

private:
    void FitScreen();
};

// Draws the widgets below its object through the camera beside it, and sends them the touches.
// The object's local scale is the number of pixels per widget unit.
class UiCamera final : public engine::Drawable {
public:
    // The camera that an object hangs under, or null.
    static UiCamera* Above(const engine::SceneObject* object);

    float PixelsPerUnit() const;
    Vec2 ScreenSizeInUnits() const;

    // What it draws and touches at this moment, from the back to the front.
    DrawOrder Order() const;
    // The top-most touchable object at that pixel, whatever the event mask says.
    engine::SceneObject* HitTest(Vec2 screenPoint) const;
    // A pixel at which a touch reaches that object or one below it; nothing if it is hidden or covered.
    std::optional<Vec2> FindTouchPoint(engine::SceneObject* object) const;
    // For scripted play: queues a tap on the active object of that name. False if it cannot be touched.
    static bool ClickElement(std::string_view name);

    // Where the latest touch on the interface was.
    static Vec3 LastWorldPosition();
    // The object that was last pressed; a text field has the keyboard while it is that.
    static engine::SceneObject* SelectedObject();
    static void SetSelectedObject(engine::SceneObject* object);
    // The object under a finger that is down.
    static engine::SceneObject* HoveredObject();
    static void SetHoveredObject(engine::SceneObject* object);

    int32_t MeshRebuildCount() const { return batcher.RebuildCount(); }

    void Submit(const engine::Camera& camera, std::vector<engine::DrawCall>& calls) override;
    void OnCloned(const engine::CloneMap& map) override;
    void OnFrame(float dt) override;
    void OnLateFrame(float dt) override;

    // Touches are sent while this has the layer of the camera's object.
    uint32_t EventMask = 0xFFFFFFFF;

private:
    struct Finger {
        Ref<engine::SceneObject> pressed;
        Ref<ScrollView> scrollView;
        Vec2 start;
        Vec2 last;
        bool dragging = false;
    };

    bool ReceivesTouches() const;
    Lens GetLens() const;
    Vec3 ToWorld(Vec2 screenPoint) const;
    void Press(const engine::Touch& touch);
    void Move(const engine::Touch& touch);
    void Release(int32_t fingerId, bool mayClick);
    void TurnWheel();

    std::map<int32_t, Finger> fingers;
    Batcher batcher;
    Vec2 fittedSize;
};

}  // namespace kelvos::widgets
