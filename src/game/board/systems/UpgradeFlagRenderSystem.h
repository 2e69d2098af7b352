#pragma once

#include "game/core/EventId.h"
#include "game/core/IEventObserver.h"
#include "game/core/entities/SystemBase.h"

namespace kelvos {

class Game;

// Keeps upgrade flags over their buildings. With auto-hide they fade a while after the login, or
// after the news feed was closed, and the system then removes itself.
class UpgradeFlagRenderSystem final : public ViewSystemBase, public virtual IEventObserver {
public:
    explicit UpgradeFlagRenderSystem(bool autoHide);

    void RemoveFromGame(Game* game) override;
    void Update(float dt) override;
    EatResponse OnEvent(EventId id, const Cookie& cookie) override;

    void Show(bool checkReadiness);
    void Hide();
    void EnableAutoHide();
    void DisableAutoHide();

private:
    void StartLoginAutoHideTimer();
    void StartFadeTimer(float seconds, void (UpgradeFlagRenderSystem::*onElapsed)());
    void KillFadeTimer();
    void OnFadeStart();
    void OnFadeEnd();
    void FadeCancel();

    bool autoHide;
    uint32_t fadeTimerId = 0;
};

}  // namespace kelvos
