/*
 * Wraps a scene object in a container that starts out unflagged.
 */
#include "game/startup/assets/SceneObjectContainer.h"

#include "runtime/engine/scene/SceneObject.h"

namespace kelvos {

SceneObjectContainer::SceneObjectContainer(engine::SceneObject* gameObj) : GameObj(gameObj) {}

}  // namespace kelvos
