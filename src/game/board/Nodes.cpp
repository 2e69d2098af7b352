/*
 * Tests the entity and each link before following Kobit to its target.
 */
#include "game/board/Nodes.h"

#include "game/core/entities/Entity.h"

namespace kelvos {

bool KobitNode::IsValid() const {
    return Entity && Size && State && Transform && Kobit && Kobit->Target;
}

}  // namespace kelvos
