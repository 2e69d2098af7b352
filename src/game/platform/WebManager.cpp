/*
 * Downloads text, binaries and asset bundles in routines run by the given component, and reports
 * each outcome to the caller's delegate. Fetch packs its arguments into an Order, which
 * FetchRoutine owns while it waits for a free connection, sends the request and unpacks the
 * result. The list wwws holds the requests under way; it limits how many run at once and also
 * tells a routine whether its request was cancelled.
 */
#include "game/platform/WebManager.h"

#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "runtime/engine/assets/AssetBundle.h"
#include "runtime/engine/io/WebRequest.h"
#include "runtime/engine/scene/Component.h"

namespace kelvos {

namespace {

std::string EncodeForm(const WebManager::Fields& fields) {
    std::vector<std::string> pairs;
    for (const auto& [name, value] : fields) {
        // Names and values are escaped before joining, so an "&" or "=" inside a value cannot
        // split a pair. Fields a=1 and b=2 become "a=1&b=2".
        pairs.push_back(Text::UrlEscape(name) + "=" + Text::UrlEscape(value));
    }
    return Text::Join(pairs, "&");
}

Cookie TakeFetchedAsset(const engine::WebRequest& request, WebAssetType assetType) {
    switch (assetType) {
        case WebAssetType::StandaloneText:
        case WebAssetType::StandaloneBinary:
            return request.Body();
        case WebAssetType::Bundle:
            return request.OpenBundle();
        default:
            // An unhandled type gives an empty cookie, which FetchRoutine treats as a failed
            // fetch.
            return {};
    }
}

}  // namespace

WebManager::WebManager(engine::Component* runner) : runner(runner) {}

void WebManager::Fetch(const std::string& url, const std::optional<Fields>& requestFields,
                       const std::optional<Fields>& headers, WebAssetType assetType, int version,
                       OnFetchDelegate onFetch, const Cookie& cookie) {
    Order order{url, std::nullopt, headers, assetType, version, std::move(onFetch), cookie};
    // Fields that are present but empty still set a body, an empty one, and a set body rules out
    // the plain GET in Send.
    if (requestFields) {
        order.body = EncodeForm(*requestFields);
    }
    runner->StartRoutine(FetchRoutine(std::move(order)));
}

void WebManager::Fetch(const std::string& url, WebAssetType assetType, int version, OnFetchDelegate onFetch,
                       const Cookie& cookie) {
    Fetch(url, std::nullopt, std::nullopt, assetType, version, std::move(onFetch), cookie);
}

void WebManager::CancelAll() {
    // The list is emptied before the first Abort, so an aborted request's routine no longer finds
    // itself there.
    for (engine::WebRequest* request : std::exchange(wwws, {})) {
        request->Abort();
    }
}

engine::Routine WebManager::FetchRoutine(Order order) {
    Cookie asset;
    std::string error;
    if (order.url.empty()) {
        error = INVALID_URL;
        // Waits a frame so that the failure, like a real download's result, arrives later.
        co_await engine::NextFrame();
    } else {
        // Checked again after each frame, since another waiting routine may have taken the free
        // place.
        while (wwws.size() >= MAX_CONNECTIONS) {
            co_await engine::NextFrame();
        }
        const Ref<engine::WebRequest> request = Send(order);
        wwws.push_back(request);
        co_await engine::WaitFor(request);
        // A request missing from the list was cancelled by CancelAll: the routine ends and onFetch
        // is not called.
        if (!RemoveFirst(wwws, request)) {
            co_return;
        }
        error = request->Error();
        if (error.empty()) {
            asset = TakeFetchedAsset(*request, order.assetType);
        }
    }
    if (!asset) {
        // The query can hold an access token, and warnings leave the device.
        Service::Logger->WarnFormat("Failed to fetch asset {0} ({1})", order.url.substr(0, order.url.find('?')), error);
    }
    order.onFetch(asset, error, order.cookie);
}

engine::WebRequest* WebManager::Send(const Order& order) {
    // Only a bundle with a nonzero version goes through the cache; for other types the version has
    // no effect.
    if (order.version != 0 && order.assetType == WebAssetType::Bundle) {
        return engine::WebRequest::GetCached(order.url, order.version);
    }
    if (!order.body && !order.headers) {
        return engine::WebRequest::Get(order.url);
    }
    // Headers alone are enough to get here, and the request is then a POST with an empty body.
    const Fields headers = order.headers.value_or(Fields());
    return engine::WebRequest::Post(order.url, order.body.value_or(""), {headers.begin(), headers.end()});
}

}  // namespace kelvos
