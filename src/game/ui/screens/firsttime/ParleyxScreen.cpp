/*
 * Runs the story dialogue: a hologram, a text box in one of two forms, an info panel and a button
 * that moves the story on. Callers feed it through the Show, Add, Hide and Remove methods, most of
 * which do nothing until the layout is loaded. Whether the store button is visible decides which
 * text box the dialogue methods use. RemoveDialogue, HideInfoPanel and the end of the hologram
 * each finish in DestroyIfEmpty, which takes the screen down once nothing is left.
 * OnDestroyElement then undoes the registrations made in OnCreated and OnScreenLoaded.
 */
#include "game/ui/screens/firsttime/ParleyxScreen.h"

#include "game/core/Engine.h"
#include "game/core/EventManager.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/core/time/ViewTimeEngine.h"
#include "game/staticdata/text/Lang.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/elements/UXLabel.h"
#include "game/ui/framework/elements/UXTexture.h"
#include "game/ui/framework/screens/ScreenController.h"
#include "game/ui/framework/screens/UXController.h"
#include "game/ui/hud/HUD.h"
#include "game/views/camera/UXCamera.h"
#include "game/views/camera/input/UserInputManager.h"
#include "game/views/fx/scenes/HoloCharacter.h"
#include "runtime/engine/render/Camera.h"

