#pragma once

#include "game/ui/framework/screens/AlertScreen.h"
#include "game/ui/framework/screens/ScreenBase.h"

namespace kelvos {

// Tells a banned player so. For now a plain fatal alert, without the support PIN.
class BannedSuspendedScreen final : public AlertScreen {
public:
    BannedSuspendedScreen();
};

// Waits for an attack on the player's base to end. For now a fatal alert, whose reload asks again.
class UnderAttackScreen final : public AlertScreen {
public:
    explicit UnderAttackScreen(uint32_t expireTime);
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

// Asks whether to give up the running protection for an attack. For now a plain question.
namespace DisableProtectionAlertScreen {

void ShowModal(OnScreenModalResult onModalResult, const Cookie& cookie = {});
}  // namespace DisableProtectionAlertScreen

}  // namespace kelvos
