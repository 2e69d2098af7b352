/*
 * Answers an attempt to switch profiling on with a logged error, and ignores switching off.
 */
#include "game/startup/assets/AssetProfiler.h"

#include "game/core/Logger.h"
#include "game/core/Service.h"

namespace kelvos {

void AssetProfiler::SetEnabled(bool value) {
    if (value) {
        Service::Logger->Error("Cannot use AssetProfiler in Release build");
    }
}

}  // namespace kelvos