namespace kelvos {

ParleyxScreen::ParleyxScreen() : ScreenBase("gui_npc_dialog") {
    IsAlwaysOnTop = true;
}

void ParleyxScreen::OnCreated() {
    ScreenBase::OnCreated();
    Service::UserInputManager->RegisterObserver(this, UserInputLayer::Screen);
    Service::EventManager->RegisterObserver(this, EventId::ShowHologramComplete);
}

void ParleyxScreen::OnScreenLoaded() {
    ui.SetText(NEXT_BUTTON_LABEL, lang->Get("s_WhatsNextButton"));
    holoPositionPanel = ui.Element(HOLO_POSITION_PANEL);
    nextButton = ui.Button(NEXT_BUTTON);
    storeButton = ui.Button(STORE_BUTTON);
    regularTextBox = ui.Element(REGULAR_TEXT_BOX_GROUP);
    regularTitleLabel = ui.Label(REGULAR_TITLE_LABEL);
    regularBodyLabel = ui.Label(REGULAR_BODY_LABEL);
    storeTextBox = ui.Element(STORE_TEXT_BOX_GROUP);
    storeTitleLabel = ui.Label(STORE_TITLE_LABEL);
    storeBodyLabel = ui.Label(STORE_BODY_LABEL);
    infoPanel = ui.Element(INFO_PANEL);
    infoLabel = ui.Label(INFO_LABEL);
    infoTitleLabel = ui.Label(INFO_TITLE_LABEL);
    infoTextureHolder = ui.Texture(INFO_TEXTURE_HOLDER);
    planetTextureHolder = ui.Texture(PLANET_TEXTURE_HOLDER);
    // The screen starts with nothing showing, and each part appears only when a caller asks for
    // it.
    for (UXElement* element : std::initializer_list<UXElement*>{regularTextBox, storeTextBox, nextButton, storeButton,
                                                                infoPanel, infoLabel, infoTitleLabel}) {
        element->SetVisible(false);
    }
    // The clock tick moves the hologram and the frame tick switches its camera. Both are
    // registered here and must be unregistered in OnDestroyElement.
    Service::ViewTimeEngine->RegisterClockTimeObserver(this, CLOCK_TICK_SECONDS);
    Service::ViewTimeEngine->RegisterFrameTimeObserver(this);
}

// Turns the place the layout reserves for the character into a viewport position, which the
// hologram's own camera can use where a world position of the interface would not fit.
Vec3 ParleyxScreen::HoloViewportPosition() const {
    return uxCamera->Camera()->WorldToViewportPoint(holoPositionPanel->WorldPosition());
}

// Runs once per CLOCK_TICK_SECONDS, so after the panel moves, the hologram may take up to about a
// second to follow.
void ParleyxScreen::OnViewClockTime(float) {
    if (currentCharacter && holoPositionPanel) {
        currentCharacter->UpdatePosition(HoloViewportPosition());
    }
}

// Each frame, so that a screen that opens over the dialogue is not drawn under its character for a moment.
void ParleyxScreen::OnViewFrameTime(float) {
    engine::Camera* lens = currentCharacter ? currentCharacter->Camera() : nullptr;
    // The camera can be null even with a character, before its rig has come.
    if (lens) {
        lens->SetEnabled(IsHighestScreen());
    }
}

// The hologram's pictures are in, and what the last ones left behind may go.
EatResponse ParleyxScreen::OnEvent(EventId id, const Cookie&) {
    if (id == EventId::ShowHologramComplete && Service::Engine) {
        Service::Engine->ForceGarbageCollection();
    }
    return EatResponse::NotEaten;
}

void ParleyxScreen::ShowHoloCharacter(const std::string& characterId) {
    // The hologram is placed by holoPositionPanel, which is only found in OnScreenLoaded.
    if (!IsLoaded()) {
        Service::Logger->ErrorFormat("Cannot display {0} because screen is not loaded yet!", characterId);
        return;
    }
    // No method of this class shows the HUD again, so that is left to the code that ends the
    // dialogue.
    Service::UXController->HUD->SetVisible(false);
    // An existing hologram changes its character in place, so there is one HoloCharacter at a
    // time.
    if (currentCharacter) {
        currentCharacter->ChangeCharacter(characterId);
    } else {
        currentCharacter = New<HoloCharacter>(characterId, HoloViewportPosition());
    }
}

void ParleyxScreen::PlayHoloAnimation(const std::string& animName) {
    if (!currentCharacter) {
        Service::Logger->Error("There is no character currently on screen.");
        return;
    }
    currentCharacter->Animate(animName);
}

// The reference is kept until the callback runs. Until then HasCharacterShowing stays true and
// DestroyIfEmpty leaves the screen standing, even if the text has already been removed.
void ParleyxScreen::CloseAndDestroyHoloCharacter() {
    if (currentCharacter) {
        currentCharacter->CloseAndDestroy(Bind(this, &ParleyxScreen::OnCharacterGone));
    }
}

void ParleyxScreen::OnCharacterGone() {
    // Must be cleared before DestroyIfEmpty, which does nothing while a character is set.
    currentCharacter = nullptr;
    DestroyIfEmpty();
}

bool ParleyxScreen::HasCharacterShowing() const {
    return currentCharacter;
}

bool ParleyxScreen::CharacterAlreadyShowing(const std::string& characterId) const {
    return currentCharacter && currentCharacter->CharacterId == characterId;
}

engine::Camera* ParleyxScreen::GetHoloCamera() const {
    return currentCharacter ? currentCharacter->Camera() : nullptr;
}

// The visible button is the only record of which text box is in use. It is read afresh on each
// call, and before the layout is loaded the answer is false.
bool ParleyxScreen::IsStoreBoxInUse() const {
    return storeButton && storeButton->Visible();
}

UXElement* ParleyxScreen::CurrentTextBox() const {
    return IsStoreBoxInUse() ? storeTextBox : regularTextBox;
}

UXLabel* ParleyxScreen::CurrentTitleLabel() const {
    return IsStoreBoxInUse() ? storeTitleLabel : regularTitleLabel;
}

UXLabel* ParleyxScreen::CurrentBodyLabel() const {
    return IsStoreBoxInUse() ? storeBodyLabel : regularBodyLabel;
}

// The text goes to the box chosen by the button at this moment, so ShowButton("ButtonStore") has
// to come before the line meant for the store box. An empty text or title leaves that label as it
// was, and if both are empty the box is not shown.
void ParleyxScreen::AddDialogue(const std::string& text, const std::string& title) {
    if (!IsLoaded()) {
        return;
    }
    if (!text.empty()) {
        // A line without a translation is shown as written.
        std::string line;
        if (!lang->GetOptional(text, line) || line.empty()) {
            line = text;
        }
        CurrentBodyLabel()->SetText(line);
        CurrentTextBox()->SetVisible(true);
    }
    if (!title.empty()) {
        CurrentTitleLabel()->SetText(lang->Get(title));
        CurrentTextBox()->SetVisible(true);
    }
}

// Clears the box in use now, so the button should not change between adding a line and removing
// it.
void ParleyxScreen::RemoveDialogue() {
    if (!IsLoaded()) {
        return;
    }
    CurrentBodyLabel()->SetText("");
    CurrentTitleLabel()->SetText("");
    CurrentTextBox()->SetVisible(false);
    DestroyIfEmpty();
}

void ParleyxScreen::ShowButton(const std::string& buttonType) {
    if (!IsLoaded()) {
        return;
    }
    // The two buttons replace each other: asking for "BtnNext" hides the store button and falls
    // through to show the next button, while "ButtonStore" does the reverse and returns early.
    if (buttonType == NEXT_BUTTON) {
        storeButton->SetVisible(false);
    } else if (buttonType == STORE_BUTTON) {
        nextButton->SetVisible(false);
        storeButton->SetVisible(true);
        return;
    }
    nextButton->SetVisible(true);
}

// Unlike RemoveDialogue, this does not call DestroyIfEmpty, so the screen lives on and can be
// filled again. The hologram is not touched.
void ParleyxScreen::HideAllElements() {
    if (!IsLoaded()) {
        return;
    }
    for (UXElement* element :
         std::initializer_list<UXElement*>{regularTextBox, storeTextBox, nextButton, storeButton, infoPanel}) {
        element->SetVisible(false);
    }
}

void ParleyxScreen::ShowInfoPanel(const std::string& graphicId, const std::string& text, const std::string& title,
                                  bool planetPanel) {
    if (!IsLoaded()) {
        return;
    }
    infoPanel->SetVisible(true);
    // The two holders share the panel and one shows at a time: with planetPanel true the picture
    // goes to planetTextureHolder and infoTextureHolder is emptied.
    UXTexture* shown = planetPanel ? planetTextureHolder : infoTextureHolder;
    UXTexture* other = planetPanel ? infoTextureHolder : planetTextureHolder;
    // A picture that the other holder still waits for must not bring it back.
    other->UnloadCurrentTexture();
    other->SetVisible(false);
    shown->SetVisible(true);
    shown->LoadTexture(graphicId);
    // An empty text or title hides its label, so that words from an earlier panel do not stay on
    // view.
    infoLabel->SetVisible(!text.empty());
    if (!text.empty()) {
        infoLabel->SetText(lang->Get(text));
    }
    infoTitleLabel->SetVisible(!title.empty());
    if (!title.empty()) {
        infoTitleLabel->SetText(lang->Get(title));
    }
}

void ParleyxScreen::HideInfoPanel() {
    if (!IsLoaded()) {
        return;
    }
    infoPanel->SetVisible(false);
    infoLabel->SetVisible(false);
    infoTitleLabel->SetVisible(false);
    DestroyIfEmpty();
}

// A hologram, either text box or the info panel keeps the screen alive, but a button alone does
// not. If the hologram goes while a line is still up, the screen stays until RemoveDialogue. The
// boxes are read without a load check: callers make one, or come from OnCharacterGone, and a
// character is only created after loading.
void ParleyxScreen::DestroyIfEmpty() {
    if (destroyed || currentCharacter) {
        return;
    }
    if (regularTextBox->Visible() || storeTextBox->Visible() || infoPanel->Visible()) {
        return;
    }
    DestroyScreen();
}

bool ParleyxScreen::IsHighestScreen() const {
    const std::vector<UXElement*> screens = Service::ScreenController->ScreensFromTop();
    return !screens.empty() && screens.front() == this;
}

EatResponse ParleyxScreen::OnPress(int32_t, engine::SceneObject*, Vec2, Vec3) {
    // The press target is ignored, so a press anywhere counts as the button. With no button
    // showing, or with another screen on top, the press is left for others and the story does not
    // move.
    if (!IsLoaded() || !IsHighestScreen() || !(nextButton->Visible() || storeButton->Visible())) {
        return EatResponse::NotEaten;
    }
    Service::EventManager->SendEvent(EventId::StoryNextButtonClicked);
    return EatResponse::Eaten;
}

EatResponse ParleyxScreen::OnDrag(int32_t, engine::SceneObject*, Vec2, Vec3) {
    return EatResponse::NotEaten;
}

EatResponse ParleyxScreen::OnRelease(int32_t) {
    return EatResponse::NotEaten;
}

EatResponse ParleyxScreen::OnScroll(float, Vec2) {
    return EatResponse::NotEaten;
}

void ParleyxScreen::OnDestroyElement() {
    if (!destroyed) {
        // Set first, so that a DestroyIfEmpty reached during the teardown returns at once, and a
        // second call of this method skips to the base class.
        destroyed = true;
        Service::ViewTimeEngine->UnregisterClockTimeObserver(this);
        Service::ViewTimeEngine->UnregisterFrameTimeObserver(this);
        Service::UserInputManager->UnregisterObserver(this, UserInputLayer::Screen);
        Service::EventManager->UnregisterObserver(this, EventId::ShowHologramComplete);
        Service::EventManager->SendEvent(EventId::ParleyxScreenDestroyed);
        if (currentCharacter) {
            currentCharacter->Destroy();
            currentCharacter = nullptr;
        }
    }
    ScreenBase::OnDestroyElement();
}

}  // namespace kelvos
