#pragma once

#include "game/squads/SquadController.h"
#include "game/squads/screens/AbstractSquadRequestScreen.h"

namespace kelvos {

class Squad;

// Applies to a squad that takes members by request, with a message; a player in another squad is asked first.
class SquadJoinRequestScreen final : public AbstractSquadRequestScreen {
public:
    SquadJoinRequestScreen(Squad* squad, SquadController::ActionCallback callback, const Cookie& cookie);

    void OnScreenLoaded() override;

protected:
    void OnClicked(UXButton* button) override;

private:
    void OnLeaveConfirmed(const Cookie& result, const Cookie& cookie);
    void SendRequest();
    void OnCancel(UXButton* button);

    Ref<kelvos::Squad> squad;
    SquadController::ActionCallback callback;
    kelvos::Cookie cookie;
};

}  // namespace kelvos
