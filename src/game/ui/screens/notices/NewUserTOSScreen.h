#pragma once

#include "game/ui/framework/screens/AlertScreen.h"

namespace kelvos {

// The terms of service, which a device shows once before its first game. Accepting is the only way out.
class NewUserTOSScreen final : public AlertScreen {
public:
    explicit NewUserTOSScreen(Delegate<void(const Cookie&, const Cookie&)> onModalResult);

    void OnDestroyElement() override;

private:
    void SetupControls() override;
    void MakeLinksTappable();
    void OnAcceptClicked();
};

}  // namespace kelvos
