#pragma once

namespace kelvos {

// Where fetches and server traffic are reported. This build refuses to enable it, so reports leave no trace.
class AssetProfiler final : public Object {
public:
    bool Enabled() const { return false; }
    void SetEnabled(bool value);

    void RecordFetchEvent(std::string_view /*name*/, size_t /*bytes*/, bool /*serverTraffic*/, bool /*received*/) {}
    void RecordEvent(std::string_view /*text*/) {}
};

}  // namespace kelvos
