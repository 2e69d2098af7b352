#include "game/ui/screens/notices/NewUserTOSScreen.h"

#include "game/core/EventId.h"
#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/staticdata/text/Lang.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/elements/UXLabel.h"
#include "game/ui/screens/notices/LabelLinkOpener.h"
#include "runtime/engine/scene/BoxCollider.h"
#include "runtime/engine/scene/EngineObject.h"
#include "runtime/engine/scene/SceneObject.h"
#include "runtime/widgets/Widget.h"

namespace kelvos {

NewUserTOSScreen::NewUserTOSScreen(Delegate<void(const Cookie&, const Cookie&)> onModalResult)
    : AlertScreen(true, Service::Lang->Get("NEWUSER_TOS_TITLE"), Service::Lang->Get("NEWUSER_TOS_DESC"), "", false) {
    OnModalResult = std::move(onModalResult);
}

void NewUserTOSScreen::SetupControls() {
    AlertScreen::SetupControls();
    MakeLinksTappable();
    primaryLabel->SetText(lang->Get("ACCEPT"));
    // In place of the fatal alert's own handler, which would reload the game.
    primaryButton->OnClicked = Bind(this, &NewUserTOSScreen::OnAcceptClicked);
    Service::EventManager->SendEvent(EventId::UINewPlayerTOSViewed);
}

// The links to the terms and the privacy policy are written inside the message.
void NewUserTOSScreen::MakeLinksTappable() {
    constexpr float COLLIDER_DEPTH = 0.5f;
    widgets::Widget* body = centerLabel->GetUIWidget();
    auto* collider = centerLabel->Root()->GetOrAddComponent<engine::BoxCollider>();
    collider->Size.z = COLLIDER_DEPTH;
    body->ResizeCollider();
    centerLabel->Root()->AddComponent<LabelLinkOpener>(centerLabel);
}

void NewUserTOSScreen::OnAcceptClicked() {
    Close(true);
    Service::EventManager->SendEvent(EventId::UINewPlayerTOSClosed);
}

void NewUserTOSScreen::OnDestroyElement() {
    // The layout is cached and shared with every other small dialog.
    if (centerLabel && centerLabel->Root()) {
        engine::Destroy(centerLabel->Root()->GetComponent<LabelLinkOpener>());
        engine::Destroy(centerLabel->Root()->GetComponent<engine::BoxCollider>());
    }
    AlertScreen::OnDestroyElement();
}

}  // namespace kelvos
