/*
 * Declares the listener for the host's callbacks, together with the playback states it
 * understands.
 */
#pragma once

#include "runtime/kits/IHostDevice.h"

namespace kelvos {

// Turns the host application's late answers into game events.
class EnvironmentManagerComponent final : public Object, public virtual kits::IHostListener {
public:
    // These are compared exactly, case included, with the text that the host sends; "playing"
    // stands for sound and the other three for silence.
    static constexpr std::string_view MUSIC_PLAYING = "playing";
    static constexpr std::string_view MUSIC_INTERRUPTED = "interrupted";
    static constexpr std::string_view MUSIC_PAUSED = "paused";
    static constexpr std::string_view MUSIC_STOPPED = "stopped";

    void OnNativeAlertDismissed(const std::string& buttonName) override;
    void PlaybackStateChanged(const std::string& state) override;
};

}  // namespace kelvos
