/*
 * Asks the server API for the time, and gives 0 while there is none.
 */
#include "game/server/ServerTime.h"

#include "game/core/Service.h"
#include "game/server/ServerAPI.h"

namespace kelvos::ServerTime {

uint32_t Time() {
    return Service::ServerAPI ? Service::ServerAPI->ServerTime() : 0;
}

}  // namespace kelvos::ServerTime
