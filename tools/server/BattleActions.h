#pragma once

#include "server/Actions.h"

namespace kelvos::server::battle_actions {

// The most stars that one battle can win.
constexpr int64_t MOST_STARS = 3;
// The "relocationStarCount" of a player whose next move to another planet is free: the first navigation center
// gives one, and battles add no stars to it.
constexpr int64_t FREE_RELOCATION = -1;

std::span<const ActionRow> Rows();

enum class BattleSide { Attacker, Defender };

// Whether the player's base stands under a shield at the time, which no search, revenge or resident's attack passes.
bool IsProtected(const Document& player, int64_t time);
void SpendUnits(ActionCall& call);

// From the moment that the game has found its opponent or begun its mission to the battle's end, it hands over no
// work: a unit due before it has handed over, or held back for room, and one that comes due meanwhile waits until it
// is home again. So the server hands over what is due once, at the first beginning (a search, not the attack's start
// nor a further search), and nothing more until the end, whatever else it hears meanwhile, such as the squad's news.
void BeginBattle(ActionCall& call);
// A war's attack, begun after the player has scouted its target: he left home as his game asked for the base, which
// the server noted then (`LeftHomeToScout`), and the look before the battle is as of that moment, whatever time the
// attack's start carries and however long he looked.
void BeginBattleAfterScouting(ActionCall& call);
bool IsInBattle(const Document& player);
// The game leaves home as it asks for a base to scout for a war's attack.
void LeaveHomeToScout(ActionCall& call);
// Whether the server hands over what is due around a command, as the player's game does only at home: the one rule of
// what is handed over while he is away. He is away in a battle, and from a scouting's request until its attack
// begins. A command sent only away from home (`ActionRow::AWAY_FROM_HOME`) hands nothing over; one sent wherever he
// is (`ActionRow::SENT_ANYWHERE`) hands over at home only; any other comes only from home, and ends a scouting that
// brought no attack.
bool HandsOverAround(const ActionRow& row, ActionCall& call);
// A battle that was given up before it began, or broken off by a restart.
void LeaveBattle(ActionCall& call);

// Settles what the player lost on his side of the battle that the call reports, and lets the queues that waited for
// room go on, as his client does at a battle's end.
void SettleUnits(ActionCall& call, BattleSide side);
// Gives back of the troops that the player spent in his attack, by uid, those that his client counts as not used.
void RefundSurvivors(ActionCall& call, const Document& spent);
// The units that went into a battle other than an attack on another player's base, by uid, as its beginning noted.
const Document& UnitsInOtherBattle(ActionCall& call);

// A battle other than an attack on another player's base, which the player's objectives count only where they allow
// it: a mission's attack or defence, a raid, a war's battle. Its beginning notes the time and the units that go in;
// its report is counted, on the side that the player took, with what the call carries, and the count answers with
// the units that went in, by uid.
void BeginOtherBattle(ActionCall& call);
Document CountOtherBattle(ActionCall& call, BattleSide side);

// The squad's troops that the attacker sent in, as his battle's report names them, by uid: only troops of the
// content, whose log entry the defender keeps too.
Document SquadTroopsSpent(const Document& report, const RuleBook& rules);
// The record of the battle that the call reports, which both sides may keep: refused with 701 when it is far larger
// than a battle's record.
const Document& BattleRecordIn(const ActionCall& call);

// Counts the stars of a battle won against another player toward a move to another planet, up to those that the move
// needs (`Rules::RelocationStarsNeeded`).
void AddRelocationStars(ActionCall& call, int64_t stars);

// The stars that a battle's report gives, as many as one battle can win at most.
int64_t StarsIn(const Document& report);

// Adds a battle to a player's log, and lets the oldest go past the length that the game keeps too.
void AddToLog(Document& log, const Document& entry);

// Logs a battle between two players of the world that no client played, such as a resident's attack, with the
// stars that a rule of the server gave it, and changes both players' ratings as a played one would.
// With a record of its landings, the battle is kept with the attacker as a replay that the defender can watch.
// Answers with the entry of the battle logs.
Document RecordUnplayedBattle(World& world, const RuleBook& rules, const std::string& attackerId,
                              const std::string& defenderId, int64_t stars, int64_t time,
                              const Document& replayData = nullptr);

}  // namespace kelvos::server::battle_actions
