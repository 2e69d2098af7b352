#pragma once

#include <optional>
#include <string>

namespace kelvos {
class GameHarness;
}

// What the soaks send as the squad's screens send it, each only where the screen would let a player send it: a walk
// that sent past a screen's own checks would take roads that no player can take, and leave out those that he can.
namespace kelvos::soak {

// The troop request dialog, as the squad building's request button, the war board's, and the chat's within the wait
// after the last request open it; the squad controller tells a player whose squad has nobody else to give of it, and
// opens nothing. Answers whether the dialog stands, loaded.
bool OpenTheTroopRequestDialog(GameHarness& game, bool war);

// The standing dialog's send button tapped, or its cost button within the wait, and twice at once where `twice`, as a
// player in a hurry taps: the dialog, closing at the first tap, takes the second no further. A war dialog whose war
// troops are full offers neither button, and the cost button takes no tap where the crystals are short: the dialog is
// closed by its close button then. Answers whether a button was tapped.
bool SendFromTheTroopRequestDialog(GameHarness& game, bool twice = false);

// The standing dialog closed by its close button, where the player leaves it unsent.
void CloseTheTroopRequestDialog(GameHarness& game);

// Both, as the squad building's and the war board's request buttons do.
bool AskThroughTheTroopRequestDialog(GameHarness& game, bool war, bool twice = false);

// What the squad's row on the squad lists offers the player, the squad's details fetched as its info view fetches
// them: a join for a squad that anyone may join, an application for one that takes members by request, or nothing.
enum class JoinOffer { Join, Apply, None };
struct OfferedJoin {
    JoinOffer offer = JoinOffer::None;
    // Why nothing is offered, in the game's words where it has them.
    std::string why;
};
// The row's button is offered only where the game lets the player join the squad (not his own, of his side, not full,
// and his medals enough), an application only while none of his to that squad stands, and a join from a squad that a
// war keeps him in tells him that he may not leave it instead.
OfferedJoin OfferedJoinTo(GameHarness& game, const std::string& squadId);

// Whether the squad's invitation, as its row lists it, may be taken up: the row stands for an invitation that the game
// has listed, and its accept button tells a player whom a war keeps in his squad that he may not leave it instead.
bool CanAcceptTheInvitation(const std::string& squadId);

}  // namespace kelvos::soak
