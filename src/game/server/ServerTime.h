#pragma once

namespace kelvos::ServerTime {

// The estimate of the server's clock, in whole seconds since 1970. It is 0 until the login has succeeded.
uint32_t Time();

}  // namespace kelvos::ServerTime
