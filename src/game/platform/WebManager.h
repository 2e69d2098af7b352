#pragma once

#include "runtime/engine/scene/Routine.h"

namespace kelvos::engine {
class Component;
class WebRequest;
}  // namespace kelvos::engine

namespace kelvos {

KELVOS_ENUM(WebAssetType, Unknown, Bundle, BundledObject, BundledText, BundledBinary, StandaloneText, StandaloneBinary);

// The asset is a std::string (text or bytes), an engine::AssetBundle, or nothing after a failure.
using OnFetchDelegate = Delegate<void(const Cookie& asset, const std::string& error, const Cookie& cookie)>;

// Plain web fetches with a cap on the requests in flight. It never retries.
class WebManager final : public Object {
public:
    using Fields = OrderedMap<std::string, std::string>;

    static constexpr size_t MAX_CONNECTIONS = 20;
    static constexpr const char* INVALID_URL = "Invalid url";

    // `runner` hosts the fetch routines, so stopping its routines ends the fetches too.
    explicit WebManager(engine::Component* runner);

    // A POST when form fields or headers are given, else a GET. A bundle with a version is cached.
    void Fetch(const std::string& url, const std::optional<Fields>& requestFields, const std::optional<Fields>& headers,
               WebAssetType assetType, int version, OnFetchDelegate onFetch, const Cookie& cookie = {});
    void Fetch(const std::string& url, WebAssetType assetType, int version, OnFetchDelegate onFetch,
               const Cookie& cookie = {});
    // The fetches in flight end without calling back.
    void CancelAll();

private:
    struct Order {
        std::string url;
        std::optional<std::string> body;
        std::optional<Fields> headers;
        WebAssetType assetType = WebAssetType::Unknown;
        int version = 0;
        OnFetchDelegate onFetch;
        Cookie cookie;
    };

    engine::Routine FetchRoutine(Order order);
    static engine::WebRequest* Send(const Order& order);

    Weak<engine::Component> runner;
    std::vector<Ref<engine::WebRequest>> wwws;
};

}  // namespace kelvos
