/*
 * Fills the cookies that carry the entity, and what else a callback needs, from the start of a
 * load to its end; each constructor only stores its arguments.
 */
#include "game/views/world/EntityViewParams.h"

#include "game/board/SmartEntity.h"
#include "game/core/entities/Entity.h"
#include "runtime/engine/scene/SceneObject.h"

namespace kelvos {

EntityViewParams::EntityViewParams(SmartEntity* entity, bool createCollider)
    : Entity(entity), CreateCollider(createCollider) {}

AddOnViewParams::AddOnViewParams(SmartEntity* entity, std::string parentName)
    : Entity(entity), ParentName(std::move(parentName)) {}

PlanetAttachmentTO::PlanetAttachmentTO(SmartEntity* entity, engine::SceneObject* locator)
    : Entity(entity), Locator(locator) {}

}  // namespace kelvos
