#include "game/squads/screens/LeaderboardRows.h"

#include "game/squads/records/PlayerLBEntity.h"
#include "game/squads/records/Squad.h"
#include "game/squads/screens/SquadJoinActionModule.h"
#include "runtime/engine/render/Texture.h"

namespace kelvos {

LeaderboardRowPlayerView::LeaderboardRowPlayerView(AbstractLeaderboardScreen* screen, UXGrid* grid,
                                                   UXElement* templateItem, SocialTabs tab, FactionToggle faction,
                                                   int32_t position, PlayerLBEntity* player, std::string planetUid)
    : AbstractLeaderboardRowView(screen, grid, templateItem, tab, faction, position, true),
      player(player),
      planetUid(std::move(planetUid)) {}

void LeaderboardRowPlayerView::OnCreated() {
    AbstractLeaderboardRowView::OnCreated();
}

void LeaderboardRowPlayerView::CreateItem() {
    NotBuilt();
}

void LeaderboardRowPlayerView::Destroy() {
    destroyed = true;
}

LeaderboardRowSquadView::LeaderboardRowSquadView(AbstractLeaderboardScreen* screen, UXGrid* grid,
                                                 UXElement* templateItem, SocialTabs tab, FactionToggle faction,
                                                 int32_t position, Squad* squad)
    : AbstractLeaderboardRowView(screen, grid, templateItem, tab, faction, position, true), squad(squad) {}

void LeaderboardRowSquadView::OnCreated() {
    AbstractLeaderboardRowView::OnCreated();
}

void LeaderboardRowSquadView::CreateItem() {
    NotBuilt();
}

void LeaderboardRowSquadView::Destroy() {
    joinModule = nullptr;
}

LeaderboardRowSquadInviteView::LeaderboardRowSquadInviteView(AbstractLeaderboardScreen* screen, UXGrid* grid,
                                                             UXElement* templateItem, SocialTabs tab,
                                                             FactionToggle faction, int32_t position, Squad* squad,
                                                             SquadInvite* invite)
    : LeaderboardRowSquadView(screen, grid, templateItem, tab, faction, position, squad), invite(invite) {}

void LeaderboardRowSquadInviteView::OnCreated() {
    LeaderboardRowSquadView::OnCreated();
}

LeaderboardRowFacebookView::LeaderboardRowFacebookView(AbstractLeaderboardScreen* screen, UXGrid* grid,
                                                       UXElement* templateItem, SocialTabs tab)
    : AbstractLeaderboardRowView(screen, grid, templateItem, tab, FactionToggle::All, 0, false) {}

void LeaderboardRowFacebookView::OnCreated() {
    AbstractLeaderboardRowView::OnCreated();
}

void LeaderboardRowFacebookView::CreateItem() {
    NotBuilt();
}

void LeaderboardRowFacebookView::Hide() {
    NotBuilt();
}

LeaderboardRowCreateSquadView::LeaderboardRowCreateSquadView(AbstractLeaderboardScreen* screen, UXGrid* grid,
                                                             UXElement* templateItem, int32_t position)
    : AbstractLeaderboardRowView(screen, grid, templateItem, SocialTabs::Empty, FactionToggle::All, position, false) {}

void LeaderboardRowCreateSquadView::OnCreated() {
    AbstractLeaderboardRowView::OnCreated();
}

void LeaderboardRowCreateSquadView::CreateItem() {
    NotBuilt();
}

}  // namespace kelvos
