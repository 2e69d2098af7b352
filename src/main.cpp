/*
 * Builds the application on a desktop backend, loads the splash scene and stays in the desktop's
 * run loop until it returns. A standard exception on the way ends the process with a message on
 * stderr and exit code 1.
 */
#include <cstdio>

#include "game/core/PlayerSettings.h"
#include "game/startup/Scenes.h"
#include "runtime/engine/Application.h"
#include "runtime/engine/Backend.h"
#include "runtime/engine/desktop/Desktop.h"
#include "runtime/engine/io/Preferences.h"
#include "runtime/kits/Kits.h"

namespace kelvos {
namespace {

void Play() {
    // Constructed before the application, so it is destroyed after it.
    engine::Desktop desktop("Kelvos");
    engine::Backend backend = desktop.MakeBackend();
    backend.dataFolder = engine::Desktop::UserDataFolder("kelvos");
    backend.shippedFolder = engine::Desktop::ExecutableFolder() + "/../content/shipped";
    // When no settings text can be read, empty text is parsed instead.
    backend.settings = engine::ParseSettings(Files::Read(backend.dataFolder + "/settings.ini").value_or(""));

    engine::Application application(backend);
    kits::InstallLocalKits(backend.dataFolder);
    Scenes::Register(application);
    PlayerSettings::PresetDesktopHardwareProfile();
    engine::Application::LoadScene(Scenes::SPLASH);
    desktop.Run(application);
    kits::UninstallKits();
}

}  // namespace
}  // namespace kelvos

int main() {
    try {
        kelvos::Play();
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "Kelvos cannot run: %s\n", error.what());
        return 1;
    }
}
