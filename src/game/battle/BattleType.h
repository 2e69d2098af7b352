#pragma once

namespace kelvos {

// The player defends in PveDefend and attacks in every other kind. The names travel in records.
KELVOS_ENUM(BattleType, Pvp, PveDefend, PveAttack, PveFue, ClientBattle, PveBuffBase, PvpAttackSquadWar);

}  // namespace kelvos
