#pragma once

#include "game/core/EventId.h"

namespace kelvos {

// A hologram event that arrived before the hologram screen was loaded.
struct HoloCommand {
    kelvos::EventId EventId;
    kelvos::Cookie Cookie;
};

}  // namespace kelvos
