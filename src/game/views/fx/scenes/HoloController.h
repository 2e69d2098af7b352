#pragma once

#include "game/core/EventId.h"
#include "game/core/IEventObserver.h"
#include "game/player/values/HoloCommand.h"

namespace kelvos::engine {
class Camera;
}  // namespace kelvos::engine

namespace kelvos {

class ParleyxScreen;

// Carries the story's hologram events to the dialogue screen. It opens the screen when one is needed,
// and holds the commands back until it has loaded.
class HoloController final : public Object, public virtual IEventObserver {
public:
    HoloController();

    // Null unless a hologram is up.
    engine::Camera* GetActiveCamera() const;
    bool HasAnyCharacter() const;
    // A character that the player sees: one whose dialogue no other screen covers.
    bool HasCharacterInSight() const;
    bool CharacterAlreadyShowing(const std::string& characterId) const;

    EatResponse OnEvent(EventId id, const Cookie& cookie) override;

private:
    bool IsScreenLoaded() const;
    bool EnsureScreenActive();
    void Show(EventId id, const Cookie& cookie);
    void Hide(EventId id);
    void OnScreenLoaded(const Cookie& screen);
    void OnScreenDestroyed();

    Ref<ParleyxScreen> parleyxScreen;
    std::vector<HoloCommand> commandBuffer;
};

}  // namespace kelvos
