#pragma once

namespace kelvos::engine {
class Application;
}  // namespace kelvos::engine

namespace kelvos {

// The game's two scenes.
namespace Scenes {

inline constexpr const char* SPLASH = "Splash";

// Registers both with the application, and the game's and the widgets' components with the bundle loader.
void Register(engine::Application& application);

}  // namespace Scenes

}  // namespace kelvos
