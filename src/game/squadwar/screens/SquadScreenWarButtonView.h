#pragma once

#include "game/squads/screens/AbstractSquadScreenViewModule.h"

namespace kelvos {

class UXButton;
class UXLabel;

// The button above the squad chat that prepares a war, cancels matchmaking or leads to the running war, with the
// chat's title beside it. It keeps no state: the squad screen refreshes it with every page it shows.
class SquadScreenWarButtonView final : public AbstractSquadScreenViewModule {
public:
    explicit SquadScreenWarButtonView(SquadSlidingScreen* screen);

    void OnScreenLoaded() override;
    void RefreshView() override;
    bool IsVisible() const override;

private:
    void OnClickStartWarButton(UXButton* button);
    void Tint(float r, float g, float b) const;

    Ref<UXButton> btnStartWar;
    Ref<UXLabel> labelBtnStartWar;
    Ref<UXLabel> labelFilterBy;
    Ref<UXLabel> labelChatTitle;
};

}  // namespace kelvos
