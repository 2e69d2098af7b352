/*
 * Fills plain alerts with their texts: the two screen classes look theirs up through Lang, while
 * UpdateClientScreen takes a title and message that are ready to show.
 */
#include "game/ui/screens/AccountStateScreens.h"

#include "game/core/Service.h"
#include "game/staticdata/text/Lang.h"

namespace kelvos {

BannedSuspendedScreen::BannedSuspendedScreen()
    : AlertScreen(true, Service::Lang->Get("ALERT"), Service::Lang->Get("DESYNC_BANNED"), {}, false) {
    NotBuilt();
}

SunsetScreen::SunsetScreen(const std::string& titleId, const std::string& bodyId, const std::string&,
                           OnScreenModalResult onResult)
    : AlertScreen(true, Service::Lang->Get(titleId), Service::Lang->Get(bodyId), {}, false) {
    NotBuilt();
    // The base constructor isn't given the callback, so it is stored here once the base exists.
    OnModalResult = std::move(onResult);
}

void UpdateClientScreen::ShowModal(const std::string& title, const std::string& message,
                                   OnScreenModalResult onModalResult, const Cookie& cookie) {
    NotBuilt();
    AlertScreen::ShowModal(true, title, message, std::move(onModalResult), cookie);
}

}  // namespace kelvos
