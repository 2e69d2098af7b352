/*
 * Fills the rows of the leaderboard and squad lists: players, squads, invitations into squads, the
 * social network's prompt and the offer to found a squad. A row clones a template item in
 * CreateItem, and its OnCreated runs the base class's step first and then puts texts, sprites and
 * click handlers on the widgets. Some buttons go straight to handlers of the screen, with Tag
 * naming the player, squad or invitation meant; others go to the row itself. Squad requests from a
 * row show ProcessingScreen and end in a completion callback that hides it again. Such answers
 * come later, so the callbacks check for a destroyed row or a screen that is gone.
 */
#include "game/squads/screens/LeaderboardRows.h"

#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/economy/FactionIconUpgradeController.h"
#include "game/economy/rules/BattleRules.h"
#include "game/economy/rules/StoreFlows.h"
#include "game/events/TournamentController.h"
#include "game/platform/SocialPlatforms.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/GameConstants.h"
#include "game/squads/SocialDataController.h"
#include "game/squads/SquadController.h"
#include "game/squads/SquadMsgUtils.h"
#include "game/squads/SquadStateManager.h"
#include "game/squads/SquadUtils.h"
#include "game/squads/records/PlayerLBEntity.h"
#include "game/squads/records/Squad.h"
#include "game/squads/screens/AbstractLeaderboardScreen.h"
#include "game/squads/screens/SquadCreateScreen.h"
#include "game/squads/screens/SquadJoinActionModule.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/UpgradeCatalogs.h"
#include "game/staticdata/records/events/TournamentRecords.h"
#include "game/staticdata/records/world/PlanetVO.h"
#include "game/staticdata/text/Lang.h"
#include "game/staticdata/text/LangUtils.h"
#include "game/ui/framework/UXUtils.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/elements/UXElement.h"
#include "game/ui/framework/elements/UXLabel.h"
#include "game/ui/framework/elements/UXSprite.h"
#include "game/ui/framework/elements/UXTexture.h"
#include "game/ui/framework/lists/GridLoadHelper.h"
#include "game/ui/framework/lists/UXGrid.h"
#include "game/ui/framework/screens/AlertScreen.h"
#include "game/ui/framework/screens/ProcessingScreen.h"
#include "game/ui/framework/screens/ScreenController.h"
#include "game/ui/framework/screens/UXController.h"
#include "game/ui/hud/HUD.h"
#include "runtime/engine/render/Texture.h"

