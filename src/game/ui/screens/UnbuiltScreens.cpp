/*
 * Gives SetCallsignScreen and ParleyxScreen bodies that call NotBuilt and do no work of their own,
 * so that callers can use the interface as it stands. Both pass Notice::None and therefore close
 * without telling the player that a feature is unavailable. The queries answer as if no character
 * were on screen.
 */
#include "game/ui/screens/UnbuiltScreens.h"

#include "game/startup/assets/AssetHandle.h"
#include "runtime/engine/render/Camera.h"

namespace kelvos {

SetCallsignScreen::SetCallsignScreen(bool) : UnbuiltScreen(Notice::None) {
    NotBuilt();
}

ParleyxScreen::ParleyxScreen() : UnbuiltScreen(Notice::None) {
    NotBuilt();
}

void ParleyxScreen::ShowHoloCharacter(const std::string&) {
    NotBuilt();
}

void ParleyxScreen::CloseAndDestroyHoloCharacter() {
    NotBuilt();
}

void ParleyxScreen::PlayHoloAnimation(const std::string&) {
    NotBuilt();
}

bool ParleyxScreen::HasCharacterShowing() const {
    NotBuilt();
    return false;
}

bool ParleyxScreen::CharacterAlreadyShowing(const std::string&) const {
    NotBuilt();
    return false;
}

engine::Camera* ParleyxScreen::GetHoloCamera() const {
    NotBuilt();
    // There is no holo camera to hand out, so callers must be ready for null.
    return nullptr;
}

void ParleyxScreen::AddDialogue(const std::string&, const std::string&) {
    NotBuilt();
}

void ParleyxScreen::RemoveDialogue() {
    NotBuilt();
}

void ParleyxScreen::ShowButton(const std::string&) {
    NotBuilt();
}

void ParleyxScreen::HideAllElements() {
    NotBuilt();
}

void ParleyxScreen::ShowInfoPanel(const std::string&, const std::string&, const std::string&, bool) {
    NotBuilt();
}

void ParleyxScreen::HideInfoPanel() {
    NotBuilt();
}

}  // namespace kelvos
