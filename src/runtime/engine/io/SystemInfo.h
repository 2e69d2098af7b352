#pragma once

namespace kelvos::engine {

// What the machine is, for diagnostics only: nothing may behave differently because of it.
struct SystemInfo {
    std::string deviceModel;
    std::string deviceType = "Desktop";
    std::string operatingSystem;
    std::string processorType;
    int32_t processorCount = 0;
    int32_t memoryMegabytes = 0;

    // A graphics device fills these in when it starts.
    std::string graphicsName = "Unknown";
    std::string graphicsVendor = "Unknown";
    std::string graphicsVersion = "Unknown";
    int32_t graphicsMemoryMegabytes = 0;
    int32_t graphicsShaderLevel = 0;

    static SystemInfo& Current();
};

}  // namespace kelvos::engine
