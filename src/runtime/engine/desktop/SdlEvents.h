#pragma once

#include <SDL2/SDL.h>

namespace kelvos::engine {

class Application;

// Turns the window's events into the engine's input, screen size, pause and quit.
class SdlEvents {
public:
    // False once the window has been closed.
    bool Pump(Application& application, uint32_t windowId);

private:
    void OnMouse(const SDL_Event& event);
    void OnFinger(const SDL_TouchFingerEvent& event);
    static void OnKey(const SDL_KeyboardEvent& event);
    Vec2 ToScreen(int x, int y) const;

    Vec2 pixelsPerPoint = Vec2::One();
    bool mouseDown = false;
    // The window system's ids of the fingers that are down; ours is the index.
    std::vector<std::optional<SDL_FingerID>> fingers;
};

}  // namespace kelvos::engine
