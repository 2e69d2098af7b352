#pragma once

#include "game/core/EventId.h"

namespace kelvos {

class GridLoadHelper;
class UXCheckbox;
class UXLabel;

KELVOS_ENUM(PlayerListType, FeaturedSquads, SearchedSquads, Squads, Friends, Leaders, TournamentLeaders, Invites);

// One tab of the leaderboard and squad search screens.
class SocialTabInfo final : public Object {
public:
    SocialTabInfo(Delegate<void()> loadAction, EventId tabEventId, std::string eventActionId, PlayerListType listType);

    Ref<UXCheckbox> TabButton;
    Ref<UXLabel> TabLabel;
    Delegate<void()> LoadAction;
    Ref<GridLoadHelper> TabGridLoadHelper;
    // Raised when the tab is shown.
    EventId TabEventId;
    // The analytics action; may be empty.
    std::string EventActionId;
    PlayerListType ListType;
};

}  // namespace kelvos