namespace kelvos {

namespace {

Lang* Texts() {
    return Service::Lang;
}

// Formats scores with the thousands separators of the current language.
std::string Number(int64_t value) {
    return Service::Lang->ThousandsSeparated(value);
}

// Knows two outcomes: whatever is not Rovuz gets the Empire sprite. InitIcons and InitBaseView
// therefore test for the two playable factions before they call it.
std::string FactionSpriteOf(FactionType faction) {
    return faction == FactionType::Rovuz ? AbstractLeaderboardRowView::FACTION_ROVUZ_SPRITE
                                         : AbstractLeaderboardRowView::FACTION_EMPIRE_SPRITE;
}

SquadStateManager* SquadState() {
    return Service::SquadController->StateManager;
}

}  // namespace

// The player row.

LeaderboardRowPlayerView::LeaderboardRowPlayerView(AbstractLeaderboardScreen* screen, UXGrid* grid,
                                                   UXElement* templateItem, SocialTabs tab, FactionToggle faction,
                                                   int32_t position, PlayerLBEntity* player, std::string planetUid)
    : AbstractLeaderboardRowView(screen, grid, templateItem, tab, faction, position, true),
      player(player),
      planetUid(std::move(planetUid)) {}

// The base step has to come first, since InitView writes to label, button and sprite fields that
// this class itself does not assign.
void LeaderboardRowPlayerView::OnCreated() {
    AbstractLeaderboardRowView::OnCreated();
    InitView();
}

// Friends and tournament rows get prefixes of their own, and the remaining tabs share "player_".
// The prefix goes to CloneItem, so a change here changes how the cloned items are named.
std::string LeaderboardRowPlayerView::GetPlayerElementPrefix(SocialTabs tab) {
    switch (tab) {
        case SocialTabs::Friends:
            return "friend_";
        case SocialTabs::Tournament:
            return "tournament_player_";
        default:
            return "player_";
    }
}

void LeaderboardRowPlayerView::CreateItem() {
    CloneItem(GetPlayerElementPrefix(tab));
}

bool LeaderboardRowPlayerView::IsCurrentPlayer() const {
    return player->PlayerID == Service::CurrentPlayer->PlayerId;
}

// The order matters in two places. The prestige flag is set first because InitFacebookData reads
// it again, and InitFacebookData runs last because it may replace the name set here with one that
// includes the friend's real name, and may put a photo in place of the squad symbol.
void LeaderboardRowPlayerView::InitView() {
    prestige = Service::BuildingUpgradeCatalog->IsHQLevelPrestige(player->HqLevel, player->Faction);
    if (IsCurrentPlayer()) {
        nameLabel->SetText(
            Texts()->Get(prestige ? "LEADERBOARD_YOUR_NAME_PRESTIGE" : "LEADERBOARD_YOUR_NAME", player->PlayerName));
        arrowSprite->SetVisible(false);
        ToggleHighlight(true);
    } else {
        nameLabel->SetText(Texts()->Get(prestige ? "LEADERBOARD_PLAYER_NAME_PRESTIGE" : "LEADERBOARD_PLAYER_NAME",
                                        player->PlayerName));
        ToggleHighlight(false);
    }
    typeLabel->SetText(player->SquadName);
    squadSymbolSprite->SetSpriteName(player->Symbol);
    rankLabel->SetText(Concat(player->Rank));
    // The template also serves for squads; a player has no member counts and no squad level to
    // show.
    memberNumberLabel->SetVisible(false);
    activeMemberNumberLabel->SetVisible(false);
    squadLevelGroup->SetVisible(false);

    InitButtons();
    InitPlanetStats();
    // InitBattleStats both fills the labels and returns the history it used, so the rating behind
    // the icon rests on the same battles as the numbers shown. Without a history the rating is 0.
    LeaderboardBattleHistory* history = InitBattleStats();
    const int32_t rating = history ? GameUtils::CalculateBattleHistoryVictoryRating(history) : 0;
    InitIcons(player->Faction, rating, player->HqLevel);
    InitFacebookData();
}

// Decides between three layouts: the player's own row has no buttons, a player who can be invited
// gets Visit and Invite, and others get Visit and, where it leads somewhere new, Squad.
void LeaderboardRowPlayerView::InitButtons() {
    primaryButtonLabel->SetText(Texts()->Get("s_Visit"));
    primaryButton->OnClicked = Bind(Screen(), &AbstractLeaderboardScreen::OnVisitClicked);
    // The visit handler belongs to the screen and is shared by the rows, so the tag tells it which
    // player was meant.
    primaryButton->Tag = player->PlayerID;
    if (IsCurrentPlayer()) {
        buttonContainer->SetVisible(false);
        return;
    }
    // Invitations already sent are remembered in the squad state rather than in the row. A row
    // built anew for the same player thus comes up with the button disabled and the "sent" text.
    if (CanPlayerBeInvitedToJoinSquad()) {
        const bool invited = SquadState()->PlayersInvitedToSquad.contains(player->PlayerID);
        secondaryButtonLabel->SetText(Texts()->Get(invited ? "SQUAD_INVITE_SENT" : "SQUAD_INVITE"));
        secondaryButton->SetEnabled(!invited);
        secondaryButton->OnClicked = Bind(this, &LeaderboardRowPlayerView::OnInviteToSquadClicked);
    } else {
        const Squad* own = SquadState()->GetCurrentSquad();
        // There is no squad to look at when the player has none, and no need to when it is the
        // current player's own. If both are in squad "A", for instance, the second button goes
        // away and the container is laid out for the one that is left.
        if (player->SquadID.empty() || (own && own->SquadID == player->SquadID)) {
            secondaryButton->SetVisible(false);
            UpdateButtonContainerTween(buttonContainer, 1);
            return;
        }
        secondaryButtonLabel->SetText(Texts()->Get("s_Squad"));
        secondaryButton->OnClicked = Bind(Screen(), &AbstractLeaderboardScreen::ViewSquadInfoClicked);
        secondaryButton->Tag = player->SquadID;
    }
    // Reached by the invite and the squad layouts alike; the two early returns above leave with
    // the button or its container hidden.
    secondaryButton->SetVisible(true);
}

// The current player must be in a squad, and the other must be of the same faction and in none.
// Friends can be invited as soon as invitations are enabled; on the other tabs the switch for
// inviting leaders must be on as well. With the first switch on and the second off, the same
// player can be invited from the friends tab but not from a tournament list.
bool LeaderboardRowPlayerView::CanPlayerBeInvitedToJoinSquad() const {
    return GameConstants::SQUAD_INVITES_ENABLED && player->Faction == Service::CurrentPlayer->Faction() &&
           SquadState()->GetCurrentSquad() && player->SquadID.empty() &&
           (tab == SocialTabs::Friends || GameConstants::SQUAD_INVITES_TO_LEADERS_ENABLED);
}

// The planet is optional: an unknown planet id gives null and hides the label and its background.
// Tournament rows hide them too, even when the planet is known.
void LeaderboardRowPlayerView::InitPlanetStats() {
    auto* planet = Service::StaticDataController->GetOptional<PlanetVO>(player->Planet);
    if (planet && tab != SocialTabs::Tournament) {
        planetLabel->SetText(LangUtils::GetPlanetDisplayName(planet));
        planetBgTexture->LoadTexture(planet->LeaderboardTileTexture());
        return;
    }
    planetLabel->SetVisible(false);
    planetBgTexture->SetVisible(false);
}

// Picks the score display and the battle history that suit the tab, and returns the history, which
// may be null. The attack and defense labels then show 0.
LeaderboardBattleHistory* LeaderboardRowPlayerView::InitBattleStats() {
    LeaderboardBattleHistory* history = nullptr;
    if (tab == SocialTabs::Tournament) {
        medalGroup->SetVisible(false);
        tournamentMedalGroup->SetVisible(true);
        // Without a planet there is no tournament to take the icon from, so the row shows neither
        // the ordinary medals nor the tournament ones.
        if (planetUid.empty()) {
            tournamentMedalGroup->SetVisible(false);
        } else {
            tournamentMedalLabel->SetText(Number(player->BattleScore));
            tournamentMedalSprite->SetSpriteName(GameUtils::GetTournamentPointIconName(planetUid));
        }
        // The history is keyed by tournament, so the one running on the planet has to be found
        // first. If none is active, or the player has no entry under its Uid, the history stays
        // null. A player with entries for two earlier tournaments but not for the current one thus
        // shows 0 attacks and 0 defenses won.
        if (!player->TournamentBattleHistory.empty() && !planetUid.empty()) {
            if (const TournamentVO* active = TournamentController::GetActiveTournamentOnPlanet(planetUid)) {
                const auto found = player->TournamentBattleHistory.find(active->Uid());
                history = found != player->TournamentBattleHistory.end() ? found->second.Get() : nullptr;
            }
        }
    } else {
        medalLabel->SetText(Number(player->BattleScore));
        history = player->BattleHistory;
    }
    attacksLabel->SetText(Texts()->Get("ATTACKS_WON", history ? history->AttacksWon : 0));
    defensesLabel->SetText(Texts()->Get("DEFENSES_WON", history ? history->DefensesWon : 0));
    return history;
}

// The two faction sprites exclude each other: a rating that earns an upgraded icon shows the
// player sprite, any other the plain squad one. Each path sets the visibility of both, so that
// they do not appear together.
void LeaderboardRowPlayerView::InitIcons(FactionType playerFaction, int32_t rating, int32_t hqLevel) {
    FactionIconUpgradeController* icons = Service::FactionIconUpgradeController;
    if (icons->UseUpgradeImage(rating)) {
        squadFactionSprite->SetVisible(false);
        playerFactionSprite->SetVisible(true);
        UXUtils::SetAtlasAndSprite(playerFactionSprite, icons->GetAtlas(hqLevel, playerFaction),
                                   icons->GetIcon(playerFaction, rating));
        return;
    }
    squadFactionSprite->SetVisible(true);
    if (playerFaction == FactionType::Rovuz || playerFaction == FactionType::Empire) {
        squadFactionSprite->SetSpriteName(FactionSpriteOf(playerFaction));
    }
    playerFactionSprite->SetVisible(false);
}

// Adds what the social network knows about the player. The picture stays hidden until it has
// arrived, so a row without one keeps the squad symbol.
void LeaderboardRowPlayerView::InitFacebookData() {
    friendTexture->SetVisible(false);
    ISocialDataController* social = Service::ISocialDataController;
    // The current player is not looked up among the friends: the own picture has a request of its
    // own, made only when a Facebook id is known.
    if (IsCurrentPlayer()) {
        if (!social->FacebookId().empty()) {
            social->GetSelfPicture(Bind(this, &LeaderboardRowPlayerView::OnGetProfilePicture), friendTexture.Get());
        }
        return;
    }
    const auto found = social->PlayerIdToFriendData().find(player->PlayerID);
    if (found == social->PlayerIdToFriendData().end()) {
        return;
    }
    SocialFriendData* person = found->second;
    // Only the first word of the real name is shown, next to the player name: "Ann Lee" gives
    // "Ann". If the split yields no words, the whole name is used. A missing or empty name leaves
    // the label as InitView set it.
    if (const std::string name = person->Name.value_or(std::string()); !name.empty()) {
        const std::vector<std::string> words = Text::Split(name, " ");
        nameLabel->SetText(Texts()->Get(prestige ? "PLAYER_NAME_AND_REAL_NAME_PRESTIGE" : "PLAYER_NAME_AND_REAL_NAME",
                                        player->PlayerName, words.empty() ? name : words.front()));
    }
    // Friends are recognized by name on other tabs too, but their pictures are requested only for
    // the friends tab.
    if (tab == SocialTabs::Friends) {
        social->GetFriendPicture(person, Bind(this, &LeaderboardRowPlayerView::OnGetProfilePicture),
                                 friendTexture.Get());
    }
}

void LeaderboardRowPlayerView::OnGetProfilePicture(engine::Texture* texture, const Cookie&) {
    // The picture may arrive after Destroy has run. Nobody would then give it back, so it is
    // returned to the social controller at once and the widgets are left alone.
    if (destroyed) {
        Service::ISocialDataController->DestroyFriendPicture(texture);
        return;
    }
    facebookPhotoTexture = texture;
    friendTexture->SetMainTexture(texture);
    friendTexture->SetVisible(true);
    // The photo takes the place of the squad symbol.
    squadSymbolSprite->SetVisible(false);
}

// Gives back the picture if one has arrived, then marks the row, so that OnGetProfilePicture
// returns a later one itself and OnInviteToSquadComplete keeps off the widgets.
void LeaderboardRowPlayerView::Destroy() {
    if (facebookPhotoTexture) {
        Service::ISocialDataController->DestroyFriendPicture(facebookPhotoTexture);
        facebookPhotoTexture = nullptr;
    }
    destroyed = true;
}

void LeaderboardRowPlayerView::OnInviteToSquadClicked(UXButton*) {
    // Disabled before the request goes out, so that a second tap cannot send the invitation twice.
    // OnInviteToSquadComplete enables it again if the request fails.
    secondaryButton->SetEnabled(false);
    std::string friendSocialId;
    std::string accessToken;
    const auto& friends = Service::ISocialDataController->PlayerIdToFriendData();
    // For a player who is not among the friends, both the social id and the token stay empty, and
    // the message carries the player id alone.
    if (const auto found = friends.find(player->PlayerID); found != friends.end()) {
        friendSocialId = found->second->Id.value_or(std::string());
        accessToken = FacebookManager::CurrentAccessToken().tokenString;
    }
    Service::SquadController->TakeAction(SquadMsgUtils::CreateSendInviteMessage(
        player->PlayerID, friendSocialId, accessToken, Bind(this, &LeaderboardRowPlayerView::OnInviteToSquadComplete),
        nullptr));
    Service::EventManager->SendEvent(EventId::SquadNext);
    ProcessingScreen::Show();
}

void LeaderboardRowPlayerView::OnInviteToSquadComplete(bool success, const Cookie&) {
    // Comes before the check for a destroyed row, since the processing screen covers more than
    // this row and must go away in any case.
    ProcessingScreen::Hide();
    if (destroyed) {
        return;
    }
    if (!success) {
        secondaryButton->SetEnabled(true);
        return;
    }
    AlertScreen::ShowModal(false, std::nullopt, Texts()->Get("SQUAD_INVITE_SUCCESS"));
    secondaryButtonLabel->SetText(Texts()->Get("SQUAD_INVITE_SENT"));
    // Remembered in the shared squad state, where InitButtons looks when the row is next built.
    SquadState()->PlayersInvitedToSquad.insert(player->PlayerID);
}

// The squad row.

LeaderboardRowSquadView::LeaderboardRowSquadView(AbstractLeaderboardScreen* screen, UXGrid* grid,
                                                 UXElement* templateItem, SocialTabs tab, FactionToggle faction,
                                                 int32_t position, Squad* squad)
    : AbstractLeaderboardRowView(screen, grid, templateItem, tab, faction, position, true), squad(squad) {}

// InitFullView is not virtual; for an invitation this runs the squad version, and the derived
// class puts its own on top afterwards.
void LeaderboardRowSquadView::OnCreated() {
    AbstractLeaderboardRowView::OnCreated();
    InitBaseView();
    LeaderboardRowSquadView::InitFullView();
}

// Search results and invitations are cloned under prefixes of their own; the other tabs share
// "squad_".
std::string LeaderboardRowSquadView::GetSquadElementPrefix(SocialTabs tab) {
    switch (tab) {
        case SocialTabs::Search:
            return "squad_search_";
        case SocialTabs::Invites:
            return "squad_invite_";
        default:
            return "squad_";
    }
}

void LeaderboardRowSquadView::CreateItem() {
    CloneItem(GetSquadElementPrefix(tab));
}

// Sets what a squad row and an invitation row have in common. A squad of another faction shows no
// faction sprite, because FactionSpriteOf would give it the Empire's.
void LeaderboardRowSquadView::InitBaseView() {
    if (squad->Faction == FactionType::Rovuz || squad->Faction == FactionType::Empire) {
        squadFactionSprite->SetSpriteName(FactionSpriteOf(squad->Faction));
        squadFactionSprite->SetVisible(true);
    } else {
        squadFactionSprite->SetVisible(false);
    }
    planetLabel->SetVisible(false);
    nameLabel->SetText(Texts()->Get("LEADERBOARD_PLAYER_NAME", squad->SquadName));
    rankLabel->SetText(Concat(squad->Rank));
    medalLabel->SetText(Number(squad->BattleScore));
    medalGroup->SetVisible(true);
    tournamentMedalGroup->SetVisible(false);
    attacksLabel->SetVisible(false);
    defensesLabel->SetVisible(false);
    squadSymbolSprite->SetSpriteName(squad->Symbol);
}

void LeaderboardRowSquadView::InitFullView() {
    std::optional<std::string> reason;
    const Squad* own = SquadState()->GetCurrentSquad();
    // Two reasons hold the join button back. A squad the player may not join gets the look of a
    // disabled button, while one that takes applications (InviteType 0) and has one pending from
    // the player is really disabled. The first test wins, so a pending request matters only for a
    // squad that could be joined.
    if (!SquadUtils::CanCurrentPlayerJoinSquad(Service::CurrentPlayer, own, squad, Service::Lang, reason)) {
        primaryButton->VisuallyDisableButton();
    } else if (squad->InviteType == 0 && SquadState()->SquadJoinRequestsPending.contains(squad->SquadID)) {
        primaryButton->SetEnabled(false);
    }
    primaryButton->OnClicked = Bind(this, &LeaderboardRowSquadView::OnJoinClicked);
    joinModule = New<SquadJoinActionModule>(squad, Screen(), primaryButton);

    secondaryButton->OnClicked = Bind(Screen(), &AbstractLeaderboardScreen::ViewSquadInfoClicked);
    secondaryButton->Tag = squad->SquadID;
    secondaryButton->SetVisible(true);
    secondaryButtonLabel->SetText(Texts()->Get("context_Info"));

    // InviteType 1 lets players in directly; every other value is shown as by application, in the
    // button and in the type label alike.
    const bool open = squad->InviteType == 1;
    primaryButtonLabel->SetText(Texts()->Get(open ? "JOIN" : "APPLY"));
    typeLabel->SetText(Texts()->Get(open ? "SQUAD_OPEN_TO_ALL" : "SQUAD_INVITE_ONLY"));
    playerFactionSprite->SetVisible(false);
    // Both fractions are measured against the maximum size. With 12 members, 8 of them active, and
    // room for 30, the labels get 12 and 30, then 8 and 30, not 8 and 12.
    memberNumberLabel->SetText(
        Concat(Texts()->Get("SQUAD_MEMBERS"), " ", Texts()->Get("FRACTION", squad->MemberCount, squad->MemberMax)));
    activeMemberNumberLabel->SetText(Concat(Texts()->Get("SQUAD_ACTIVE_MEMBERS"), " ",
                                            Texts()->Get("FRACTION", squad->ActiveMemberCount, squad->MemberMax)));
    squadLevelGroup->SetVisible(true);
    squadLevelLabel->SetText(Concat(squad->Level));
    friendTexture->SetVisible(false);
    planetLabel->SetVisible(false);
    planetBgTexture->SetVisible(false);
    // Marks the player's own squad; without a squad there is nothing to mark.
    ToggleHighlight(own && own->SquadID == squad->SquadID);
}

void LeaderboardRowSquadView::OnJoinClicked(UXButton*) {
    AbstractLeaderboardScreen* owner = Screen();
    if (tab == SocialTabs::Squads) {
        Service::EventManager->SendEvent(EventId::UILeaderboardJoin, "squad");
    }
    // The module is gone after Destroy, and the screen may be as well; a tap then does nothing
    // further. The tab string tells the module where the request came from.
    if (joinModule && owner) {
        joinModule->JoinSquad(owner->GetTabString());
    }
}

void LeaderboardRowSquadView::Destroy() {
    joinModule = nullptr;
}

// The invitation row.

LeaderboardRowSquadInviteView::LeaderboardRowSquadInviteView(AbstractLeaderboardScreen* screen, UXGrid* grid,
                                                             UXElement* templateItem, SocialTabs tab,
                                                             FactionToggle faction, int32_t position, Squad* squad,
                                                             SquadInvite* invite)
    : LeaderboardRowSquadView(screen, grid, templateItem, tab, faction, position, squad), invite(invite) {}

// The base class has by now filled the row as an ordinary squad. The InitFullView called here is
// this class's own, which hides the base's; it must run last, so that its texts and handlers
// replace those for joining.
void LeaderboardRowSquadInviteView::OnCreated() {
    LeaderboardRowSquadView::OnCreated();
    InitBaseView();
    InitFullView();
}

void LeaderboardRowSquadInviteView::InitFullView() {
    typeLabel->SetVisible(false);
    // The label for the member count is reused to name the sender of the invitation.
    memberNumberLabel->SetText(Texts()->Get("SQUAD_INVITED_BY", invite->SenderName));
    primaryButtonLabel->SetText(Texts()->Get("BUTTON_ACCEPT"));
    primaryButton->OnClicked = Bind(this, &LeaderboardRowSquadInviteView::OnAcceptClicked);
    // Replaces the module the base class made. OnAcceptSquadInviteComplete uses it to carry out
    // what follows a successful join.
    joinModule = New<SquadJoinActionModule>(squad, Screen(), primaryButton);
    secondaryButtonLabel->SetText(Texts()->Get("BUTTON_DECLINE"));
    secondaryButton->OnClicked = Bind(this, &LeaderboardRowSquadInviteView::OnRejectClicked);
    // The base class had put the squad's id here for the details button. This button now declines,
    // and the details move to the third one, whose tag is the invitation instead of a squad id.
    secondaryButton->Tag = nullptr;
    secondaryButton->SetVisible(true);
    tertiaryButtonLabel->SetText(Texts()->Get("context_Info"));
    tertiaryButton->OnClicked = Bind(Screen(), &AbstractLeaderboardScreen::ViewSquadInfoInviteClicked);
    tertiaryButton->Tag = invite.Get();
    tertiaryButton->SetVisible(true);
    // Accept, decline and details make three visible buttons.
    UpdateButtonContainerTween(buttonContainer, 3);
}

void LeaderboardRowSquadInviteView::OnAcceptClicked(UXButton*) {
    // Taking up the invitation takes the player out of his squad, which a war may not let him leave; the server would
    // move him all the same.
    if (!SquadUtils::CanLeaveSquad()) {
        AlertScreen::ShowModal(false, std::nullopt, Texts()->Get("IN_WAR_CANT_LEAVE_SQUAD"), {}, {}, true);
        return;
    }
    Service::SquadController->TakeAction(SquadMsgUtils::CreateAcceptSquadInviteMessage(
        invite->SquadId, Bind(this, &LeaderboardRowSquadInviteView::OnAcceptSquadInviteComplete), nullptr));
    Service::EventManager->SendEvent(EventId::SquadNext);
    ProcessingScreen::Show();
}

// The join closes the screen; the row then takes itself out of a grid that is going away with it.
void LeaderboardRowSquadInviteView::OnAcceptSquadInviteComplete(bool success, const Cookie&) {
    ProcessingScreen::Hide();
    if (!success) {
        // A refusal that let the invitation go, as that of a squad that is no more, takes its row along.
        const auto& listed = Service::SquadController->StateManager->SquadInvites;
        // The invitation is looked for by identity. While it is still listed the row stays, so the
        // player can try again.
        if (std::ranges::none_of(listed, [this](const Ref<SquadInvite>& each) { return each == invite; })) {
            if (AbstractLeaderboardScreen* owner = Screen()) {
                owner->RemoveAndDestroyRow(this);
            }
        }
        return;
    }
    if (joinModule) {
        joinModule->OnSquadJoined();
    }
    Service::UXController->HUD->UpdateSquadJewelCount();
    // The screen is asked for again here, after the join has been handled, and may no longer be
    // there.
    if (AbstractLeaderboardScreen* owner = Screen()) {
        owner->RemoveAndDestroyRow(this);
    }
}

// Unlike accepting, declining leaves the player's own squad as it is, so no war check is needed.
void LeaderboardRowSquadInviteView::OnRejectClicked(UXButton*) {
    Service::SquadController->TakeAction(SquadMsgUtils::CreateRejectSquadInviteMessage(
        invite->SquadId, Bind(this, &LeaderboardRowSquadInviteView::OnRejectSquadInviteComplete), nullptr));
    Service::EventManager->SendEvent(EventId::SquadNext);
    ProcessingScreen::Show();
}

void LeaderboardRowSquadInviteView::OnRejectSquadInviteComplete(bool success, const Cookie&) {
    ProcessingScreen::Hide();
    // After a failure the row stays as it was and the invitation can be declined again.
    if (!success) {
        return;
    }
    Service::UXController->HUD->UpdateSquadJewelCount();
    AbstractLeaderboardScreen* owner = Screen();
    if (!owner) {
        return;
    }
    owner->RemoveAndDestroyRow(this);
    // An empty invitation list has nothing more to show, so the screen moves on to the featured
    // squads. With two invitations, declining the first keeps the tab and declining the second
    // leaves it. This relies on the declined invitation being out of SquadInvites by now.
    if (SquadState()->SquadInvites.empty() && tab == SocialTabs::Invites) {
        owner->ForceSwitchTab(SocialTabs::Featured);
    }
}

// The social network's row.

LeaderboardRowFacebookView::LeaderboardRowFacebookView(AbstractLeaderboardScreen* screen, UXGrid* grid,
                                                       UXElement* templateItem, SocialTabs tab)
    : AbstractLeaderboardRowView(screen, grid, templateItem, tab, FactionToggle::All, 0, false) {}

// InitView finds its widgets by the id that CreateItem sets, so the item must have been cloned
// before it runs.
void LeaderboardRowFacebookView::OnCreated() {
    AbstractLeaderboardRowView::OnCreated();
    InitView();
}

// The id comes from the tab alone, without a position, so a grid can hold one such row for each
// tab.
void LeaderboardRowFacebookView::CreateItem() {
    id = Concat("facebook_", ToString(tab));
    item = grid->CloneItem(id, templateItem);
    item->SetVisible(true);
}

void LeaderboardRowFacebookView::InitView() {
    sprite = grid->GetSubElement<UXSprite>(id, "SpriteFacebookIcon");
    label = grid->GetSubElement<UXLabel>(id, "LabelConnectFacebook");
    button = grid->GetSubElement<UXButton>(id, "BtnConnect");
    buttonLabel = grid->GetSubElement<UXLabel>(id, "LabelBtnConnect");
    // Until the player is logged in the button connects; afterwards it invites friends, if that is
    // enabled. The connection reward is mentioned only to players whose account is not yet marked
    // as connected.
    if (!Service::ISocialDataController->IsLoggedIn()) {
        label->SetText(Service::CurrentPlayer->IsConnectedAccount
                           ? Texts()->Get("CONNECT_FB_DESC")
                           : Texts()->Get("CONNECT_FB_INCENTIVE_DESC", GameConstants::FB_CONNECT_REWARD));
        buttonLabel->SetText(Texts()->Get("SETTINGS_NOTCONNECTED"));
        button->OnClicked = Bind(this, &LeaderboardRowFacebookView::ConnectToFacebook);
    } else if (GameConstants::FACEBOOK_INVITES_ENABLED) {
        label->SetText(Texts()->Get("INVITE_FB_DESC"));
        buttonLabel->SetText(Texts()->Get("INVITE_FRIENDS"));
        button->OnClicked = Bind(this, &LeaderboardRowFacebookView::FacebookInviteFriends);
    }
}

// Hides the contents but leaves the item in the grid. The widgets are looked up in InitView, so
// this must not be called before OnCreated.
void LeaderboardRowFacebookView::Hide() {
    sprite->SetVisible(false);
    label->SetVisible(false);
    button->SetVisible(false);
}

void LeaderboardRowFacebookView::ConnectToFacebook(UXButton*) {
    Service::EventManager->SendEvent(EventId::SquadFB);
    if (AbstractLeaderboardScreen* owner = Screen()) {
        // The login reports to the screen, not to this row, since it concerns more than the one
        // row that started it.
        Service::ISocialDataController->Login(Bind(owner, &AbstractLeaderboardScreen::OnFacebookLoggedIn));
    }
}

void LeaderboardRowFacebookView::FacebookInviteFriends(UXButton*) {
    Service::EventManager->SendEvent(EventId::SquadFB);
    // No callback is passed; the row does not wait for the outcome.
    Service::ISocialDataController->InviteFriends(nullptr);
}

// The row that offers to found a squad.

LeaderboardRowCreateSquadView::LeaderboardRowCreateSquadView(AbstractLeaderboardScreen* screen, UXGrid* grid,
                                                             UXElement* templateItem, int32_t position)
    : AbstractLeaderboardRowView(screen, grid, templateItem, SocialTabs::Empty, FactionToggle::All, position, false) {}

void LeaderboardRowCreateSquadView::OnCreated() {
    AbstractLeaderboardRowView::OnCreated();
    InitView();
}

void LeaderboardRowCreateSquadView::CreateItem() {
    CloneItem("create_squad_");
}

// The template shares its widget names with the social network's row, so the Facebook names here
// address the create button, its text and an icon that shows the player's faction. Renaming them
// in the template breaks both rows.
void LeaderboardRowCreateSquadView::InitView() {
    grid->GetSubElement<UXButton>(id, "BtnConnect")->OnClicked =
        Bind(this, &LeaderboardRowCreateSquadView::OnCreateSquadClicked);
    grid->GetSubElement<UXLabel>(id, "LabelBtnConnect")->SetText(Texts()->Get("SQUAD_CREATE"));
    grid->GetSubElement<UXLabel>(id, "LabelConnectFacebook")->SetText(Texts()->Get("SQUAD_CREATE_DESC"));
    grid->GetSubElement<UXSprite>(id, "SpriteFacebookIcon")
        ->SetSpriteName(FactionSpriteOf(Service::CurrentPlayer->Faction()));
}

// Founding a squad means leaving the present one, so a war that forbids leaving brings up an alert
// instead of the creation screen. The leaderboard closes in both cases, after the new screen or
// the alert has been put up.
void LeaderboardRowCreateSquadView::OnCreateSquadClicked(UXButton*) {
    if (SquadUtils::CanLeaveSquad()) {
        Service::ScreenController->AddScreen(New<SquadCreateScreen>(true));
    } else {
        AlertScreen::ShowModal(false, std::nullopt, Texts()->Get("IN_WAR_CANT_LEAVE_SQUAD"), {}, {}, true);
    }
    if (AbstractLeaderboardScreen* owner = Screen()) {
        owner->Close(nullptr);
    }
}

}  // namespace kelvos
