#pragma once

#include "server/Actions.h"

namespace kelvos::server::event_actions {

std::span<const ActionRow> Rows();

// Takes a played battle into the attacker's conflict on his planet and into his episode's task; adds the
// conflict's record and rating change to the battle's entry.
void ScorePvpBattle(ActionCall& call, Document& battle);
// Enters the player in the live conflict of his planet, as the game enters him once a search or a revenge is under way.
void EnterConflict(ActionCall& call);
// Lets the residents write down their showing in the conflict of that uid, so that its leaderboard has them.
void UpdateResidentsInConflict(ActionCall& call, const std::string& conflictUid);
// Tells the player's news feed, once, of each conflict that he took part in and that has ended since.
void TellEndedConflicts(ActionCall& call);

// Takes an objective that has just been completed, by its place in its planet's group from 1, into the player's
// episode's task.
void ScoreCompletedObjective(ActionCall& call, int64_t position);
// Takes a raid that has just been reported, by the stars that it earned, into the player's episode's task.
void ScoreCompletedRaid(ActionCall& call, int64_t stars);

// Hands a player who has a side the episode that runs, before the login answer is made.
void PrepareEpisode(ActionCall& call);
// Progress of a kind of goal towards the current task when it is of that kind.
void CountEpisodeProgress(ActionCall& call, GoalType goalType, int64_t amount);
// Progress towards the current task of what `amountOf` gives its action, whose kind and item read as an objective's
// row does, for the kinds that are not counted on a path of their own.
void CountEpisodeGoal(ActionCall& call, const std::function<int64_t(const Document& action)>& amountOf);

}  // namespace kelvos::server::event_actions
