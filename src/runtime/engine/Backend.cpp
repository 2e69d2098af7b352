#include "runtime/engine/Backend.h"

namespace kelvos::engine {

Backend& CurrentBackend() {
    // Never destructed: components in static storage may still let go of their voices after main.
    static Backend* const backend = new Backend;
    return *backend;
}

int32_t Screen::Width() {
    return CurrentBackend().screenWidth;
}

int32_t Screen::Height() {
    return CurrentBackend().screenHeight;
}

Vec2 Screen::Size() {
    return {static_cast<float>(Width()), static_cast<float>(Height())};
}

void Screen::Resize(int32_t width, int32_t height) {
    CurrentBackend().screenWidth = std::max(width, 1);
    CurrentBackend().screenHeight = std::max(height, 1);
}

}  // namespace kelvos::engine
