#pragma once

#include "server/Actions.h"

namespace kelvos::server::squad_actions {

// The room of the squad buildings of a base, in unit sizes.
int64_t SquadStorageOf(SavedBase& base);

std::span<const ActionRow> Rows();

// Fills what the login answer tells of the player's squad, perks and donations.
void AddLoginFields(ActionCall& call);
// Counts troops that the player gave, in his squad or for its war, on both members' tallies, on his reputation
// track and toward his objectives, and answers as a donation is answered: with the troops, the track and whether it
// earned its reputation.
Document AnswerDonation(ActionCall& call, const std::string& recipientId, const Document& donated, int64_t total);
// Counts so many more troops that the player gives to a request, in his squad or for its war, on the request itself,
// or refuses them: each giver may give up to `max_per_user_troop_donation` to one request.
void TakeGiversShare(ActionCall& call, SquadMessage request, int64_t total);
// What the troops given to a player take of his squad building, in unit sizes: a map of troop uids to the amount
// from each giver, as the player's model and a war keep them.
int64_t DonatedStorageOf(const ActionCall& call, const Document& given);
// The room that a troop request asks for, in the squad or for its war: the squad building's capacity less what the
// mates gave. The game offers a request only while it sees room, so a building found full is a mate's gift that his
// game has not heard of yet: refused as overtaken, with the reason given.
int64_t RoomForTroopRequest(const ActionCall& call, int64_t capacity, const Document& given, const char* fullReason);
// A troop request, in the squad or for its war, waits `squad_troop_request_throttle_minutes` after the last of its
// kind, less what the player's perks take off, unless it pays to skip the wait; the crystals come with its amounts.
// Notes its time under `lastTimeField`, where the login finds it, so that the wait outlasts a restart.
void HoldTroopRequestWait(ActionCall& call, const char* lastTimeField);

}  // namespace kelvos::server::squad_actions
