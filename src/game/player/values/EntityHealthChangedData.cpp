/*
 * Bundles one change of health for the listeners of its event; the constructor stores both damage
 * figures as given and derives neither.
 */
#include "game/player/values/EntityHealthChangedData.h"

#include "game/board/SmartEntity.h"
#include "game/combat/targeting/Target.h"

namespace kelvos {

EntityHealthChangedData::EntityHealthChangedData(SmartEntity* source, SmartEntity* target, int32_t damage,
                                                 int32_t rawDamage, bool isFromBeam)
    : Source(source), Target(target), Damage(damage), RawDamage(rawDamage), IsFromBeam(isFromBeam) {}

}  // namespace kelvos
