#pragma once

namespace kelvos {

KELVOS_ENUM(TeamType, Undefined, Attacker, Defender);

}  // namespace kelvos
