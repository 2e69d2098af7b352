#pragma once

namespace kelvos::engine {
class SceneObject;
}  // namespace kelvos::engine

namespace kelvos {

// A cached scene object, and whether somebody has taken it.
class SceneObjectContainer final : public Object {
public:
    explicit SceneObjectContainer(engine::SceneObject* gameObj);

    Ref<engine::SceneObject> GameObj;
    bool Flagged = false;
};

}  // namespace kelvos
