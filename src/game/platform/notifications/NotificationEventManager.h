#pragma once

namespace kelvos {

// Builds, from the player's state, every local notification that the device should show while the game is
// away, and hands the whole set over whenever the game is about to leave the home base.
class NotificationEventManager final : public Object {
public:
    void Init();
};

}  // namespace kelvos
