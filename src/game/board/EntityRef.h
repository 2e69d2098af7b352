#pragma once

#include "runtime/engine/scene/Component.h"

namespace kelvos {

class SmartEntity;

// Leads from a touched or animated scene object back to the entity that it shows.
class EntityRef final : public engine::Component {
public:
    Weak<SmartEntity> Entity;
};

}  // namespace kelvos
