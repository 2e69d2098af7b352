#pragma once

#include "game/core/EventId.h"
#include "game/core/IEventObserver.h"
#include "game/ui/framework/screens/AlertScreen.h"
#include "game/ui/framework/screens/ScreenBase.h"

namespace kelvos {

class Contract;
class SmartEntity;

// Asks whether to cancel a building's running upgrade or repair. Yes gives the
// building.
class CancelScreen final : public AlertScreen {
public:
    explicit CancelScreen(SmartEntity* building);

    static void ShowModal(SmartEntity* building, OnScreenModalResult onModalResult, const Cookie& modalResultCookie);

    EatResponse OnEvent(EventId id, const Cookie& cookie) override;
    void OnDestroyElement() override;

private:
    void SetupControls() override;

    Ref<SmartEntity> building;
    Ref<Contract> contract;
};

}  // namespace kelvos
