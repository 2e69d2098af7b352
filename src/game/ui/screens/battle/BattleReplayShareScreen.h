#pragma once

#include "game/squads/screens/AbstractSquadRequestScreen.h"
#include "game/ui/framework/elements/UXButton.h"

namespace kelvos {

class BattleEntry;
class UXButton;

// Posts a battle's replay to the squad chat, with a message.
class BattleReplayShareScreen final : public AbstractSquadRequestScreen {
public:
    explicit BattleReplayShareScreen(BattleEntry* battleEntry);

    void OnDestroyElement() override;

private:
    void OnScreenLoaded() override;
    void OnClicked(UXButton* button) override;

    Ref<BattleEntry> battleEntry;
    // The layout is cached and shared with the troop request, so the moved input must be put back.
    Ref<UXElement> inputGroup;
    Vec3 inputGroupPosition{};
};

}  // namespace kelvos
