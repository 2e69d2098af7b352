/*
 * Probes the content host with one small download and acts on a failed name lookup alone. A pause
 * event leads to CheckNetworkConnectionAvailable, which builds the URL and hands a routine to the
 * engine, so the caller does not wait for the outcome.
 */
#include "game/staticdata/NetworkConnectionTester.h"

#include "game/core/Engine.h"
#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/core/WWWManager.h"
#include "game/core/utils/StringUtils.h"
#include "game/staticdata/text/Lang.h"
#include "game/ui/framework/screens/AlertScreen.h"
#include "runtime/engine/io/Preferences.h"
#include "runtime/engine/io/WebRequest.h"
#include "runtime/engine/scene/Routine.h"

namespace kelvos {

namespace {

constexpr const char* CDN_URL_SETTING = "CDN_URL";
constexpr std::string_view NO_INTERNET_ERROR_PREFIX = "Could not resolve host";
constexpr int32_t CACHE_BUSTER_LENGTH = 32;

// The URL is taken by value because the routine outlives the caller's local string.
engine::Routine DownloadConnectionTest(std::string url) {
    const Ref<engine::WebRequest> request = engine::WebRequest::Get(url);
    WWWManager::Add(request);
    co_await engine::WaitFor(request);

    // A request that the manager no longer holds counts as dropped by a reload, and its error then
    // raises no alert.
    const bool abortedByReload = !WWWManager::Remove(request);
    if (!abortedByReload && request->Error().starts_with(NO_INTERNET_ERROR_PREFIX)) {
        AlertScreen::ShowModal(true, Service::Lang->Get("NO_INTERNET_TITLE"), Service::Lang->Get("NO_INTERNET"));
    }
}

}  // namespace

NetworkConnectionTester::NetworkConnectionTester() {
    Service::EventManager->RegisterObserver(this, EventId::ApplicationPauseToggled);
}

EatResponse NetworkConnectionTester::OnEvent(EventId id, const Cookie& cookie) {
    if (id == EventId::ApplicationPauseToggled) {
        CheckNetworkConnectionAvailable(cookie.As<bool>());
    }
    // Left uneaten so that other observers still get the pause event.
    return EatResponse::NotEaten;
}

void NetworkConnectionTester::CheckNetworkConnectionAvailable(bool paused) {
    const std::string cdnUrl = engine::Setting(CDN_URL_SETTING);
    if (paused || cdnUrl.empty()) {
        return;
    }
    // The random suffix makes each URL new, so a cached copy cannot answer in place of the host.
    const std::string url = Concat(cdnUrl, TEST_ASSET, "?r=", StringUtils::GenerateRandom(CACHE_BUSTER_LENGTH));
    Service::Engine->StartRoutine(DownloadConnectionTest(url));
}

}  // namespace kelvos
