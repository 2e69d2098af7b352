#include "server/SquadActions.h"
#include "game/economy/shared/SquadRules.h"
#include "game/economy/shared/UnitRules.h"
#include "game/server/ServerActions.h"
#include "server/Leaderboards.h"
#include "server/MissionActions.h"
#include "server/NewsActions.h"
#include "server/PerkActions.h"
#include "server/Residents.h"
#include "server/SharedRules.h"
#include "server/Squads.h"
#include "server/WarActions.h"

// The squad actions. Each one checks the player against the world first (a member acts only in his own squad, an
// officer's action needs the rank), so that a refused one changes nothing; costs and donated troops are taken only
// once everything has been checked.
namespace kelvos::server::squad_actions {

namespace {

constexpr size_t LONGEST_TEXT = 512;
constexpr size_t LONGEST_LIST = 100;
constexpr const char* APPLICATIONS = "applications";
constexpr const char* DONATED = "donatedTroops";
// After a track of donations has earned its reputation, the next one begins a day later.
constexpr int64_t DONATION_TRACK_COOLDOWN_SECONDS = 24 * 3600;

std::string SizedText(std::string text, const std::string& name, size_t longest) {
    if (text.size() > longest) {
        throw Refusal(name + " is too long");
    }
    return text;
}

std::string TypedText(const Document& args, const std::string& name, size_t longest = LONGEST_TEXT) {
    return TypedTextIn(args, name, longest);
}

bool FlagIn(const Document& args, const std::string& name) {
    const Document& value = MemberOf(args, name);
    if (!value.is_boolean()) {
        throw Refusal(name + " is not a flag");
    }
    return value.get<bool>();
}

int64_t Constant(const ActionCall& call, const char* name, int64_t fallback) {
    const int64_t value = call.rules.Constant(name);
    return value > 0 ? value : fallback;
}

Document& ModelOf(Document& player) {
    return player["playerModel"];
}

SquadRecord SquadOfPlayer(ActionCall& call) {
    return call.world.ExistingSquad(call.world.RequireMembership(call.playerId).squadId);
}

void SayToSquad(ActionCall& call, const std::string& squadId, const std::string& type, const std::string& aboutId,
                Document data = Document::object(), const std::string& text = {}) {
    squads::Post(call.world, squadId, type, aboutId, call.serverTime, std::move(data), text);
}

// A posted message, also in the answers of the player's own batches, with the squad that it concerns.
void PushMessage(ActionCall& call, const std::string& playerId, const SquadRecord& squad, int64_t messageId,
                 bool withOwner) {
    squads::PushTo(call.world, playerId,
                   {{"notification", squads::NotificationOf(call.world, *call.world.Message(messageId), withOwner)},
                    {"guildId", squad.id},
                    {"guildName", Text::UrlEscape(squad.name)}});
}

// A message that only one player hears, in the answers of his own batches.
void TellPlayer(ActionCall& call, const std::string& playerId, const SquadRecord& squad, const std::string& type,
                Document data = Document::object()) {
    const int64_t id = squads::Post(call.world, squad.id, type, "", call.serverTime, std::move(data), {}, playerId);
    PushMessage(call, playerId, squad, id, false);
}

void RefreshGuildInfo(ActionCall& call, const std::string& playerId) {
    if (playerId == call.playerId) {
        squads::UpdateGuildInfo(call.world, playerId, call.player);
        return;
    }
    Document player = call.world.Player(playerId);
    squads::UpdateGuildInfo(call.world, playerId, player);
    call.world.SavePlayer(playerId, player);
}

Document ApplicationsOf(const SquadRecord& squad) {
    return squad.extra.value(APPLICATIONS, Document::array());
}

// An answered application leaves the feed: a refusal is told to the applicant alone, and a game that starts again does
// not read the answers that came before its login, so it would offer to answer it again.
void RemoveApplicationMessages(ActionCall& call, const std::string& squadId, const std::string& applicant) {
    for (const SquadMessage& message : call.world.MessagesSince(squadId, call.playerId, 0, World::ALL)) {
        if (message.type == "joinRequest" && message.senderId == applicant) {
            call.world.RemoveMessage(message.id);
        }
    }
}

// An entry answers the squad's invitations to the player too: one that he kept would take him back in after a
// putting out, as if the owner had asked him again.
void AnswerInvitations(ActionCall& call, const std::string& playerId, const std::string& squadId) {
    const auto answer = [&](Document& player) {
        if (!MemberOf(MemberOf(player, SERVER_NOTES), server_notes::SQUAD_INVITES).is_array()) {
            return false;
        }
        return std::erase_if(
                   player[SERVER_NOTES][server_notes::SQUAD_INVITES].get_ref<Document::array_t&>(),
                   [&](const Document& invite) { return invite.value("guildId", std::string()) == squadId; }) > 0;
    };
    if (playerId == call.playerId) {
        answer(call.player);
        return;
    }
    if (Document player = call.world.Player(playerId); answer(player)) {
        call.world.SavePlayer(playerId, player);
    }
}

// Every road into a squad. A player who comes in by his own join or by an invitation, while his application to the
// squad stands, has it answered so: a standing application stays in the feed and in the officers' games, which would
// otherwise go on offering to let in a member.
void Enter(ActionCall& call, const SquadRecord& squad, const std::string& playerId, SquadRank rank) {
    call.world.AddMember(squad.id, playerId, rank, call.serverTime);
    RefreshGuildInfo(call, playerId);
    AnswerInvitations(call, playerId, squad.id);
    // The entry's moment, which both sides know: the newest message then. What the feed held up to it is history to
    // the member's game; the road's own news of the entry comes after it.
    SquadMembership member = call.world.RequireMembership(playerId);
    member.extra[squads::ENTRY_NOTIFICATION_ID] = call.world.NewestMessageId();
    call.world.SaveMember(member);
    SquadRecord entered = call.world.ExistingSquad(squad.id);
    Document applications = ApplicationsOf(entered);
    if (Contains(applications, Document(playerId))) {
        std::erase(applications.get_ref<Document::array_t&>(), Document(playerId));
        entered.extra[APPLICATIONS] = std::move(applications);
        call.world.SaveSquad(entered);
        RemoveApplicationMessages(call, squad.id, playerId);
    }
}

// A member of another squad may apply to a closed one, or take up an invitation that came while he had none: he leaves
// his squad when he is let in.
enum class Applicant { Free, MayBeElsewhere };

void CheckCanJoin(ActionCall& call, const SquadRecord& squad, const std::string& playerId,
                  Applicant applicant = Applicant::Free) {
    if (const std::optional<SquadMembership> membership = call.world.MembershipOf(playerId);
        membership && (applicant == Applicant::Free || membership->squadId == squad.id)) {
        throw Refusal("the player is in a squad already", ServerConstants::STATUS_CODE_ALREADY_IN_A_GUILD);
    }
    const Document player = call.world.Player(playerId);
    if (squads::FactionOf(player) != squad.faction) {
        throw Refusal("the squad is of the other faction", ServerConstants::STATUS_CODE_GUILD_WRONG_FACTION);
    }
    if (static_cast<int64_t>(call.world.MembersOf(squad.id).size()) >= Constant(call, "squad_member_limit", 30)) {
        throw Refusal("the squad is full", ServerConstants::STATUS_CODE_GUILD_IS_FULL);
    }
    if (squads::ScoreOf(player) < squad.minScore) {
        throw Refusal("the player has too few medals", ServerConstants::STATUS_CODE_GUILD_SCORE_REQ_NOT_MET);
    }
}

// A member of his squad's war party stays in the squad from the sign-up until the war's cooldown, when the party is
// freed, though the war is settled only once the battles begun in its action have reported: his game keeps him from
// every road of his own out of it, and an officer's game from putting him out, and a sign-up may have come after his
// leave, his putting out or another squad's acceptance of him was sent, which is then overtaken.
void CheckFreeToLeave(ActionCall& call, const std::string& playerId) {
    if (const std::optional<SquadMembership> member = call.world.MembershipOf(playerId);
        member && member->extra.value("warParty", int64_t{0}) == 1 &&
        !war_actions::ActionIsOver(call.world, member->squadId, call.serverTime)) {
        throw Refusal("the member is held by his squad's war party", ServerConstants::STATUS_CODE_GUILD_OVERTAKEN);
    }
}

void Leave(ActionCall& call, const std::string& playerId) {
    const SquadMembership member = call.world.RequireMembership(playerId);
    call.world.RemoveMember(playerId);
    RefreshGuildInfo(call, playerId);
    // What he left behind stays behind: a troop request kept in the feed would be his last one again once he is back,
    // listed in his mates' feeds and open to their gifts, though his game let it go at the leave.
    for (const SquadMessage& message : call.world.MessagesSince(member.squadId, playerId, 0, World::ALL)) {
        if (message.type == "troopRequest" && message.senderId == playerId) {
            call.world.RemoveMessage(message.id);
        }
    }
    std::vector<SquadMembership> rest = call.world.MembersOf(member.squadId);
    if (rest.empty()) {
        call.world.RemoveSquad(member.squadId);
        return;
    }
    // A squad is never without an owner: the longest-serving officer, or member, takes over.
    if (member.rank == SquadRank::Owner) {
        std::ranges::stable_sort(rest, [](const auto& a, const auto& b) { return a.rank > b.rank; });
        rest.front().rank = SquadRank::Owner;
        call.world.SaveMember(rest.front());
    }
}

// A player let into another squad leaves the one he is in, and its members hear of it.
void LeaveForAnother(ActionCall& call, const std::string& playerId) {
    if (const std::optional<SquadMembership> old = call.world.MembershipOf(playerId)) {
        Leave(call, playerId);
        if (call.world.Squad(old->squadId)) {
            SayToSquad(call, old->squadId, "leave", playerId);
        }
    }
}

}  // namespace

namespace {

// The room of a player's squad buildings, in unit sizes.
int64_t SquadStorageOfPlayer(ActionCall& call, Document& player) {
    SavedBase base(ModelOf(player), call.rules);
    return SquadStorageOf(base);
}

const Document& DonatedTroopsOf(const Document& player) {
    return MemberOf(MemberOf(player, "playerModel"), DONATED);
}

// Each squad's place on the squads' leaderboard, from 1.
std::map<std::string, int64_t> SquadRanks(ActionCall& call) {
    std::map<std::string, int64_t> ranks;
    int64_t place = 0;
    for (const leaderboards::Standing& standing : leaderboards::SquadStandings(call.world, call.serverTime)) {
        ranks[standing.id] = ++place;
    }
    return ranks;
}

// A squad as the featured list and the search give it: its numbers at the top level, without its members, and
// its place on the squads' leaderboard.
Document ListedSquad(ActionCall& call, const SquadRecord& squad, const std::map<std::string, int64_t>& ranks) {
    const Document full = squads::SquadDocument(call.world, squad, call.serverTime, false);
    return {{"_id", squad.id},
            {"name", full.at("name")},
            {"description", full.at("description")},
            {"icon", squad.icon},
            {"faction", squad.faction},
            {"openEnrollment", squad.openEnrollment},
            {"minScore", std::to_string(squad.minScore)},
            {"score", full.at("score")},
            {"members", full.at("memberCount")},
            {"activeMemberCount", full.at("activeMemberCount")},
            {"level", full.at("level")},
            {"rank", ranks.at(squad.id)},
            {"warHistory", full.at("warHistory")}};
}

// A squad as "guild.get" gives it, with its place on the squads' leaderboard and the best place that it has held
// when it was asked for.
Document RankedSquad(ActionCall& call, SquadRecord squad) {
    Document document = squads::SquadDocument(call.world, squad, call.serverTime);
    // The client makes the player's squad at login, before it has read the content's limit, and learns the size
    // from here: a squad without one of its own has the content's.
    Document& restrictions = document["membershipRestrictions"];
    if (const int64_t limit = call.rules.Constant("squad_member_limit");
        !restrictions.contains("maxSize") && limit > 0) {
        restrictions["maxSize"] = std::to_string(limit);
    }
    const std::map<std::string, int64_t> ranks = SquadRanks(call);
    const auto placed = ranks.find(squad.id);
    if (placed == ranks.end()) {
        return document;
    }
    const int64_t rank = placed->second;
    const int64_t highest = squad.extra.value("highestRank", int64_t{0});
    if (highest == 0 || rank < highest) {
        squad.extra["highestRank"] = rank;
        call.world.SaveSquad(squad);
    }
    document["rank"] = std::to_string(rank);
    document["highestRankAchieved"] = std::to_string(squad.extra.value("highestRank", rank));
    return document;
}

// The description as the squad screens judge what was typed.
void RequireShownDescription(const ActionCall& call, const std::string& description) {
    Require(Rules::MayBeShown(call.rules.profanity, description, false), "the squad's description");
}

// A symbol and a requirement of medals as the squad screen offers them; a requirement below none stands for none.
std::string OfferedSymbol(const ActionCall& call) {
    std::string icon = NameIn(call.args, "icon");
    Require(Rules::IsSquadSymbolAllowed(SideOf(ModelOf(call.player)), icon), "the squad's symbol");
    return icon;
}

int64_t OfferedMedalRequirement(const ActionCall& call) {
    const int64_t medals = std::max<int64_t>(0, NumberIn(call.args, "minScoreAtEnrollment"));
    Require(Rules::IsMedalRequirementAllowed(medals, call.rules.Constant("squad_create_min_trophy_req"),
                                             call.rules.Constant("squad_create_max_trophy_req")),
            Concat("a requirement of ", medals, " medals"));
    return medals;
}

}  // namespace

void Create(ActionCall& call) {
    // As the squad screens judge what was typed (`Rules::IsSquadNameAllowed`, `Rules::MayBeShown`).
    const std::string name = TypedText(call.args, "name", 64);
    Require(Rules::IsSquadNameAllowed(call.rules.profanity, name, Constant(call, "squad_name_length_min", 3),
                                      Constant(call, "squad_name_length_max", 16)),
            "the squad's name " + name);
    const std::string description = TypedText(call.args, "description");
    RequireShownDescription(call, description);
    if (call.world.MembershipOf(call.playerId)) {
        throw Refusal("the player is in a squad already", ServerConstants::STATUS_CODE_ALREADY_IN_A_GUILD);
    }
    for (const SquadRecord& other : call.world.Squads()) {
        if (Text::EqualsIgnoreCase(other.name, name)) {
            throw Refusal("the name is taken", ServerConstants::STATUS_CODE_GUILD_NAME_TAKEN);
        }
    }
    const int64_t cost = call.rules.Constant("squad_create_cost");
    if (call.base.Amount("credits") < cost) {
        throw Refusal("the player cannot pay for a squad");
    }
    SquadRecord squad = {.name = name,
                         .description = description,
                         .icon = OfferedSymbol(call),
                         .faction = squads::FactionOf(call.player),
                         .openEnrollment = FlagIn(call.args, "openEnrollment"),
                         .minScore = OfferedMedalRequirement(call),
                         .created = call.serverTime};
    squad.id = call.world.AddSquad(squad);
    Enter(call, *call.world.Squad(squad.id), call.playerId, SquadRank::Owner);
    call.base.AddAmount("credits", -cost);
    call.result = RankedSquad(call, call.world.ExistingSquad(squad.id));
}

// Only the squad's owner edits it, as only he is shown the edit button. The game sends only the settings that he
// changed, so that an edit never writes back what an edit of his made elsewhere changed since this game last heard;
// his mates' games hear of it in the feed and fetch the squad.
void Edit(ActionCall& call) {
    const SquadMembership member = call.world.RequireMembership(call.playerId);
    Require(Rules::MayEditSquad(RankOf(member.rank)), "editing the squad");
    SquadRecord squad = call.world.ExistingSquad(member.squadId);
    if (call.args.contains("description")) {
        squad.description = TypedText(call.args, "description");
        RequireShownDescription(call, squad.description);
    }
    if (call.args.contains("icon")) {
        squad.icon = OfferedSymbol(call);
    }
    if (call.args.contains("openEnrollment")) {
        squad.openEnrollment = FlagIn(call.args, "openEnrollment");
    }
    if (call.args.contains("minScoreAtEnrollment")) {
        squad.minScore = OfferedMedalRequirement(call);
    }
    call.world.SaveSquad(squad);
    SayToSquad(call, squad.id, "squadEdited", call.playerId);
}

void Join(ActionCall& call) {
    const SquadRecord squad = call.world.ExistingSquad(TextIn(call.args, "guildId"));
    if (!squad.openEnrollment) {
        throw Refusal("the squad takes members by application", ServerConstants::STATUS_CODE_GUILD_NOT_OPEN_ENROLLMENT);
    }
    CheckCanJoin(call, squad, call.playerId);
    Enter(call, squad, call.playerId, SquadRank::Member);
    SayToSquad(call, squad.id, "join", call.playerId);
    call.result = RankedSquad(call, call.world.ExistingSquad(squad.id));
}

void LeaveSquad(ActionCall& call) {
    const SquadMembership member = call.world.RequireMembership(call.playerId);
    CheckFreeToLeave(call, call.playerId);
    Leave(call, call.playerId);
    if (call.world.Squad(member.squadId)) {
        SayToSquad(call, member.squadId, "leave", call.playerId);
    }
}

void Apply(ActionCall& call) {
    SquadRecord squad = call.world.ExistingSquad(TextIn(call.args, "guildId"));
    CheckCanJoin(call, squad, call.playerId, Applicant::MayBeElsewhere);
    const std::string text = TypedText(call.args, "message");
    Document applications = ApplicationsOf(squad);
    if (!Contains(applications, Document(call.playerId))) {
        applications.push_back(call.playerId);
        squad.extra[APPLICATIONS] = std::move(applications);
        call.world.SaveSquad(squad);
    } else if (std::ranges::any_of(call.world.MessagesSince(squad.id, call.playerId, 0), [&](const SquadMessage& told) {
                   return told.type == "joinRequest" && told.senderId == call.playerId;
               })) {
        // The squad has heard of it already.
        return;
    }
    // A standing application stays in the feed, but an older world may have let its message go.
    SayToSquad(call, squad.id, "joinRequest", call.playerId, Document::object(), text);
}

namespace {

// An officer's answer to an application: his squad, with the applicant taken off its applications, still to be saved.
struct AnsweredApplication {
    SquadRecord squad;
    std::string applicant;
};

// Whether the squad's feed tells of an answer to the player's application.
bool WasAnswered(ActionCall& call, const std::string& squadId, const std::string& applicant) {
    return std::ranges::any_of(call.world.MessagesSince(squadId, call.playerId, 0), [&](const SquadMessage& message) {
        return (message.type == "joinRequestAccepted" || message.type == "joinRequestRejected") &&
               message.senderId == applicant;
    });
}

AnsweredApplication TakeApplication(ActionCall& call) {
    const SquadMembership officer = call.world.RequireRank(call.playerId, SquadRank::Officer);
    AnsweredApplication answered = {call.world.ExistingSquad(officer.squadId), TextIn(call.args, "memberId")};
    Document applications = ApplicationsOf(answered.squad);
    if (!Contains(applications, Document(answered.applicant))) {
        // Another officer may have answered it first, which the officer's game could not know yet.
        const std::optional<SquadMembership> member = call.world.MembershipOf(answered.applicant);
        if ((member && member->squadId == officer.squadId) || WasAnswered(call, officer.squadId, answered.applicant)) {
            throw Refusal("another officer has answered the application", ServerConstants::STATUS_CODE_GUILD_OVERTAKEN);
        }
        throw Refusal("the player has not applied to this squad");
    }
    std::erase(applications.get_ref<Document::array_t&>(), Document(answered.applicant));
    answered.squad.extra[APPLICATIONS] = std::move(applications);
    RemoveApplicationMessages(call, officer.squadId, answered.applicant);
    return answered;
}

}  // namespace

void AcceptApplication(ActionCall& call) {
    // Before the application is taken, so that a refusal leaves it standing.
    CheckFreeToLeave(call, TextIn(call.args, "memberId"));
    auto [squad, applicant] = TakeApplication(call);
    CheckCanJoin(call, squad, applicant, Applicant::MayBeElsewhere);
    call.world.SaveSquad(squad);
    LeaveForAnother(call, applicant);
    Enter(call, squad, applicant, SquadRank::Member);
    // One message for the whole squad. The applicant was nobody's member until now, so he also hears of it in his
    // own answers, and his feed, which shows the same message, shows it once; he is its owner.
    const int64_t id = squads::Post(call.world, squad.id, "joinRequestAccepted", applicant, call.serverTime,
                                    {{"acceptor", call.playerId}});
    PushMessage(call, applicant, squad, id, true);
    news_actions::PostEventMessageTo(
        call, applicant,
        news_actions::SquadChangeMessage(call.serverTime, squads::NameOf(call.world, call.playerId), squad.name));
    call.result = squads::MemberDocument(call.world, *call.world.MembershipOf(applicant));
}

// The whole squad hears of it, so that no other officer's game goes on offering the application; the applicant
// hears of it in his own answers, in the form without an owner, by which his game knows the refusal for his own.
void RejectApplication(ActionCall& call) {
    const auto [squad, applicant] = TakeApplication(call);
    call.world.SaveSquad(squad);
    const int64_t id = squads::Post(call.world, squad.id, "joinRequestRejected", applicant, call.serverTime,
                                    {{"rejector", call.playerId}});
    PushMessage(call, applicant, squad, id, false);
}

void Invite(ActionCall& call) {
    const SquadMembership member = call.world.RequireRank(call.playerId, SquadRank::Officer);
    const SquadRecord squad = call.world.ExistingSquad(member.squadId);
    const std::string recipient = TextIn(call.args, "recipientPlayerId");
    if (!call.world.HasPlayer(recipient)) {
        throw Refusal("there is no such player");
    }
    if (call.world.MembershipOf(recipient)) {
        throw Refusal("the player is in a squad already", ServerConstants::STATUS_CODE_ALREADY_IN_A_GUILD);
    }
    if (squads::FactionOf(call.world.Player(recipient)) != squad.faction) {
        throw Refusal("the player is of the other faction", ServerConstants::STATUS_CODE_GUILD_WRONG_FACTION);
    }
    Document player = call.world.Player(recipient);
    Document& invites = player[SERVER_NOTES][server_notes::SQUAD_INVITES];
    const Document invite = {
        {"guildId", squad.id}, {"senderId", call.playerId}, {"senderName", OptionalTextIn(call.player, "name")}};
    // One invitation a squad: the player has heard of it already, from this officer by any name or from another.
    if (invites.is_array() && std::ranges::any_of(invites, [&](const Document& each) {
            return each.value("guildId", std::string()) == squad.id;
        })) {
        return;
    }
    invites.push_back(invite);
    call.world.SavePlayer(recipient, player);
    // Pushed in the form that names the sender, by which the client knows it for the invitation that it also
    // fetches. It stays out of the squad's feed, which the player reads once he has joined.
    squads::PushTo(call.world, recipient,
                   {{"serverTime", call.serverTime},
                    {"event", "invite"},
                    {"guildId", squad.id},
                    {"guildName", Text::UrlEscape(squad.name)},
                    {"senderId", call.playerId},
                    {"senderName", invite["senderName"]}});
}

void AcceptInvite(ActionCall& call) {
    const std::string squadId = TextIn(call.args, "guildId");
    Document& invites = call.player[SERVER_NOTES][server_notes::SQUAD_INVITES];
    const auto invite =
        std::ranges::find_if(invites, [&](const Document& each) { return each.value("guildId", "") == squadId; });
    if (invite == invites.end()) {
        throw Refusal("the player has no invitation to that squad");
    }
    const SquadRecord squad = call.world.ExistingSquad(squadId);
    CheckCanJoin(call, squad, call.playerId, Applicant::MayBeElsewhere);
    CheckFreeToLeave(call, call.playerId);
    // The squad's feed names the inviter too, as he is called now.
    const std::string inviterId = invite->value("senderId", std::string());
    const std::string inviterName =
        call.world.HasPlayer(inviterId) ? squads::NameOf(call.world, inviterId) : invite->value("senderName", "");
    invites.erase(invite);
    LeaveForAnother(call, call.playerId);
    Enter(call, squad, call.playerId, SquadRank::Member);
    SayToSquad(call, squad.id, "inviteAccepted", call.playerId, {{"senderName", inviterName}});
    // As a join is answered: the game takes its entry from the squad as it is now.
    call.result = RankedSquad(call, call.world.ExistingSquad(squad.id));
}

void RejectInvite(ActionCall& call) {
    const std::string squadId = TextIn(call.args, "guildId");
    Document& invites = call.player[SERVER_NOTES][server_notes::SQUAD_INVITES];
    const auto invite =
        std::ranges::find_if(invites, [&](const Document& each) { return each.value("guildId", "") == squadId; });
    if (invite == invites.end()) {
        throw Refusal("the player has no invitation to that squad");
    }
    const std::string senderId = invite->value("senderId", std::string());
    invites.erase(invite);
    squads::PushTo(call.world, senderId,
                   {{"event", "inviteRejected"},
                    {"serverTime", call.serverTime},
                    {"guildId", squadId},
                    {"recipientId", call.playerId}});
}

// An invitation is the player's until he takes it up or turns it down, enters its squad by another road, or its squad
// is no more: every member has left it, and it has nothing to take him into.
void GetInvites(ActionCall& call) {
    if (!MemberOf(call.player[SERVER_NOTES], server_notes::SQUAD_INVITES).is_array()) {
        call.result = Document::array();
        return;
    }
    // A record of an earlier server may hold many of one squad, from an officer who renamed himself between them.
    Document& invites = call.player[SERVER_NOTES][server_notes::SQUAD_INVITES];
    std::set<std::string> listed;
    std::erase_if(invites.get_ref<Document::array_t&>(), [&](const Document& invite) {
        const std::string squadId = invite.value("guildId", std::string());
        return !call.world.Squad(squadId) || !listed.insert(squadId).second;
    });
    call.result = invites;
}

void GetInvitesSent(ActionCall& call) {
    const Document& friendIds = MemberOf(call.args, "friendIds");
    if (!friendIds.is_array() || friendIds.size() > LONGEST_LIST) {
        throw Refusal("friendIds is not a short list");
    }
    Document pending = Document::array();
    for (const Document& id : friendIds) {
        if (!id.is_string() || !call.world.HasPlayer(id.get<std::string>())) {
            continue;
        }
        const Document& invites =
            MemberOf(MemberOf(call.world.Player(id.get<std::string>()), SERVER_NOTES), server_notes::SQUAD_INVITES);
        if (invites.is_array() && std::ranges::any_of(invites, [&](const Document& each) {
                return each.value("senderId", "") == call.playerId;
            })) {
            pending.push_back(id);
        }
    }
    call.result = std::move(pending);
}

namespace {

// The mate whom an officer's action names. The game offers such an action only for a member that it shows, so one
// whose leave or putting out the squad's feed tells has gone since the officer's game last heard.
SquadMembership MateNamed(ActionCall& call, const SquadMembership& actor) {
    const std::string targetId = TextIn(call.args, "memberId");
    std::optional<SquadMembership> target = call.world.MembershipOf(targetId);
    if (target && target->squadId == actor.squadId) {
        return std::move(*target);
    }
    if (squads::FeedTellsGoneMate(call.world, actor.squadId, call.playerId, targetId)) {
        throw Refusal("the member has left the squad meanwhile", ServerConstants::STATUS_CODE_GUILD_OVERTAKEN);
    }
    throw Refusal("the players are not in the same squad", ServerConstants::STATUS_CODE_NOT_IN_SAME_GUILD);
}

void ChangeRank(ActionCall& call, SquadRank from, SquadRank to, SquadRank actorNeeds, const char* type,
                const char* rankName) {
    const SquadMembership actor = call.world.RequireRank(call.playerId, actorNeeds);
    SquadMembership target = MateNamed(call, actor);
    if (target.playerId == actor.playerId) {
        throw Refusal("a member cannot change his own rank");
    }
    // The game offers the change only for a member of the rank that it starts from, so a member of any other rank
    // was changed by others since the player's game last heard: another officer made the same change first, or a
    // promotion and then the owner's leave made him the owner.
    if (target.rank == to) {
        throw Refusal("the member has that rank already", ServerConstants::STATUS_CODE_GUILD_OVERTAKEN);
    }
    if (target.rank != from) {
        throw Refusal("the member's rank has changed meanwhile", ServerConstants::STATUS_CODE_GUILD_OVERTAKEN);
    }
    target.rank = to;
    call.world.SaveMember(target);
    SayToSquad(call, actor.squadId, type, target.playerId, {{"toRank", rankName}});
}

}  // namespace

void Promote(ActionCall& call) {
    ChangeRank(call, SquadRank::Member, SquadRank::Officer, SquadRank::Officer, "promotion", "officer");
}

void Demote(ActionCall& call) {
    ChangeRank(call, SquadRank::Officer, SquadRank::Member, SquadRank::Owner, "demotion", "member");
}

void Eject(ActionCall& call) {
    const SquadMembership actor = call.world.RequireRank(call.playerId, SquadRank::Officer);
    const SquadMembership target = MateNamed(call, actor);
    // The game offers to put out only a member of a lower rank than the player's: one who is as high now has been
    // promoted since.
    if (target.rank >= actor.rank) {
        throw Refusal("the member's rank is as high as the player's", ServerConstants::STATUS_CODE_GUILD_OVERTAKEN);
    }
    CheckFreeToLeave(call, target.playerId);
    const SquadRecord squad = call.world.ExistingSquad(actor.squadId);
    Leave(call, target.playerId);
    SayToSquad(call, squad.id, "ejected", target.playerId);
    TellPlayer(call, target.playerId, squad, "ejected");
}

void RequestTroops(ActionCall& call) {
    const SquadMembership member = call.world.RequireMembership(call.playerId);
    const std::string text = TypedText(call.args, "message");
    const int64_t capacity = SquadStorageOfPlayer(call, call.player);
    const int64_t room =
        RoomForTroopRequest(call, capacity, DonatedTroopsOf(call.player), "the squad building is full");
    HoldTroopRequestWait(call, "lastTroopRequestTime");
    SayToSquad(call, member.squadId, "troopRequest", call.playerId,
               {{"totalCapacity", capacity},
                {"amount", room},
                {"troopDonationLimit", Constant(call, "max_per_user_troop_donation", 4)}},
               text);
}

void DonateTroops(ActionCall& call) {
    const std::string recipientId = TextIn(call.args, "recipientId");
    if (recipientId == call.playerId) {
        throw Refusal("a player cannot give troops to himself");
    }
    const SquadMembership member = call.world.RequireSameSquad(call.playerId, recipientId);
    const int64_t requestId = ParseInt64(TextIn(call.args, "requestId")).value_or(0);
    const std::optional<SquadMessage> request = call.world.Message(requestId);
    if (!request || request->squadId != member.squadId || request->type != "troopRequest" ||
        request->senderId != recipientId) {
        throw Refusal("there is no such troop request");
    }
    const Document& troops = MemberOf(call.args, "troopsDonated");
    if (!troops.is_object() || troops.empty() || troops.size() > LONGEST_LIST) {
        throw Refusal("troopsDonated is not a map of troops");
    }
    Document recipient = call.world.Player(recipientId);
    int64_t room = SquadStorageOfPlayer(call, recipient) - DonatedStorageOf(call, DonatedTroopsOf(recipient));
    // Everything is checked before anything is taken.
    Document donated = Document::object();
    int64_t total = 0;
    const Rules::Holdings giver = HoldingsOf(call);
    for (const auto& [uid, count] : troops.items()) {
        const UnitRule* unit = call.rules.units.TryGet(uid);
        if (!unit || unit->housing.storage != std::string_view(TROOP_HOUSING.storage) || !count.is_number_integer() ||
            count.get<int64_t>() <= 0) {
            throw Refusal("only troops can be given", ServerConstants::STATUS_CODE_CAN_ONLY_DONATE_TROOPS);
        }
        // As the donation screen lists the giver's troops.
        Require(Rules::CanGive(giver, *call.rules.content.Unit(uid)), "giving " + uid);
        const int64_t amount = count.get<int64_t>();
        const Document& owned =
            MemberOf(MemberOf(ModelOf(call.player)["inventory"]["subStorage"]["troop"]["storage"], uid), "amount");
        if (!owned.is_number_integer() || owned.get<int64_t>() < amount) {
            throw Refusal("the player does not have those troops",
                          ServerConstants::STATUS_CODE_CANNOT_DEDUCT_NEGATIVE_AMOUNT);
        }
        room -= unit->size * amount;
        total += amount;
        donated[uid] = amount;
    }
    if (room < 0) {
        throw Refusal("the squad building cannot take that many",
                      ServerConstants::STATUS_CODE_NOT_ENOUGH_GUILD_TROOP_CAPACITY);
    }
    TakeGiversShare(call, *request, total);
    for (const auto& [uid, amount] : donated.items()) {
        Document& entry = ModelOf(call.player)["inventory"]["subStorage"]["troop"]["storage"][uid];
        entry["amount"] = entry["amount"].get<int64_t>() - amount.get<int64_t>();
        Document& senders = ModelOf(recipient)[DONATED][uid];
        const int64_t before = senders.is_object() ? senders.value(call.playerId, int64_t{0}) : 0;
        senders[call.playerId] = before + amount.get<int64_t>();
    }
    mission_actions::CountReceivedTroops(call, recipientId, recipient, donated);
    call.world.SavePlayer(recipientId, recipient);

    SayToSquad(call, member.squadId, "troopDonation", call.playerId,
               {{"troopsDonated", donated},
                {"requestId", std::to_string(requestId)},
                {"recipientId", recipientId},
                {"amount", total}});
    call.result = AnswerDonation(call, recipientId, donated, total);
}

int64_t DonatedStorageOf(const ActionCall& call, const Document& given) {
    int64_t used = 0;
    for (const auto& [uid, senders] : given.items()) {
        const UnitRule* unit = call.rules.units.TryGet(uid);
        for (const auto& [sender, count] : senders.items()) {
            used += (unit ? unit->size : 1) * (count.is_number_integer() ? count.get<int64_t>() : 0);
        }
    }
    return used;
}

int64_t RoomForTroopRequest(const ActionCall& call, int64_t capacity, const Document& given, const char* fullReason) {
    const int64_t room = capacity - DonatedStorageOf(call, given);
    if (room <= 0) {
        throw Refusal(fullReason, ServerConstants::STATUS_CODE_GUILD_OVERTAKEN);
    }
    return room;
}

// By the client's clock, on which the game times the wait: from the command's time, as the game does once the answer
// has come, so that a request that the game sends for free finds the wait over here, unless the last one was still on
// its way.
void HoldTroopRequestWait(ActionCall& call, const char* lastTimeField) {
    constexpr int64_t MINUTE = 60;
    const int64_t wait =
        call.rules.Constant("squad_troop_request_throttle_minutes") * MINUTE - perk_actions::TroopRequestDiscount(call);
    const int64_t last = call.player.value(lastTimeField, int64_t{0});
    if (!FlagIn(call.args, "payToSkip") && last + wait > call.time) {
        throw Refusal(Concat("the wait after the last troop request runs until ", last + wait),
                      ServerConstants::STATUS_CODE_TOO_SOON_TO_REQUEST_TROOPS_AGAIN);
    }
    call.player[lastTimeField] = call.time;
}

namespace {

// What each giver has given to a request, kept on the request, which stays for as long as its row offers to give:
// the feed lets the gifts' own messages go after newer ones.
constexpr const char* GIVEN = "given";

int64_t GivenBefore(ActionCall& call, const SquadMessage& request) {
    if (const Document& given = MemberOf(request.body, GIVEN); given.is_object()) {
        return given.value(call.playerId, int64_t{0});
    }
    // A request of an older world, from before the gifts were kept on it: those that its feed still holds.
    int64_t alreadyGiven = 0;
    for (const SquadMessage& earlier : call.world.MessagesSince(request.squadId, call.playerId, request.id, 500)) {
        if (earlier.type == "troopDonation" && earlier.senderId == call.playerId &&
            MemberOf(MemberOf(earlier.body, "data"), "requestId") == std::to_string(request.id)) {
            alreadyGiven += MemberOf(MemberOf(earlier.body, "data"), "amount").get<int64_t>();
        }
    }
    return alreadyGiven;
}

}  // namespace

void TakeGiversShare(ActionCall& call, SquadMessage request, int64_t total) {
    const int64_t before = GivenBefore(call, request);
    if (before + total > Constant(call, "max_per_user_troop_donation", 4)) {
        throw Refusal("the player has given the most that one may to the request",
                      ServerConstants::STATUS_CODE_NOT_ENOUGH_GUILD_TROOP_CAPACITY);
    }
    Document& given = request.body[GIVEN];
    if (!given.is_object()) {
        given = Document::object();
    }
    given[call.playerId] = before + total;
    call.world.SaveMessage(request);
}

Document AnswerDonation(ActionCall& call, const std::string& recipientId, const Document& donated, int64_t total) {
    // The troops given leave room in the giver's army, where a queue may have waited for it, as the game lets its
    // queues go on at the donation.
    call.schedule.UnfreezeQueues();
    mission_actions::CountDonation(call, donated);
    // The squad's member list shows what each has given and received.
    for (const auto& [memberId, tally] :
         {std::pair{&call.playerId, "troopsDonated"}, {&recipientId, "troopsReceived"}}) {
        if (std::optional<SquadMembership> member = call.world.MembershipOf(*memberId)) {
            member->extra[tally] = member->extra.value(tally, int64_t{0}) + total;
            call.world.SaveMember(*member);
        }
    }
    Document& progress = ModelOf(call.player)["troopDonationProgress"];
    if (!progress.is_object()) {
        progress = Document::object();
    }
    const int64_t threshold = call.rules.Constant("squadperk_donation_reputation_award_threshold");
    const bool cooling = progress.value("repDonationCooldownEndTime", int64_t{0}) > call.serverTime;
    int64_t count = progress.value("donationCount", int64_t{0});
    if (!cooling && threshold > 0 && count >= threshold) {
        count = 0;
    }
    count += total;
    bool awarded = false;
    if (threshold > 0 && !cooling && count >= threshold) {
        awarded = true;
        // As much as the player has room for, as the game adds it.
        call.base.Store("reputation", call.rules.Constant("squadperk_donation_reputation_award"));
        progress["repDonationCooldownEndTime"] = call.serverTime + DONATION_TRACK_COOLDOWN_SECONDS;
    }
    progress["donationCount"] = count;
    progress["lastTrackedDonationTime"] = call.serverTime;
    return {{"troopsDonated", donated}, {"troopDonationProgress", progress}, {"reputationAwarded", awarded}};
}

// A shared battle tells the feed what its row shows and what its replay needs, from the sharer's side of a battle
// of his own log. An entry without versions was recorded for the content that this server gives its clients.
void ShareBattle(ActionCall& call) {
    const SquadMembership member = call.world.RequireMembership(call.playerId);
    const std::string battleId = TextIn(call.args, "battleId");
    const Document& log = call.base.model["battleLogs"];
    const auto entry =
        std::ranges::find_if(log, [&](const Document& battle) { return MemberOf(battle, "battleId") == battleId; });
    if (entry == log.end()) {
        throw Refusal("the player has no such battle");
    }
    // What the row shows is told as far as the entry has it.
    const auto count = [](const Document& object, const char* name) {
        return MemberOf(object, name).is_number_integer() ? MemberOf(object, name).get<int64_t>() : 0;
    };
    const bool attacked = MemberOf(MemberOf(*entry, "attacker"), "playerId") == call.playerId;
    const Document& own = MemberOf(*entry, attacked ? "attacker" : "defender");
    const Document& opponent = MemberOf(*entry, attacked ? "defender" : "attacker");
    const Document shared = {
        {"battleId", battleId},
        {"battleVersion", entry->value("battleVersion", BATTLE_VERSION)},
        {"cmsVersion", entry->value("cmsVersion", call.rules.contentVersion)},
        {"type", attacked ? "attack" : "defense"},
        {"battleScoreDelta", count(own, attacked ? "attackRatingDelta" : "defenseRatingDelta")},
        {"damagePercent", count(*entry, "baseDamagePercent")},
        {"stars", count(*entry, "stars")},
        {"opponentId", MemberOf(opponent, "playerId")},
        {"opponentName", MemberOf(opponent, "name")},
        {"opponentFaction", MemberOf(opponent, "faction")},
        {"faction", MemberOf(own, "faction")},
    };
    SayToSquad(call, member.squadId, "shareBattle", call.playerId, shared, TypedText(call.args, "message"));
}

void Get(ActionCall& call) {
    call.result = RankedSquad(call, SquadOfPlayer(call));
}

void GetPublic(ActionCall& call) {
    call.result = RankedSquad(call, call.world.ExistingSquad(TextIn(call.args, "guildId")));
}

void ListOpen(ActionCall& call) {
    const std::string faction = squads::FactionOf(call.player);
    const std::map<std::string, int64_t> ranks = SquadRanks(call);
    Document list = Document::array();
    for (const SquadRecord& squad : call.world.Squads()) {
        if (squad.faction == faction && list.size() < LONGEST_LIST) {
            list.push_back(ListedSquad(call, squad, ranks));
        }
    }
    call.result = std::move(list);
}

void SearchByName(ActionCall& call) {
    // The one text that the client sends as typed: a "+" in it is the name's own.
    const std::string term = Text::ToLower(SizedText(OptionalTextIn(call.args, "searchTerm"), "searchTerm", 64));
    const std::map<std::string, int64_t> ranks = SquadRanks(call);
    Document list = Document::array();
    for (const SquadRecord& squad : call.world.Squads()) {
        if (Text::ToLower(squad.name).find(term) != std::string::npos && list.size() < LONGEST_LIST) {
            list.push_back(ListedSquad(call, squad, ranks));
        }
    }
    call.result = std::move(list);
}

namespace {

// What the member's game has of the feed, which keeps his gifts until then, and until when it may ask again without
// starting again: while it runs, the feed keeps for it whatever it has still to bring. A game that waits in the
// background comes back as it was, and asks on from its place, unless it waited longer than the pause after which
// it starts again (the content's "paused_reload_time"), and it asked up to a poll's interval before its pause.
// The hold is written a poll's interval further on than that, and again only once it falls short of it, so that
// of a game's polls at their interval only about every other one writes its member, where each wrote him.
void NoteFeedPolledUpTo(ActionCall& call, SquadMembership member, int64_t messageId) {
    const int64_t interval = Constant(call, "pull_frequency_chat_closed", 30);
    const int64_t heldUntil = call.serverTime + ComesBackAsItWasSeconds(call.rules) + interval;
    const int64_t polledUpTo = member.extra.value(World::FEED_POLLED_UP_TO, int64_t{0});
    if (messageId <= polledUpTo && member.extra.value(World::FEED_HELD_UNTIL, int64_t{0}) >= heldUntil) {
        return;
    }
    member.extra[World::FEED_POLLED_UP_TO] = std::max(polledUpTo, messageId);
    member.extra[World::FEED_HELD_UNTIL] = heldUntil + interval;
    call.world.SaveMember(member);
}

}  // namespace

void GetNotifications(ActionCall& call) {
    const SquadMembership member = call.world.RequireMembership(call.playerId);
    // The game asks for what came after the last message that its polls have brought ("afterId"), in the order in
    // which the world posted them, and is given all of it, however much came meanwhile and whatever was pushed to
    // it: what it heard otherwise never moves its place in the feed. A game that holds none yet asks from a time,
    // as does a client that names no id: one no later than the member's join gives the squad's feed whole, the
    // messages from before the join too (the client asks from nothing when it joins and from the join after a
    // start, and both see the same rows), a later one what was posted from that second on.
    const int64_t afterId = call.args.contains("afterId") ? NumberIn(call.args, "afterId") : 0;
    const int64_t asked = NumberIn(call.args, "since");
    const int64_t since = afterId > 0 || asked <= member.joinDate ? 0 : asked;
    // A poll's place is what the game has: the answer that brought it may have been lost.
    NoteFeedPolledUpTo(call, member, afterId);
    Document notifications = Document::array();
    // A member who has just joined is given the whole feed: its few senders' documents are read once, not once for
    // each of their messages.
    squads::NamesRead names;
    for (const SquadMessage& message : call.world.MessagesSince(member.squadId, call.playerId, afterId, World::ALL)) {
        if (message.time >= since) {
            notifications.push_back(squads::NotificationOf(call.world, message, message.recipientId.empty(), &names));
        }
    }
    call.result = std::move(notifications);
}

void GetChatKey(ActionCall& call) {
    const SquadMembership member = call.world.RequireMembership(call.playerId);
    if (TextIn(call.args, "guildId") != member.squadId) {
        throw Refusal("the player is not in that squad", ServerConstants::STATUS_CODE_NOT_IN_GUILD);
    }
    call.result = {{"chatMessageEncryptionKey", call.world.ExistingSquad(member.squadId).chatKey}};
}

// What the login needs of the squad: the squad itself, the perks and the donation track.
void AddLoginFields(ActionCall& call) {
    RefreshGuildInfo(call, call.playerId);
    if (const std::optional<SquadMembership> member = call.world.MembershipOf(call.playerId)) {
        NoteFeedPolledUpTo(call, *member, call.world.NewestMessageId());
    }
    Document& model = ModelOf(call.player);
    if (!model.contains("perksInfo")) {
        model["perksInfo"] = {{"perks",
                               {{"activatedPerks", Document::array()},
                                {"cooldowns", Document::object()},
                                {"hasActivatedFirstPerk", false}}}};
    }
    if (!model.contains("troopDonationProgress")) {
        model["troopDonationProgress"] = {
            {"donationCount", 0}, {"lastTrackedDonationTime", 0}, {"repDonationCooldownEndTime", 0}};
    }
    if (!model.contains(DONATED)) {
        model[DONATED] = Document::object();
    }
}

int64_t SquadStorageOf(SavedBase& base) {
    int64_t capacity = 0;
    for (const Document& building : base.KnownBuildings()) {
        if (const BuildingRule& rule = base.RuleOf(building); rule.type == BuildingType::Squad) {
            capacity += rule.storage;
        }
    }
    return capacity;
}

std::span<const ActionRow> Rows() {
    static constexpr ActionRow ROWS[] = {
        {ServerAction::GUILD_CREATE, Create},
        {ServerAction::GUILD_EDIT, Edit},
        {ServerAction::GUILD_JOIN, Join},
        {ServerAction::GUILD_LEAVE, LeaveSquad},
        {ServerAction::GUILD_JOIN_REQUEST, Apply},
        {ServerAction::GUILD_JOIN_ACCEPT, AcceptApplication},
        {ServerAction::GUILD_JOIN_REJECT, RejectApplication},
        {ServerAction::GUILD_INVITE, Invite},
        {ServerAction::GUILD_INVITE_ACCEPT, AcceptInvite},
        {ServerAction::GUILD_INVITE_REJECT, RejectInvite},
        {ServerAction::GUILD_INVITE_GET, GetInvites},
        {ServerAction::GUILD_INVITE_SENT, GetInvitesSent},
        {ServerAction::GUILD_PROMOTE, Promote},
        {ServerAction::GUILD_DEMOTE, Demote},
        {ServerAction::GUILD_EJECT, Eject},
        {ServerAction::GUILD_TROOPS_REQUEST, RequestTroops},
        {ServerAction::GUILD_TROOPS_DONATE, DonateTroops},
        {ServerAction::GUILD_BATTLE_SHARE, ShareBattle},
        // The feed's news may ask for the squad again wherever the player is, a scouted war base among the places.
        {ServerAction::GUILD_GET, Get, ActionRow::SENT_ANYWHERE},
        {ServerAction::GUILD_GET_PUBLIC, GetPublic},
        {ServerAction::GUILD_LIST_OPEN, ListOpen},
        {ServerAction::GUILD_SEARCH_BY_NAME, SearchByName},
        // The feed's poll goes on while the player scouts a rival's war base, away from home for the attack ahead:
        // it reads only the squad, and hands over nothing, which the player's next command does.
        {ServerAction::GUILD_NOTIFICATIONS_GET, GetNotifications, ActionRow::NEVER_KEPT | ActionRow::AWAY_FROM_HOME},
        {ServerAction::GUILD_GET_CHAT_KEY, GetChatKey},
    };
    return ROWS;
}

}  // namespace kelvos::server::squad_actions
