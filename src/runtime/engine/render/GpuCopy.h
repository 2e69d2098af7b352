#pragma once

namespace kelvos::engine {

// What the graphics device keeps for one mesh or texture. It goes when its owner does.
struct GpuCopy {
    virtual ~GpuCopy() = default;

    uint32_t revision = 0;  // The owner's revision that was uploaded.
};

}  // namespace kelvos::engine
