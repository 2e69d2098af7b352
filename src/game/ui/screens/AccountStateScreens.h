#pragma once

#include "game/ui/framework/screens/AlertScreen.h"
#include "game/ui/framework/screens/ScreenBase.h"

namespace kelvos {

// Tells a banned player so. For now a plain fatal alert, without the support PIN.
class BannedSuspendedScreen final : public AlertScreen {
public:
    BannedSuspendedScreen();
};

// Announces the end of the service on this device. For now a plain fatal alert.
class SunsetScreen final : public AlertScreen {
public:
    SunsetScreen(const std::string& titleId, const std::string& bodyId, const std::string& buttonId,
                 OnScreenModalResult onResult);
};

// Tells the player that this client is too old. For now a plain fatal alert.
namespace UpdateClientScreen {

void ShowModal(const std::string& title, const std::string& message, OnScreenModalResult onModalResult,
               const Cookie& cookie = {});
}  // namespace UpdateClientScreen

}  // namespace kelvos
