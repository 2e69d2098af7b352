#pragma once

namespace kelvos {

// Of two buffs with a shader, the entity shows the one of higher priority.
KELVOS_ENUM(BuffVisualPriority, Default, SelfAbility, SquadWars, Equipment, DebugTools);

}  // namespace kelvos
