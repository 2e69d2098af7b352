#include "game/events/newsfeed/AbstractTelvaneTab.h"

#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/events/TelvaneScreen.h"
#include "game/staticdata/text/Lang.h"

namespace kelvos {

AbstractTelvaneTab::AbstractTelvaneTab(TelvaneScreen* screen, TelvaneControllerType type)
    : screen(screen), type(type), lang(Service::Lang), eventManager(Service::EventManager) {}

void AbstractTelvaneTab::InitializeTab(const std::string&, const std::string&) {
    NotBuilt();
}

void AbstractTelvaneTab::SetBadgeCount(int32_t) {
    NotBuilt();
}

void AbstractTelvaneTab::EnableTabButton() {
    NotBuilt();
}

void AbstractTelvaneTab::DisableTabButton() {
    NotBuilt();
}

void AbstractTelvaneTab::DeferTexture(UXTexture*, const std::string&) {
    NotBuilt();
}

void AbstractTelvaneTab::LoadDeferredTextures() {
    NotBuilt();
}

void AbstractTelvaneTab::PrepareButton(ICallToAction*, int32_t, UXButton*, UXLabel*) {
    NotBuilt();
}

bool AbstractTelvaneTab::IsButtonRewardAction(ICallToAction*, int32_t) {
    NotBuilt();
    return false;
}

void AbstractTelvaneTab::SetupRewardButton(LimitedTimeRewardVO*, UXButton*, UXLabel*) {
    NotBuilt();
}

bool AbstractTelvaneTab::HasRewardButton1BeenClaimed(LimitedTimeRewardVO*) {
    NotBuilt();
    return false;
}

void AbstractTelvaneTab::SendCallToActionBI(const std::string&, const std::string&, EventId) {
    NotBuilt();
}

void AbstractTelvaneTab::AddSelectionButtonToNavTable() {
    NotBuilt();
}

void AbstractTelvaneTab::SetVisibleByTabButton(UXCheckbox*, bool) {
    NotBuilt();
}

void AbstractTelvaneTab::OnTabOpen() {
    NotBuilt();
}

void AbstractTelvaneTab::OnTabClose() {
    NotBuilt();
}

}  // namespace kelvos
