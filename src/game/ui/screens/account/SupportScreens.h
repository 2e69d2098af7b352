#pragma once

#include "game/ui/framework/screens/AlertScreen.h"
#include "game/ui/framework/screens/ScreenBase.h"

// Small notices about the state of the account or of this client, with what support needs to help.
namespace kelvos {

// The support notice: the player's id with the support PIN, which support checks against the secret without
// ever seeing it, a button that copies both and one that opens the help site.
class ContactCSScreen final : public AlertScreen {
public:
    ContactCSScreen();

private:
    void SetupControls() override;

    std::string pin;
};

// Tells a banned player so, with the id and PIN to quote to support. Nothing can be opened above it.
class BannedSuspendedScreen final : public AlertScreen {
public:
    BannedSuspendedScreen();

    void OnDestroyElement() override;

private:
    void SetupControls() override;

    std::string pin;
};

// A whole-screen notice given by string ids, with a button only when it has both a text and a callback.
class SunsetScreen final : public ScreenBase {
public:
    SunsetScreen(const std::string& titleKey, const std::string& bodyKey, const std::string& buttonKey,
                 OnScreenModalResult onResult);

    void OnScreenLoaded() override;
    void OnDestroyElement() override;

private:
    std::string titleKey;
    std::string bodyKey;
    std::string buttonKey;
};

// The forced-update alert of start-up: the server speaks a newer protocol than this client.
class UpdateClientScreen final : public AlertScreen {
public:
    UpdateClientScreen(const std::string& title, const std::string& message);

    static void ShowModal(const std::string& title, const std::string& message, OnScreenModalResult onModalResult,
                          const Cookie& cookie = {});

private:
    void SetupControls() override;
};

namespace SupportNotice {

// "PLAYER_ID_PIN" for the current player.
std::string IdAndPinLine(const std::string& pin);
// As pasted into a message: one line.
std::string ForClipboard(const std::string& idAndPinLine);

}  // namespace SupportNotice

}  // namespace kelvos
