#pragma once

namespace kelvos {

// What the process's heap takes, in bytes.
struct MemoryUse {
    static MemoryUse Now();
    static float Megabytes(uint64_t bytes) { return static_cast<float>(bytes) / 1024.0f / 1024.0f; }

    uint64_t reserved = 0;
    uint64_t used = 0;
};

}  // namespace kelvos
