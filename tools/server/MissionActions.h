#pragma once

#include "server/Actions.h"

namespace kelvos::server::mission_actions {

std::span<const ActionRow> Rows();

// Hands out the objectives of the round that runs and plans the raids, before the login answer is made.
void PrepareLogin(ActionCall& call);
// What an attacker's command does to the mark of his attack on a base: begin it, or end an attack that he began or
// one that was only offered to him.
enum class AttackMark { Begin, EndBegun, EndOffered };
// While another player's attack runs, the defender's login waits for its end. Refuses with 2101 to mark or end an
// attack on a base whose running attack is somebody else's, but for the end of an attack begun before that one.
void MarkUnderAttack(ActionCall& call, const std::string& defenderId, AttackMark mark);
// How long an attack holds its base from its start: the battle's length, then the battle's end step and as long as
// its report may take to arrive, so that an attacker who fights to the last second reports within the hold and the
// defender's game, waiting behind the attack, is let in only once the report has changed his base.
int64_t AttackHoldSeconds(const RuleBook& rules);
// Who attacks the player's base while the attack runs.
std::optional<std::string> RunningAttackerOf(const Document& defender, int64_t serverTime);
// Whether another player than the call's attacks the base now, which nobody else may attack meanwhile.
bool IsAttackedByAnother(const ActionCall& call, const Document& defender);

// The mission after a won one, or the first of the faction's next chapter once the last is won.
void UnlockNextMission(ActionCall& call, const MissionRule& won);
// Puts a mission, and its campaign, within the player's reach.
void UnlockMission(Document& model, const MissionRule& mission);
// A mission's battle keeps the best stars of its battles, as the game does; its first win opens the next mission.
void KeepMissionStars(ActionCall& call, const MissionRule& rule, int64_t stars);

// Counts the units that the call's deliveries have handed over since the last count toward the player's objectives,
// as the game counts them as they come out. One that came out while the game was closed counts too, where the game
// would have counted it had it been running.
void CountTrainedUnits(ActionCall& call);

// Counts troops that the player gave to a squad mate, by uid and count, toward his objectives.
void CountDonation(ActionCall& call, const Document& donated);
// Counts troops that a squad mate gave to another player, by uid and count, toward that player's objectives, as his
// game counts them when it hears of them.
void CountReceivedTroops(ActionCall& call, const std::string& recipientId, Document& recipient,
                         const Document& received);

// A battle that the player fought, as his objectives count it, with the report that the call carries: the squad's
// troops that went in and the buildings that fell.
struct BattleCount {
    // The game counts what happens in a battle that began before the round's grace, to its end.
    int64_t startTime = 0;
    // A battle of another kind counts only for an objective that allows it, and never for the episode's task.
    bool againstPlayer = true;
    // The player defended his own base: his units went in for the defending side.
    bool defended = false;
    // The player's own units that went into battle, by uid and count.
    Document unitsDeployed = Document::object();
    // What the battle took from the base, by currency, whether or not the attacker had room for it.
    Document lootTaken = Document::object();
    // The uids of the defending base's buildings, by key.
    std::map<std::string, std::string> buildingUids;
};
void CountBattle(ActionCall& call, const BattleCount& battle);
// The troops that the attacker's drop ships put down in the battle of the report that the call carries, by uid and
// count; the game counts them as it counts troops that the player lands.
std::map<std::string, int64_t> DroppedTroops(const ActionCall& call);

}  // namespace kelvos::server::mission_actions
