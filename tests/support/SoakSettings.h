#pragma once

namespace kelvos {

// How long a random test runs and where it starts. scripts/soak sets them; ./test takes the defaults.
int32_t SoakCount(int32_t briefCount);
uint32_t SoakSeed();

}  // namespace kelvos
