/*
 * Turns the world's squad, membership and message records into the documents that the client
 * reads, and holds messages for a player until an answer takes them along. SquadDocument is built
 * on MemberDocument and parses two of its text fields back, so those two change together. PushTo
 * and PushInto fill one list in the player's server notes, which TakePushed empties. PushTo saves
 * the player itself; PushInto, TakePushed and UpdateGuildInfo change the document they are handed
 * and leave the saving to the caller.
 */
#include "server/Squads.h"

namespace kelvos::server::squads {

namespace {

Document& SquadModelOf(Document& player) {
    return player["playerModel"];
}

}  // namespace

int64_t HeadquartersLevelIn(const Document& map) {
    // A headquarters' uid ends in "HQ" and its level, as the content names them.
    for (const Document& building : MemberOf(map, "buildings")) {
        const std::string uid = OptionalTextIn(building, "uid");
        const size_t at = uid.rfind("HQ");
        // The last "HQ" counts, and something must follow it: in "empireHQ10" it stands at 6, so
        // the text from 8 on gives 10, while "empireHQ" is passed over. A tail that does not parse
        // lets the search go on to the next building.
        if (at != std::string::npos && at + 2 < uid.size()) {
            if (const std::optional<int64_t> level = ParseInt64(uid.substr(at + 2))) {
                return *level;
            }
        }
    }
    return 0;
}

std::string ChatIdOf(const std::string& id) {
    return Text::ToBase64(Crypto::Sha256(id));
}

std::string NameOf(World& world, const std::string& playerId) {
    return world.HasPlayer(playerId) ? OptionalTextIn(world.Player(playerId), "name") : std::string();
}

namespace {

// 0 for one that is missing or no integer.
int64_t IntegerIn(const Document& object, const char* name) {
    const Document& value = MemberOf(object, name);
    // A value stored as 12.0 or as the text "12" is no integer to the JSON library, and reads as 0
    // too.
    return value.is_number_integer() ? value.get<int64_t>() : 0;
}

int64_t ScalarOf(const Document& player, const char* name) {
    return IntegerIn(MemberOf(player, "scalars"), name);
}

// The member's rating in each conflict that he has fought in.
Document TournamentScoresIn(const Document& model) {
    Document scores = Document::object();
    for (const auto& [uid, record] : MemberOf(model, "tournaments").items()) {
        // A conflict whose record has no integer rating stays in the list with 0.
        scores[uid] = IntegerIn(record, "rating");
    }
    return scores;
}

}  // namespace

int64_t ScoreOf(const Document& player) {
    const Document& scalars = MemberOf(player, "scalars");
    const auto number = [&](const char* name) {
        const Document& value = MemberOf(scalars, name);
        return value.is_number_integer() ? value.get<int64_t>() : 0;
    };
    // A missing rating adds nothing: 1200 in attack without a defence rating gives 1200.
    return number("attackRating") + number("defenseRating");
}

std::string FactionOf(const Document& player) {
    return OptionalTextIn(MemberOf(player, "playerModel"), "faction");
}

Document MemberDocument(World& world, const SquadMembership& member) {
    // A member whose player the world does not hold still gets a full entry, with an empty name
    // and zeros. The model below refers into this copy, so the copy must outlive it.
    const Document player = world.HasPlayer(member.playerId) ? world.Player(member.playerId) : Document::object();
    const Document& model = MemberOf(player, "playerModel");
    // Most numbers go out as text. SquadDocument reads "score" and "lastLoginTime" back with a
    // text default, which throws if either becomes a number. The login time is indexed only after
    // its check, as indexing a const object by an absent key is undefined.
    Document document = {
        {"playerId", member.playerId},
        {"name", OptionalTextIn(player, "name")},
        {"isOwner", member.rank == SquadRank::Owner},
        {"isOfficer", member.rank == SquadRank::Officer},
        {"score", std::to_string(ScoreOf(player))},
        {"joinDate", std::to_string(member.joinDate)},
        {ENTRY_NOTIFICATION_ID, std::to_string(member.extra.value(ENTRY_NOTIFICATION_ID, int64_t{0}))},
        {"lastLoginTime", std::to_string(MemberOf(MemberOf(player, "liveness"), "lastLoginTime").is_number_integer()
                                             ? player["liveness"]["lastLoginTime"].get<int64_t>()
                                             : 0)},
        {"troopsDonated", std::to_string(member.extra.value("troopsDonated", int64_t{0}))},
        {"troopsReceived", std::to_string(member.extra.value("troopsReceived", int64_t{0}))},
        {"reputationInvested", std::to_string(member.extra.value("reputationInvested", int64_t{0}))},
        {"tournamentScores", TournamentScoresIn(model)},
        {"xp", std::to_string(IntegerIn(MemberOf(MemberOf(MemberOf(model, "inventory"), "storage"), "xp"), "amount"))},
        {"attacksWon", std::to_string(ScalarOf(player, "attacksWon"))},
        {"defensesWon", std::to_string(ScalarOf(player, "defensesWon"))},
        {"warParty", std::to_string(member.extra.value("warParty", int64_t{0}))},
        {"hqLevel", std::to_string(HeadquartersLevelIn(MemberOf(model, "map")))},
        {"planet", OptionalTextIn(MemberOf(model, "map"), "planet")},
    };
    return document;
}

Document SquadDocument(World& world, const SquadRecord& squad, int64_t now, bool withMembers) {
    // Members are read even when they are not asked for, since the score and both counts come from
    // them; the flag only decides whether the list is attached.
    const std::vector<SquadMembership> members = world.MembersOf(squad.id);
    int64_t score = 0;
    int64_t active = 0;
    Document memberDocuments = Document::array();
    for (const SquadMembership& member : members) {
        Document document = MemberDocument(world, member);
        score += ParseInt64(document.value("score", std::string())).value_or(0);
        const int64_t lastLogin = ParseInt64(document.value("lastLoginTime", std::string())).value_or(0);
        // The limit is exclusive: 604799 seconds after the login a player is active, at 604800 no
        // longer. One without a recorded login counts from 0.
        if (world.IsResident(member.playerId) || now - lastLogin < ACTIVE_MEMBER_SECONDS) {
            ++active;
        }
        memberDocuments.push_back(std::move(document));
    }
    Document document = {
        {"id", squad.id},
        {"name", Text::UrlEscape(squad.name)},
        {"description", Text::UrlEscape(squad.description)},
        {"icon", squad.icon},
        {"score", std::to_string(score)},
        {"memberCount", std::to_string(members.size())},
        {"activeMemberCount", std::to_string(active)},
        {"membershipRestrictions",
         {{"faction", squad.faction},
          {"openEnrollment", squad.openEnrollment},
          {"minScoreAtEnrollment", std::to_string(squad.minScore)}}},
        {"level", squad.extra.value("level", int64_t{1})},
        {"totalRepInvested", squad.extra.value("totalRepInvested", int64_t{0})},
        {"perks",
         squad.extra.value("perks", Document{{"available", Document::object()}, {"inProgress", Document::object()}})},
        {"currentWarId", squad.extra.value("currentWarId", std::string())},
        {"warSignUpTime", std::to_string(squad.extra.value("warSignUpTime", int64_t{0}))},
        {"warHistory", squad.extra.value("warHistory", Document::array())},
    };
    // Without a size of its own a squad takes the content's limit, which "guild.get" and its kin add: a size of 0
    // would tell the client that the squad is full.
    if (squad.extra.contains("maxSize")) {
        // The squad is const, so this index relies on the check above that the key exists.
        document["membershipRestrictions"]["maxSize"] = std::to_string(squad.extra["maxSize"].get<int64_t>());
    }
    if (withMembers) {
        document["members"] = std::move(memberDocuments);
    }
    return document;
}

int64_t Post(World& world, const std::string& squadId, const std::string& type, const std::string& senderId,
             int64_t time, Document data, const std::string& text, const std::string& recipientId) {
    Document body = {{"data", std::move(data)}};
    // Empty text leaves the key out, and NotificationOf then sends no "message".
    if (!text.empty()) {
        body["text"] = text;
    }
    return world.PostMessage({.squadId = squadId,
                              .recipientId = recipientId,
                              .type = type,
                              .senderId = senderId,
                              .time = time,
                              .body = std::move(body)});
}

bool FeedTellsGoneMate(World& world, const std::string& squadId, const std::string& viewerId,
                       const std::string& playerId) {
    return std::ranges::any_of(world.MessagesSince(squadId, viewerId, 0), [&](const SquadMessage& told) {
        // The sender of "ejected" must be the mate who was put out, not the officer who did it, or
        // he is not found here. A later return is not weighed: true means that a departure was
        // told, not that the player is out now.
        return (told.type == "leave" || told.type == "ejected") && told.senderId == playerId;
    });
}

Document NotificationOf(World& world, const SquadMessage& message, bool withOwner, NamesRead* names) {
    Document notification = {
        {"id", std::to_string(message.id)},
        {"date", message.time},
        {"type", message.type},
    };
    if (withOwner && !message.senderId.empty()) {
        notification["playerId"] = message.senderId;
        if (!names) {
            notification["name"] = NameOf(world, message.senderId);
        } else {
            // The insertion doubles as the lookup: ten messages of one sender read his name once,
            // and an empty name is remembered like any other.
            const auto [read, isNew] = names->try_emplace(message.senderId);
            if (isNew) {
                read->second = NameOf(world, message.senderId);
            }
            notification["name"] = read->second;
        }
    }
    if (const Document& text = MemberOf(message.body, "text"); text.is_string()) {
        notification["message"] = Text::UrlEscape(text.get<std::string>());
    }
    // Post stores a data object even when its caller gives none, so an empty one is left out here.
    if (const Document& data = MemberOf(message.body, "data"); data.is_object() && !data.empty()) {
        notification["data"] = data;
    }
    return notification;
}

void PushTo(World& world, const std::string& playerId, Document pushed) {
    if (!world.HasPlayer(playerId) || world.IsResident(playerId)) {
        return;
    }
    // The change goes into a copy that is saved whole. A document of the same player that was
    // loaded earlier does not see it, and would drop the message when saved in its turn.
    Document player = world.Player(playerId);
    PushInto(player, std::move(pushed));
    world.SavePlayer(playerId, player);
}

void PushInto(Document& player, Document pushed) {
    // Kept for a player who may stay away for long: the oldest go first. What they told is in the feed or the
    // invitations, which the client fetches too.
    constexpr size_t MOST_PUSHED = 100;
    // Indexing creates what is missing, and the first push turns the null entry into an array.
    Document& kept = player[SERVER_NOTES][server_notes::PUSHED_SQUAD_MESSAGES];
    kept.push_back(std::move(pushed));
    if (kept.size() > MOST_PUSHED) {
        kept.erase(kept.begin());
    }
}

Document TakePushed(Document& player) {
    Document& notes = player[SERVER_NOTES];
    // The key is checked before it is indexed, since indexing would insert a null entry into the
    // notes.
    if (!notes.contains(server_notes::PUSHED_SQUAD_MESSAGES) || notes[server_notes::PUSHED_SQUAD_MESSAGES].empty()) {
        return nullptr;
    }
    Document envelopes = Document::array();
    for (Document& pushed : notes[server_notes::PUSHED_SQUAD_MESSAGES]) {
        // Messages a and b become {"guild": [{"message": a}, {"message": b}]}, oldest first.
        envelopes.push_back({{"message", std::move(pushed)}});
    }
    // The loop has moved the contents out, so the emptied list must go, or the next call would
    // hand out nulls.
    notes.erase(server_notes::PUSHED_SQUAD_MESSAGES);
    return {{"guild", std::move(envelopes)}};
}

void UpdateGuildInfo(World& world, const std::string& playerId, Document& player) {
    Document& model = SquadModelOf(player);
    const std::optional<SquadMembership> membership = world.MembershipOf(playerId);
    // A membership whose squad cannot be found is treated as none. A squad is found only through a
    // membership, so the join date below needs no check of its own.
    const std::optional<SquadRecord> squad = membership ? world.Squad(membership->squadId) : std::nullopt;
    if (squad) {
        model["guildInfo"] = {
            {"guildId", squad->id}, {"guildName", Text::UrlEscape(squad->name)}, {"joinDate", membership->joinDate}};
    } else {
        model.erase("guildInfo");
        // Troops donated by squad mates go with the squad; the key stays, as an empty object.
        model["donatedTroops"] = Document::object();
    }
}

}  // namespace kelvos::server::squads
