#pragma once

#include "game/ui/framework/screens/ClosableScreen.h"
#include "game/ui/screens/ElementScope.h"

namespace kelvos::engine {
class EngineObject;
class SceneObject;
}  // namespace kelvos::engine

namespace kelvos {

// Asks the player to rate the game, with a character beside the question and perhaps a crystal
// reward. It only reports the answer; whoever opened it sends the player to the store.
class RateAppScreen final : public ClosableScreen {
public:
    RateAppScreen();

    void OnScreenLoaded() override;
    void OnDestroyElement() override;
    bool WantTransitions() const override { return false; }

    // Set by the button that closed the screen: true for yes.
    bool ClosedWithConfirmation = false;

protected:
    void OnCreated() override;

private:
    static constexpr const char* CHARACTER_ASSET = "gui_tarvosk";
    static constexpr const char* CHARACTER_HOLDER = "TarvoskHolder";

    void OnCharacterLoaded(engine::EngineObject* asset, const Cookie& cookie);
    void OnCharacterFailed(const Cookie& cookie);
    void AttachCharacter();
    void TrySetup();
    void Setup();
    void OnButtonClicked(UXButton* button);
    void OnIncentiveAwarded();

    const ElementScope ui{this};
    AssetHandle characterHandle{};
    // Kept until the layout is there to take it.
    Ref<engine::SceneObject> characterAsset;
    Ref<engine::SceneObject> character;
    Ref<UXButton> yesButton;
    bool characterDone = false;
    bool setupDone = false;
    bool showIncent;
    bool grantIncent;
};

}  // namespace kelvos
