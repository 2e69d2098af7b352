/*
 * Asks for a rating and reports the answer, with an optional crystal reward for a yes. The
 * character asset and the layout load independently, and TrySetup waits for both before it
 * attaches the character and fills in the texts. Both buttons lead to OnButtonClicked, which
 * records the answer, may ask the server for the reward, closes the screen and then sends
 * RateAppScreenClosed.
 */
#include "game/ui/screens/firsttime/RateAppScreen.h"

#include "game/core/EventId.h"
#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/GameConstants.h"
#include "game/player/inventory/Inventory.h"
#include "game/server/ServerAPI.h"
#include "game/server/commands/AccountCommands.h"
#include "game/startup/assets/AssetManager.h"
#include "game/staticdata/text/Lang.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/views/camera/UXCamera.h"
#include "runtime/engine/scene/EngineObject.h"
#include "runtime/engine/scene/SceneObject.h"

namespace kelvos {

// Showing the reward and granting it are separate settings, so either can be on without the other.
RateAppScreen::RateAppScreen()
    : ClosableScreen("gui_rateapp"),
      showIncent(GameConstants::RATE_APP_INCENTIVE_SHOW_ANDROID),
      grantIncent(GameConstants::RATE_APP_INCENTIVE_GRANT_ANDROID) {}

void RateAppScreen::OnCreated() {
    ClosableScreen::OnCreated();
    Service::AssetManager->Load(characterHandle, CHARACTER_ASSET, Bind(this, &RateAppScreen::OnCharacterLoaded),
                                Bind(this, &RateAppScreen::OnCharacterFailed));
}

void RateAppScreen::OnCharacterLoaded(engine::EngineObject* asset, const Cookie&) {
    characterAsset = Cast<engine::SceneObject>(asset);
    characterDone = true;
    TrySetup();
}

void RateAppScreen::OnCharacterFailed(const Cookie&) {
    // A failed load also counts as done, so the question still appears, only without the
    // character.
    characterDone = true;
    TrySetup();
}

void RateAppScreen::OnScreenLoaded() {
    TrySetup();
}

// Whichever of the layout and the character comes last sets the screen up.
void RateAppScreen::TrySetup() {
    if (setupDone || !characterDone || !IsLoaded()) {
        return;
    }
    // Keeps a later call from attaching a second character or binding the buttons twice.
    setupDone = true;
    AttachCharacter();
    Setup();
}

void RateAppScreen::AttachCharacter() {
    if (!characterAsset) {
        return;
    }
    character = AssetManager::CloneSceneObject(characterAsset);
    engine::SceneObject* holder = ui.Element(CHARACTER_HOLDER)->Root();
    UXCamera::SetParent(character, holder);
    // Cancels any offset or scale the clone brought along, so that the holder alone decides where
    // it stands and how large it is.
    character->SetLocalPosition(Vec3(0.0f, 0.0f, 0.0f));
    character->SetLocalScale(Vec3(1.0f, 1.0f, 1.0f));
    // One above the screen's own depth: at a depth of 10 the character gets 11.
    CreateElements(character)->SetWidgetDepth(WidgetDepth() + 1);
}

void RateAppScreen::Setup() {
    InitButtons();
    if (showIncent) {
        ui.SetText("LabelCrystalIncentive",
                   lang->Get("crystal_incentive_1", GameConstants::RATE_APP_INCENTIVE_CRYSTALS));
        ui.SetText("LabelCrystalIncentive2", lang->Get("crystal_incentive_2"));
    } else {
        ui.Hide("CrystalIncentive");
    }
    ui.SetText("LabelTitle", lang->Get("RATE_APP_SCREEN_TITLE"));
    ui.SetText("LabelBtnSecondary", lang->Get("RATE_APP_SCREEN_NO_BUTTON"));
    ui.SetText("LabelBtnPrimary", lang->Get("RATE_APP_SCREEN_YES_BUTTON"));
    yesButton = ui.OnClick("BtnPrimary", Bind(this, &RateAppScreen::OnButtonClicked));
    ui.OnClick("BtnSecondary", Bind(this, &RateAppScreen::OnButtonClicked));
}

void RateAppScreen::OnButtonClicked(UXButton* button) {
    // Set before Close, so that whoever reacts to the closing or to the event below can already
    // read the answer.
    ClosedWithConfirmation = button == yesButton;
    CurrentPlayer* player = Service::CurrentPlayer;
    // The reward is requested only for a yes from a player not yet marked as rewarded. The mark
    // and the crystals follow in OnIncentiveAwarded, once the server has agreed.
    if (grantIncent && ClosedWithConfirmation && !player->IsRateIncentivized) {
        auto* command = New<AwardIncentiveCommand>(New<PlayerIdChecksumRequest>());
        command->AddSuccessCallback(Bind(this, [this](DefaultResponse*, const Cookie&) { OnIncentiveAwarded(); }));
        Service::ServerAPI->Sync(command);
    }
    Close(ClosedWithConfirmation);
    Service::EventManager->SendEvent(EventId::RateAppScreenClosed);
}

// The answer may come after the screen has gone, so this touches only the player.
void RateAppScreen::OnIncentiveAwarded() {
    CurrentPlayer* player = Service::CurrentPlayer;
    player->IsRateIncentivized = true;
    player->Inventory->ModifyCrystals(GameConstants::RATE_APP_INCENTIVE_CRYSTALS);
}

void RateAppScreen::OnDestroyElement() {
    // The clone goes first, then the reference to the asset it was made from, and only then is the
    // handle released.
    if (character) {
        engine::Destroy(character);
        character = nullptr;
    }
    characterAsset = nullptr;
    Service::AssetManager->Release(characterHandle);
    ClosableScreen::OnDestroyElement();
}

}  // namespace kelvos
