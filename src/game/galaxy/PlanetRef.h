#pragma once

#include "runtime/engine/scene/Component.h"

namespace kelvos {

class Planet;

// Leads from a touched planet model back to its planet.
class PlanetRef final : public engine::Component {
public:
    Weak<kelvos::Planet> Planet;
};

}  // namespace kelvos
