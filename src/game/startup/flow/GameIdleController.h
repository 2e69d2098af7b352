#pragma once

#include "game/core/EventId.h"
#include "game/core/IEventObserver.h"
#include "game/core/time/TimeObservers.h"
#include "game/views/camera/input/IUserInputObserver.h"

namespace kelvos::engine {
class SceneObject;
}  // namespace kelvos::engine

namespace kelvos {

// Ends a run that has been left alone: too long without input shows an alert that reloads the game, and too long
// stopped, in the background or with the machine asleep, reloads it on return, since the server may have let other
// players change what it holds meanwhile (see "A game that was not looking" in docs/server.md). A defence that the
// server settled behind the running game, whose news comes pushed (`PvpNewBattleOccured`), reloads it once it is home,
// so that it shows what the attack took, damaged and felled, and the defence in the log.
class GameIdleController final : public Object,
                                 public virtual IEventObserver,
                                 public virtual IUserInputObserver,
                                 public virtual IViewClockTimeObserver {
public:
    GameIdleController();

    void ForceResetInactivityTimer();
    bool CanShowIdleAlert() const;
    // Reloads a game whose frames stopped at `stoppedAt` and have not run for longer than a pause may last; answers
    // whether it did.
    bool StartAgainIfStoppedLong(DateTime stoppedAt);

    EatResponse OnEvent(EventId id, const Cookie& cookie) override;
    void OnViewClockTime(float dt) override;
    EatResponse OnPress(int32_t, engine::SceneObject*, Vec2, Vec3) override { return NoteInput(); }
    EatResponse OnDrag(int32_t, engine::SceneObject*, Vec2, Vec3) override { return NoteInput(); }
    EatResponse OnScroll(float, Vec2) override { return NoteInput(); }
    EatResponse OnRelease(int32_t) override { return EatResponse::NotEaten; }

    // Off while a dialog of the platform has the screen.
    bool Enabled = true;

private:
    EatResponse NoteInput();

    DateTime lastInput;
    DateTime lastPause;
    // A defence has been settled behind the base that the game shows.
    bool defenceUnseen = false;
};

}  // namespace kelvos
