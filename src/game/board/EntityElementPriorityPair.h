#pragma once

#include "game/core/containers/PriorityList.h"

namespace kelvos {

class SmartEntity;

// An entity and its nearness to some cell.
using EntityElementPriorityPair = ElementPriorityPair<Ref<SmartEntity>>;

}  // namespace kelvos
