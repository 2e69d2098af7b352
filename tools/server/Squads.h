#pragma once

#include "server/World.h"

namespace kelvos::server {

class RuleBook;

// What the squad actions, the residents and the chat hub share: the shapes in which the client reads squads,
// members and their feed, and the way a message reaches a player who is not polling for it.
namespace squads {

// The chat service knows players and squads by these: Base64 of the SHA-256 of the id.
std::string ChatIdOf(const std::string& id);

std::string NameOf(World& world, const std::string& playerId);
// Medals: the attack and defence ratings together.
int64_t ScoreOf(const Document& player);
std::string FactionOf(const Document& player);
// Of a "map" of a player's model; 0 without a headquarters.
int64_t HeadquartersLevelIn(const Document& map);

// A member's entry into his squad, by whatever road: the number of the newest message then. What the feed held up to
// it is history to his game, which reacts only to what came after, the road's own news of the entry among it.
inline constexpr const char* ENTRY_NOTIFICATION_ID = "entryNotificationId";

Document MemberDocument(World& world, const SquadMembership& member);
// A member is active for ACTIVE_MEMBER_SECONDS after his last login; a resident, who takes his turns on the
// server's clock, always is.
inline constexpr int64_t ACTIVE_MEMBER_SECONDS = 7 * 24 * 3600;
// The squad as "guild.get" gives it at server time `now`, members included; names and descriptions form-escaped,
// as the client reads.
Document SquadDocument(World& world, const SquadRecord& squad, int64_t now, bool withMembers = true);

// Posts to the squad's feed; an empty recipient is the whole squad.
int64_t Post(World& world, const std::string& squadId, const std::string& type, const std::string& senderId,
             int64_t time, Document data = Document::object(), const std::string& text = {},
             const std::string& recipientId = {});
// Whether the squad's feed, as the viewer reads it, tells that the player has left it or been put out: an officer's
// game shows such a mate until it hears of it, and an action that names him is overtaken.
bool FeedTellsGoneMate(World& world, const std::string& squadId, const std::string& viewerId,
                       const std::string& playerId);
// The names of the players whom a list of messages names, each read once however many of its messages he sent.
using NamesRead = std::map<std::string, std::string>;
// As "guild.notifications.get" lists it. Without the owner, the client takes the message as its own; with `names`,
// an owner's name is read only once for the whole list.
Document NotificationOf(World& world, const SquadMessage& message, bool withOwner = true, NamesRead* names = nullptr);

// Keeps a message for the player's next answer, whoever the player is.
void PushTo(World& world, const std::string& playerId, Document pushed);
// The same for the batch's own player, whose document is changed in place.
void PushInto(Document& player, Document pushed);
// The player's kept messages, as the "guild" part of an answer's messages; null when there are none.
Document TakePushed(Document& player);

// The login's view of the player's squad, kept in the player's model. The document is changed in place: a
// handler's own player must never be replaced while its base is open.
void UpdateGuildInfo(World& world, const std::string& playerId, Document& player);

}  // namespace squads

}  // namespace kelvos::server
