#pragma once

#include "runtime/engine/Backend.h"

namespace kelvos::engine {

class Application;
class GraphicsDevice;

// The real machine: a resizable window, sound, mouse, touch and the network.
//
//     Desktop desktop("Kelvos");
//     Backend backend = desktop.MakeBackend();   // then set its folders and settings
//     Application application(backend);
//     ...register and load a scene...
//     desktop.Run(application);
class Desktop {
public:
    // Throws when there is no display or no OpenGL ES 3. Without a sound device it runs silently.
    explicit Desktop(const std::string& title, int32_t width = 1280, int32_t height = 720);
    ~Desktop();

    Backend MakeBackend() const;
    // Steps and draws frames until the window is closed or the game quits.
    void Run(Application& application);

    // The user's own folder for an application of that name, made if need be.
    static std::string UserDataFolder(const std::string& applicationName);
    static std::string ExecutableFolder();

private:
    struct Parts;

    std::unique_ptr<Parts> parts;
};

// A graphics device that needs no display, for pictures in tests; there is one per process.
// Null when the machine cannot give one.
std::shared_ptr<GraphicsDevice> OffscreenGraphics();

}  // namespace kelvos::engine
