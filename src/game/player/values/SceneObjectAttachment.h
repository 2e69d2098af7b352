#pragma once

namespace kelvos::engine {
class SceneObject;
}  // namespace kelvos::engine

namespace kelvos {

// A scene object kept at a fixed place relative to an entity's view.
class SceneObjectAttachment final : public Object {
public:
    std::string Key;
    Ref<engine::SceneObject> AttachedObject;
    Vec3 Offset{};
    bool FloorPin = false;         // keep the offset's own height
    bool CenterOfMassPin = false;  // follow the view's centre of mass, if it has one
};

}  // namespace kelvos
