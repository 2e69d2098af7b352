#include "server/World.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>

#include "server/Database.h"
#include "server/SaveFolder.h"

namespace kelvos::server {

namespace {

constexpr const char* DATABASE_FILE = "world.db";
// Apart from the lock that ./run holds on the folder for its client.
constexpr const char* LOCK_FILE = "server.lock";

// The schema, as the steps that brought it to where it is, oldest first: a new world takes them all, and a world of
// an older server the steps after its version, which is the number of steps that it has taken. A step, once a server
// has made worlds with it, stays as it is; a change of the schema is a step added at the end.
constexpr const char* SCHEMA_STEPS[] = {
    R"(
CREATE TABLE settings (name TEXT PRIMARY KEY, value TEXT NOT NULL);
CREATE TABLE players (
    id TEXT PRIMARY KEY, secret TEXT, document TEXT NOT NULL, isResident INTEGER NOT NULL DEFAULT 0);
CREATE TABLE replays (
    playerId TEXT NOT NULL, battleId TEXT NOT NULL, record TEXT NOT NULL, PRIMARY KEY (playerId, battleId));
CREATE TABLE results (
    kept INTEGER PRIMARY KEY AUTOINCREMENT, playerId TEXT NOT NULL, token TEXT NOT NULL, result TEXT NOT NULL);
CREATE UNIQUE INDEX resultsByToken ON results (playerId, token);
CREATE TABLE squads (
    id TEXT PRIMARY KEY, name TEXT NOT NULL, description TEXT NOT NULL, icon TEXT NOT NULL, faction TEXT NOT NULL,
    openEnrollment INTEGER NOT NULL, minScore INTEGER NOT NULL, created INTEGER NOT NULL, chatKey TEXT NOT NULL,
    extra TEXT NOT NULL);
CREATE TABLE members (
    playerId TEXT PRIMARY KEY, squadId TEXT NOT NULL REFERENCES squads (id) ON DELETE CASCADE,
    rank INTEGER NOT NULL, joinDate INTEGER NOT NULL, extra TEXT NOT NULL);
CREATE INDEX membersBySquad ON members (squadId);
CREATE TABLE messages (
    id INTEGER PRIMARY KEY AUTOINCREMENT, squadId TEXT NOT NULL REFERENCES squads (id) ON DELETE CASCADE,
    recipientId TEXT NOT NULL, type TEXT NOT NULL, senderId TEXT NOT NULL, time INTEGER NOT NULL, body TEXT NOT NULL);
CREATE INDEX messagesBySquad ON messages (squadId, id);
CREATE TABLE chat (id INTEGER PRIMARY KEY AUTOINCREMENT, channel TEXT NOT NULL, envelope TEXT NOT NULL,
    time INTEGER NOT NULL);
CREATE INDEX chatByChannel ON chat (channel, id);
)",
    // The length of each kept result, by which they are bounded.
    R"(
ALTER TABLE results ADD COLUMN bytes INTEGER NOT NULL DEFAULT 0;
UPDATE results SET bytes = length(CAST(result AS BLOB));
CREATE INDEX resultsByPlayer ON results (playerId, kept, bytes);
)",
};

// A server refuses a database that is newer than it knows.
constexpr int64_t SCHEMA_VERSION = std::size(SCHEMA_STEPS);

// Per player: the client sends again one batch at a time, and what went past it meanwhile is at most as much. So
// two batches' results are kept, by their count and by the length of their answers, which are as long as a batch's
// answer may be at most (and one command's beyond). They are let go only once a third batch's worth has come, so
// that the walk through them that finds what to let go comes once for a batch's worth of results, not with every
// batch.
constexpr int64_t KEPT_RESULTS = 2 * static_cast<int64_t>(World::MOST_BATCH_COMMANDS);
constexpr int64_t KEPT_RESULT_BYTES = 2 * static_cast<int64_t>(World::LONGEST_BATCH_ANSWER);
constexpr int64_t MOST_KEPT_RESULTS = KEPT_RESULTS + static_cast<int64_t>(World::MOST_BATCH_COMMANDS);
constexpr int64_t MOST_KEPT_RESULT_BYTES = KEPT_RESULT_BYTES + static_cast<int64_t>(World::LONGEST_BATCH_ANSWER);

constexpr size_t SQUAD_ID_BYTES = 16;
constexpr size_t CHAT_KEY_BYTES = 32;

using Value = Database::Value;

Document ParseStored(const Value& value) {
    Document document = Document::parse(Database::Text(value), nullptr, false);
    return document.is_discarded() ? Document() : document;
}

// A database holds secrets, so it is made for its owner alone; SQLite gives its journals the same rights.
void MakeOwnerOnlyFile(const std::string& path) {
    const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (file < 0) {
        throw std::runtime_error("cannot make " + path);
    }
    close(file);
}

std::optional<std::string> SecretIn(Database& database, const std::string& playerId) {
    const std::optional<Value> secret =
        database.QueryOne("SELECT secret FROM players WHERE id = ? AND isResident = 0", {playerId});
    if (!secret || !std::holds_alternative<std::string>(*secret)) {
        return std::nullopt;
    }
    return Database::Text(*secret);
}

int64_t VersionOf(Database& database) {
    return Database::Int(database.QueryOne("PRAGMA user_version").value_or(Value(int64_t{0})));
}

// Makes `kept` equal to `saved` without replacing it: the members and items that both have stay where they are,
// and with them whatever a caller holds of them, such as a handler's base model. Items added to a list may move
// the others, as any change of a list may.
void WriteInPlace(Document& kept, const Document& saved) {
    if (&kept == &saved) {
        return;
    }
    if (kept.is_object() && saved.is_object()) {
        for (auto member = kept.begin(); member != kept.end();) {
            member = saved.contains(member.key()) ? std::next(member) : kept.erase(member);
        }
        for (const auto& [name, value] : saved.items()) {
            WriteInPlace(kept[name], value);
        }
    } else if (kept.is_array() && saved.is_array()) {
        auto& items = kept.get_ref<Document::array_t&>();
        if (items.size() > saved.size()) {
            items.erase(items.begin() + static_cast<ptrdiff_t>(saved.size()), items.end());
        }
        for (size_t place = 0; place < saved.size(); ++place) {
            if (place < items.size()) {
                WriteInPlace(items[place], saved[place]);
            } else {
                items.push_back(saved[place]);
            }
        }
    } else {
        kept = saved;
    }
}

SquadRecord ReadSquad(const Database::Row& row) {
    return {
        .id = Database::Text(row[0]),
        .name = Database::Text(row[1]),
        .description = Database::Text(row[2]),
        .icon = Database::Text(row[3]),
        .faction = Database::Text(row[4]),
        .openEnrollment = Database::Int(row[5]) != 0,
        .minScore = Database::Int(row[6]),
        .created = Database::Int(row[7]),
        .chatKey = Database::Text(row[8]),
        .extra = ParseStored(row[9]),
    };
}

constexpr const char* SQUAD_COLUMNS =
    "id, name, description, icon, faction, openEnrollment, minScore, created, chatKey, extra";

SquadMembership ReadMember(const Database::Row& row) {
    return {
        .squadId = Database::Text(row[0]),
        .playerId = Database::Text(row[1]),
        .rank = static_cast<SquadRank>(Database::Int(row[2])),
        .joinDate = Database::Int(row[3]),
        .extra = ParseStored(row[4]),
    };
}

SquadMessage ReadMessage(const Database::Row& row) {
    return {
        .id = Database::Int(row[0]),
        .squadId = Database::Text(row[1]),
        .recipientId = Database::Text(row[2]),
        .type = Database::Text(row[3]),
        .senderId = Database::Text(row[4]),
        .time = Database::Int(row[5]),
        .body = ParseStored(row[6]),
    };
}

}  // namespace

std::span<const char* const> World::SchemaSteps() {
    return SCHEMA_STEPS;
}

// Two servers on one world would each keep the per-address bounds of their own, and the players of the one that waits
// for the database would be answered with errors. So the second one stops at its start, and says why.
World::FolderLock::FolderLock(const std::string& dataFolder) {
    SaveFolder::MakeDataFolder(dataFolder);
    const std::string path = dataFolder + "/" + LOCK_FILE;
    descriptor = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (descriptor < 0) {
        throw std::runtime_error(fmt::format("cannot open {}: {}", path, std::strerror(errno)));
    }
    // A lock of the open file, not of the process, so that a second world in the same process is refused too.
    if (flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        close(descriptor);
        throw std::runtime_error(
            error == EWOULDBLOCK
                ? fmt::format("another server is serving the world in {} already; stop it first, or give this one a "
                              "data folder of its own",
                              dataFolder)
                : fmt::format("cannot lock {}: {}", path, std::strerror(error)));
    }
}

World::FolderLock::~FolderLock() {
    close(descriptor);
}

World::World(const std::string& dataFolder) : folderLock(dataFolder) {
    const std::string path = dataFolder + "/" + DATABASE_FILE;
    const bool isNew = !std::filesystem::exists(path);
    if (isNew) {
        MakeOwnerOnlyFile(path);
    } else {
        // Looked at without writing, so that a newer server's world stays as it was.
        Database existing(path, true);
        if (const int64_t version = VersionOf(existing); version > SCHEMA_VERSION) {
            throw std::runtime_error(fmt::format(
                "{} was made by a newer server (its version is {}, this server knows {} at most); it is left as it is",
                path, version, SCHEMA_VERSION));
        }
    }

    database = std::make_unique<Database>(path);
    // A process that is killed loses nothing committed in WAL mode with NORMAL; only a power cut might.
    database->Execute("PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL; PRAGMA foreign_keys = ON;");
    if (const int64_t version = VersionOf(*database); version < SCHEMA_VERSION) {
        // The steps that the world lacks, and for a new one the players of an older data folder, come in one
        // transaction, or not at all.
        Begin();
        for (int64_t step = version; step < SCHEMA_VERSION; ++step) {
            database->Execute(SCHEMA_STEPS[step]);
        }
        database->Execute(fmt::format("PRAGMA user_version = {}", SCHEMA_VERSION));
        if (version == 0) {
            TakeOver(SaveFolder(dataFolder));
        }
        Commit();
    }
    committed = std::make_unique<Database>(path, true);
}

World::~World() = default;

void World::TakeOver(const SaveFolder& folder) {
    for (const std::string& playerId : folder.PlayerIds()) {
        const std::optional<std::string> secret = folder.SecretOf(playerId);
        Document player = folder.LoadPlayer(playerId);
        if (!secret || !player.is_object()) {
            continue;
        }
        Document& notes = player[SERVER_NOTES];
        Document results = Document::object();
        for (const Document& batch : MemberOf(notes, server_notes::RECENT_BATCHES)) {
            for (const auto& [token, result] : batch.items()) {
                results[token] = result;
            }
        }
        KeepResults(playerId, results);
        if (notes.is_object()) {
            notes.erase(server_notes::RECENT_BATCHES);
        }
        AddPlayer(playerId, *secret, player);
        for (const auto& [battleId, replay] : folder.Replays(playerId)) {
            SaveReplay(playerId, battleId, replay);
        }
    }
}

bool World::HasPlayer(const std::string& playerId) {
    return playerId == sessionPlayerId ||
           database->QueryOne("SELECT 1 FROM players WHERE id = ?", {playerId}).has_value();
}

Document World::Player(const std::string& playerId) {
    if (sessionPlayer && playerId == sessionPlayerId) {
        return *sessionPlayer;
    }
    const std::optional<Value> document = database->QueryOne("SELECT document FROM players WHERE id = ?", {playerId});
    if (!document) {
        throw Refusal("there is no such player");
    }
    CountRead();
    return ParseStored(*document);
}

void World::SavePlayer(const std::string& playerId, const Document& player) {
    if (sessionPlayer && playerId == sessionPlayerId) {
        // The handler goes on with its document after this call, through references into it, and the batch
        // writes it at its end.
        WriteInPlace(*sessionPlayer, player);
        return;
    }
    WritePlayer(playerId, player);
}

void World::WritePlayer(const std::string& playerId, const Document& player) {
    database->Query("UPDATE players SET document = ? WHERE id = ?", {player.dump(), playerId});
    if (database->ChangeCount() == 0) {
        throw Refusal("there is no such player");
    }
    std::set<std::string> logged;
    for (const Document& entry : MemberOf(MemberOf(player, "playerModel"), "battleLogs")) {
        logged.insert(OptionalTextIn(entry, "battleId"));
    }
    KeepReplays(playerId, logged);
}

void World::AddPlayer(const std::string& playerId, const std::string& secret, const Document& player, bool isResident) {
    database->Query("INSERT INTO players (id, secret, document, isResident) VALUES (?, ?, ?, ?)",
                    {playerId, isResident ? Value(nullptr) : Value(secret), player.dump(), int64_t{isResident}});
}

bool World::IsResident(const std::string& playerId) {
    return Database::Int(database->QueryOne("SELECT isResident FROM players WHERE id = ?", {playerId})
                             .value_or(Value(nullptr))) != 0;
}

void World::LimitReads(std::optional<size_t> most) {
    readsLeft = most;
}

void World::CountRead() {
    if (!readsLeft) {
        return;
    }
    if (*readsLeft == 0) {
        throw Refusal("the batch has read all of the world that one batch may");
    }
    --*readsLeft;
}

size_t World::RecordCount() {
    const std::optional<Value> count =
        database->QueryOne("SELECT (SELECT COUNT(*) FROM players) + (SELECT COUNT(*) FROM squads)");
    return count ? static_cast<size_t>(Database::Int(*count)) : 0;
}

void World::RequireReadsFor(int64_t records) {
    if (readsLeft && static_cast<int64_t>(*readsLeft) < records) {
        throw Refusal("the batch has read all of the world that one batch may");
    }
}

std::vector<std::string> World::PlayerIds() {
    if (readsLeft) {
        // Reading the batch's own player costs nothing.
        const int64_t players =
            Database::Int(database->QueryOne("SELECT COUNT(*) FROM players").value_or(Value(nullptr)));
        RequireReadsFor(sessionPlayer ? players - 1 : players);
    }
    std::vector<std::string> ids;
    for (const Database::Row& row : database->Query("SELECT id FROM players ORDER BY isResident DESC, rowid")) {
        ids.push_back(Database::Text(row[0]));
    }
    return ids;
}

std::vector<std::string> World::ResidentIds() {
    std::vector<std::string> ids;
    for (const Database::Row& row : database->Query("SELECT id FROM players WHERE isResident = 1 ORDER BY rowid")) {
        ids.push_back(Database::Text(row[0]));
    }
    return ids;
}

void World::NoteResidentRefusal(std::string line) {
    constexpr size_t KEPT = 100;
    residentRefusals.push_back(std::move(line));
    ++residentRefusalsNoted;
    if (residentRefusals.size() > KEPT) {
        residentRefusals.pop_front();
    }
}

std::vector<std::pair<int64_t, std::string>> World::ResidentRefusalsAfter(int64_t number) const {
    std::vector<std::pair<int64_t, std::string>> after;
    int64_t current = residentRefusalsNoted - static_cast<int64_t>(residentRefusals.size());
    for (const std::string& line : residentRefusals) {
        if (++current > number) {
            after.emplace_back(current, line);
        }
    }
    return after;
}

std::optional<std::string> World::SecretOf(const std::string& playerId) {
    return SecretIn(*database, playerId);
}

std::optional<std::string> World::CommittedSecretOf(const std::string& playerId) {
    const std::scoped_lock lock(committedMutex);
    return SecretIn(*committed, playerId);
}

void World::SaveReplay(const std::string& playerId, const std::string& battleId, const Document& replay) {
    database->Query("INSERT OR REPLACE INTO replays (playerId, battleId, record) VALUES (?, ?, ?)",
                    {playerId, battleId, replay.dump()});
}

Document World::Replay(const std::string& playerId, const std::string& battleId) {
    const std::optional<Value> record =
        database->QueryOne("SELECT record FROM replays WHERE playerId = ? AND battleId = ?", {playerId, battleId});
    return record ? ParseStored(*record) : Document();
}

std::vector<std::string> World::ReplayIds(const std::string& playerId) {
    std::vector<std::string> ids;
    for (const Database::Row& row : database->Query("SELECT battleId FROM replays WHERE playerId = ?", {playerId})) {
        ids.push_back(Database::Text(row[0]));
    }
    return ids;
}

void World::KeepReplays(const std::string& playerId, const std::set<std::string>& battleIds) {
    const auto isSharedByHim = [&](const std::string& battleId) {
        return std::ranges::any_of(SharesOf(battleId),
                                   [&](const SquadMessage& share) { return share.senderId == playerId; });
    };
    for (const std::string& battleId : ReplayIds(playerId)) {
        if (!battleIds.contains(battleId) && !isSharedByHim(battleId)) {
            database->Query("DELETE FROM replays WHERE playerId = ? AND battleId = ?", {playerId, battleId});
        }
    }
}

std::optional<SquadRecord> World::Squad(const std::string& squadId) {
    const std::vector<Database::Row> rows =
        database->Query(Concat("SELECT ", SQUAD_COLUMNS, " FROM squads WHERE id = ?"), {squadId});
    if (rows.empty()) {
        return std::nullopt;
    }
    CountRead();
    return ReadSquad(rows.front());
}

SquadRecord World::ExistingSquad(const std::string& squadId) {
    std::optional<SquadRecord> squad = Squad(squadId);
    if (!squad) {
        throw Refusal("there is no such squad", ServerConstants::STATUS_CODE_GUILD_NOT_FOUND);
    }
    return std::move(*squad);
}

std::vector<SquadRecord> World::Squads() {
    if (readsLeft) {
        RequireReadsFor(Database::Int(database->QueryOne("SELECT COUNT(*) FROM squads").value_or(Value(nullptr))));
    }
    std::vector<SquadRecord> squads;
    for (const Database::Row& row : database->Query(Concat("SELECT ", SQUAD_COLUMNS, " FROM squads ORDER BY rowid"))) {
        CountRead();
        squads.push_back(ReadSquad(row));
    }
    return squads;
}

std::string World::AddSquad(SquadRecord squad) {
    if (squad.id.empty()) {
        squad.id = Text::ToHex(Crypto::RandomBytes(SQUAD_ID_BYTES));
    }
    if (squad.chatKey.empty()) {
        squad.chatKey = Text::ToBase64(Crypto::RandomBytes(CHAT_KEY_BYTES));
    }
    database->Query(Concat("INSERT INTO squads (", SQUAD_COLUMNS, ") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    {squad.id, squad.name, squad.description, squad.icon, squad.faction, int64_t{squad.openEnrollment},
                     squad.minScore, squad.created, squad.chatKey, squad.extra.dump()});
    return squad.id;
}

void World::SaveSquad(const SquadRecord& squad) {
    database->Query(
        "UPDATE squads SET name = ?, description = ?, icon = ?, faction = ?, openEnrollment = ?, minScore = ?, "
        "chatKey = ?, extra = ? WHERE id = ?",
        {squad.name, squad.description, squad.icon, squad.faction, int64_t{squad.openEnrollment}, squad.minScore,
         squad.chatKey, squad.extra.dump(), squad.id});
    if (database->ChangeCount() == 0) {
        throw Refusal("there is no such squad", ServerConstants::STATUS_CODE_GUILD_NOT_FOUND);
    }
}

void World::RemoveSquad(const std::string& squadId) {
    database->Query("DELETE FROM chat WHERE channel = ?", {squadId});
    database->Query("DELETE FROM squads WHERE id = ?", {squadId});
}

std::optional<SquadMembership> World::MembershipOf(const std::string& playerId) {
    const std::vector<Database::Row> rows =
        database->Query("SELECT squadId, playerId, rank, joinDate, extra FROM members WHERE playerId = ?", {playerId});
    return rows.empty() ? std::nullopt : std::optional(ReadMember(rows.front()));
}

std::vector<SquadMembership> World::MembersOf(const std::string& squadId) {
    std::vector<SquadMembership> members;
    for (const Database::Row& row : database->Query(
             "SELECT squadId, playerId, rank, joinDate, extra FROM members WHERE squadId = ? ORDER BY rowid",
             {squadId})) {
        members.push_back(ReadMember(row));
    }
    return members;
}

void World::AddMember(const std::string& squadId, const std::string& playerId, SquadRank rank, int64_t time) {
    if (!HasPlayer(playerId)) {
        throw Refusal("there is no such player");
    }
    ExistingSquad(squadId);
    if (MembershipOf(playerId)) {
        throw Refusal("the player is in a squad already", ServerConstants::STATUS_CODE_ALREADY_IN_A_GUILD);
    }
    database->Query("INSERT INTO members (squadId, playerId, rank, joinDate, extra) VALUES (?, ?, ?, ?, '{}')",
                    {squadId, playerId, static_cast<int64_t>(rank), time});
}

void World::SaveMember(const SquadMembership& member) {
    database->Query(
        "UPDATE members SET rank = ?, joinDate = ?, extra = ? WHERE playerId = ? AND squadId = ?",
        {static_cast<int64_t>(member.rank), member.joinDate, member.extra.dump(), member.playerId, member.squadId});
    if (database->ChangeCount() == 0) {
        throw Refusal("the player is not in that squad", ServerConstants::STATUS_CODE_NOT_IN_GUILD);
    }
}

void World::RemoveMember(const std::string& playerId) {
    database->Query("DELETE FROM members WHERE playerId = ?", {playerId});
}

SquadMembership World::RequireMembership(const std::string& playerId) {
    std::optional<SquadMembership> member = MembershipOf(playerId);
    if (!member) {
        throw Refusal("the player is in no squad", ServerConstants::STATUS_CODE_NOT_IN_GUILD);
    }
    return std::move(*member);
}

SquadMembership World::RequireRank(const std::string& playerId, SquadRank atLeast) {
    SquadMembership member = RequireMembership(playerId);
    if (static_cast<int32_t>(member.rank) < static_cast<int32_t>(atLeast)) {
        throw Refusal("the player's rank in the squad is too low", ServerConstants::STATUS_CODE_NOT_ENOUGH_GUILD_RANK);
    }
    return member;
}

SquadMembership World::RequireSameSquad(const std::string& playerId, const std::string& otherPlayerId) {
    SquadMembership member = RequireMembership(playerId);
    const std::optional<SquadMembership> other = MembershipOf(otherPlayerId);
    if (!other || other->squadId != member.squadId) {
        throw Refusal("the players are not in the same squad", ServerConstants::STATUS_CODE_NOT_IN_SAME_GUILD);
    }
    return member;
}

int64_t World::PostMessage(SquadMessage message) {
    database->Query(
        "INSERT INTO messages (squadId, recipientId, type, senderId, time, body) VALUES (?, ?, ?, ?, ?, ?)",
        {message.squadId, message.recipientId, message.type, message.senderId, message.time, message.body.dump()});
    const int64_t id = database->LastInsertId();
    TrimFeed(message.squadId, message.time);
    return id;
}

namespace {

// The kinds of message that always add a row of their own to a feed, by which a shared battle is pushed out.
bool AddsARow(const std::string& type) {
    static const std::set<std::string> KINDS = {"join",
                                                "leave",
                                                "ejected",
                                                "joinRequest",
                                                "joinRequestAccepted",
                                                "joinRequestRejected",
                                                "inviteAccepted",
                                                "shareBattle",
                                                "warMatchMakingBegin",
                                                "warEnded",
                                                "squadLevelUp",
                                                "perkUnlocked",
                                                "perkUpgraded"};
    return KINDS.contains(type);
}

}  // namespace

// Nobody sees a message that has FEED_LENGTH newer ones that its viewers see too: those of the whole squad, and for
// one meant for a player, those meant for him. But a member's last troop request of each kind, the squad's or a
// war's, stays, with the one it replaced: his mates' games keep the last one they have heard of on show with its
// button to give, however far the feed has moved on, and hear of a newer one only at their next poll. A member who
// leaves takes his requests with him.
// And a shared battle, whose Replay fetches its record by this message, stays until FEED_LENGTH newer ones of the
// kinds that always add a row of their own to a feed: a feed keeps that many rows, and a gift of troops, an
// investment in a perk, a request that takes an earlier one's place or most news of a war adds none, or not always,
// so that a feed may show a share long after FEED_LENGTH messages. A player's coming and going counts once of each
// kind there, however often he comes and goes: one who joins and leaves an open squad again and again pushes no
// mate's share out. And an application stays for as long as it stands: an officer may still answer it, and the
// applicant, whose application the squad has heard of already, cannot post it again.
// And a gift of troops stays until its recipient's game has it, at a poll after the one that brought it or at a login
// (FEED_POLLED_UP_TO): his squad building holds the troops from the gift on, and his running game learns of them only
// from the feed, however many messages came in between. And every message stays until each running game that may see
// it has it (FEED_HELD_UNTIL): a member's game that polls learns of the squad only from the feed, and a burst of more
// than FEED_LENGTH between two of its polls, or while it waits in the background, would otherwise take news from it
// for good, such as a tier that a mate unlocked or another officer's answer to an application that it still offers to
// answer. A game that starts again learns what it told at its login.
// But of what the games' places and gifts hold, the feed keeps FEED_MOST_KEPT messages at most: a game that holds its
// place and never moves on, as a hostile one may, would otherwise keep every message for good, and make each post and
// each of its polls cost the whole of them.
//
// One walk through the squad's messages, newest first, counts what is newer than each as it goes, so that a post
// costs as much as the feed is long, and no more.
void World::TrimFeed(const std::string& squadId, int64_t now) {
    struct Holder {
        int64_t polledUpTo = 0;
        bool isHolding = false;
        bool hasPolled = false;
    };
    std::map<std::string, Holder> members;
    for (const Database::Row& row : database->Query(
             "SELECT playerId, json_extract(extra, '$.' || ?2), json_extract(extra, '$.' || ?3) FROM members WHERE "
             "squadId = ?1",
             {squadId, std::string(FEED_POLLED_UP_TO), std::string(FEED_HELD_UNTIL)})) {
        const bool hasPolled = std::holds_alternative<int64_t>(row[1]);
        const int64_t heldUntil = std::holds_alternative<int64_t>(row[2]) ? Database::Int(row[2]) : 0;
        members[Database::Text(row[0])] = {hasPolled ? Database::Int(row[1]) : 0, heldUntil >= now, hasPolled};
    }
    // A whole squad's message is held from the place of the game furthest behind on.
    int64_t heldAfter = INT64_MAX;
    for (const auto& [playerId, member] : members) {
        heldAfter = member.isHolding ? std::min(heldAfter, member.polledUpTo) : heldAfter;
    }
    std::set<std::string> applicants;
    if (const std::optional<Value> standing =
            database->QueryOne("SELECT json_extract(extra, '$.applications') FROM squads WHERE id = ?", {squadId});
        standing && std::holds_alternative<std::string>(*standing)) {
        for (const Document& applicant : ParseStored(*standing)) {
            if (applicant.is_string()) {
                applicants.insert(applicant.get<std::string>());
            }
        }
    }

    // What is newer than the message that the walk has come to: of the whole squad's, and of each player's own.
    size_t newerForAll = 0;
    std::map<std::string, size_t> newerForOne;
    std::map<std::pair<std::string, bool>, size_t> laterRequests;
    std::set<std::string> rowsForAll;
    std::map<std::string, std::set<std::string>> rowsForOne;
    size_t kept = 0;
    std::vector<Value> letGo;
    for (const Database::Row& row : database->Query(
             "SELECT id, recipientId, type, senderId, CASE type WHEN 'troopRequest' THEN "
             "json_extract(body, '$.data.warId') IS NULL WHEN 'troopDonation' THEN "
             "json_extract(body, '$.data.recipientId') END FROM messages WHERE squadId = ? ORDER BY id DESC",
             {squadId})) {
        const int64_t messageId = Database::Int(row[0]);
        const std::string recipientId = Database::Text(row[1]);
        const std::string type = Database::Text(row[2]);
        const std::string senderId = Database::Text(row[3]);
        const bool isForAll = recipientId.empty();
        const size_t newer = newerForAll + (isForAll ? 0 : newerForOne[recipientId]);
        const size_t rowsNewer = rowsForAll.size() + (isForAll ? 0 : rowsForOne[recipientId].size());
        const bool isSquadRequest = type == "troopRequest" && Database::Int(row[4]) != 0;
        const auto member = [&](const std::string& playerId) {
            const auto found = members.find(playerId);
            return found == members.end() ? nullptr : &found->second;
        };
        // What stays by its own rule, which bounds it: a member's standing requests and the standing applications.
        const bool standsByItself =
            (type == "troopRequest" && member(senderId) && laterRequests[{senderId, isSquadRequest}] < 2) ||
            (type == "joinRequest" && applicants.contains(senderId));
        const Holder* giftsRecipient = type == "troopDonation" ? member(Database::Text(row[4])) : nullptr;
        const Holder* holder = isForAll ? nullptr : member(recipientId);
        const bool isHeld =
            (isForAll ? messageId > heldAfter : holder && holder->isHolding && holder->polledUpTo < messageId) ||
            (giftsRecipient && giftsRecipient->hasPolled && giftsRecipient->polledUpTo < messageId);
        const bool isShown = newer < FEED_LENGTH || (type == "shareBattle" && rowsNewer < FEED_LENGTH);
        if (standsByItself || isShown || (isHeld && kept < FEED_MOST_KEPT)) {
            kept += standsByItself ? 0 : 1;
        } else {
            letGo.emplace_back(messageId);
        }

        // Counted whether it stays or goes, as what is newer than the messages after it.
        (isForAll ? newerForAll : newerForOne[recipientId]) += 1;
        if (type == "troopRequest") {
            laterRequests[{senderId, isSquadRequest}] += 1;
        }
        if (AddsARow(type)) {
            const std::string key =
                type == "join" || type == "leave" ? type + " " + senderId : std::to_string(messageId);
            (isForAll ? rowsForAll : rowsForOne[recipientId]).insert(key);
        }
    }
    for (const Value& messageId : letGo) {
        database->Query("DELETE FROM messages WHERE id = ?", {messageId});
    }
}

std::vector<SquadMessage> World::MessagesSince(const std::string& squadId, const std::string& playerId, int64_t afterId,
                                               size_t most) {
    // The newest ones when there are more, oldest first; a negative limit is none.
    const int64_t limit = most == ALL ? -1 : static_cast<int64_t>(most);
    std::vector<SquadMessage> messages;
    for (const Database::Row& row : database->Query(
             "SELECT id, squadId, recipientId, type, senderId, time, body FROM messages "
             "WHERE squadId = ? AND id > ? AND (recipientId = '' OR recipientId = ?) ORDER BY id DESC LIMIT ?",
             {squadId, afterId, playerId, limit})) {
        messages.push_back(ReadMessage(row));
    }
    std::ranges::reverse(messages);
    return messages;
}

std::optional<SquadMessage> World::Message(int64_t messageId) {
    const std::vector<Database::Row> rows = database->Query(
        "SELECT id, squadId, recipientId, type, senderId, time, body FROM messages WHERE id = ?", {messageId});
    return rows.empty() ? std::nullopt : std::optional(ReadMessage(rows.front()));
}

std::vector<SquadMessage> World::SharesOf(const std::string& battleId) {
    std::vector<SquadMessage> shares;
    for (const Database::Row& row :
         database->Query("SELECT id, squadId, recipientId, type, senderId, time, body FROM messages WHERE type = "
                         "'shareBattle' AND json_extract(body, '$.data.battleId') = ? ORDER BY id",
                         {battleId})) {
        shares.push_back(ReadMessage(row));
    }
    return shares;
}

int64_t World::NewestMessageId(const std::string& squadId) {
    const std::vector<Database::Row> rows =
        database->Query("SELECT COALESCE(MAX(id), 0) FROM messages WHERE squadId = ?", {squadId});
    return rows.empty() ? 0 : Database::Int(rows.front()[0]);
}

int64_t World::NewestMessageId() {
    const std::vector<Database::Row> rows = database->Query("SELECT COALESCE(MAX(id), 0) FROM messages", {});
    return rows.empty() ? 0 : Database::Int(rows.front()[0]);
}

void World::SaveMessage(const SquadMessage& message) {
    database->Query(
        "UPDATE messages SET recipientId = ?, type = ?, senderId = ?, time = ?, body = ? WHERE id = ?",
        {message.recipientId, message.type, message.senderId, message.time, message.body.dump(), message.id});
}

void World::RemoveMessage(int64_t messageId) {
    database->Query("DELETE FROM messages WHERE id = ?", {messageId});
}

void World::AddChatLine(const std::string& channel, const std::string& envelope, int64_t time) {
    database->Query("INSERT INTO chat (channel, envelope, time) VALUES (?, ?, ?)", {channel, envelope, time});
    database->Query(
        "DELETE FROM chat WHERE channel = ?1 AND id NOT IN "
        "(SELECT id FROM chat WHERE channel = ?1 ORDER BY id DESC LIMIT ?2)",
        {channel, static_cast<int64_t>(CHAT_HISTORY_LENGTH)});
}

std::vector<std::string> World::ChatHistory(const std::string& channel) {
    std::vector<std::string> lines;
    for (const Database::Row& row :
         database->Query("SELECT envelope FROM chat WHERE channel = ? ORDER BY id", {channel})) {
        lines.push_back(Database::Text(row[0]));
    }
    return lines;
}

std::vector<World::ChatLine> World::ChatLinesSince(const std::string& channel, int64_t afterId, size_t most) {
    std::vector<ChatLine> lines;
    for (const Database::Row& row :
         database->Query("SELECT id, envelope FROM chat WHERE channel = ? AND id > ? ORDER BY id DESC LIMIT ?",
                         {channel, std::max<int64_t>(afterId, 0), static_cast<int64_t>(most)})) {
        lines.push_back({Database::Int(row[0]), Database::Text(row[1])});
    }
    std::ranges::reverse(lines);
    return lines;
}

int64_t World::LastChatLineId(const std::string& channel) {
    const std::optional<Database::Value> last =
        database->QueryOne("SELECT MAX(id) FROM chat WHERE channel = ?", {channel});
    return last ? Database::Int(*last) : 0;
}

std::string World::Setting(const std::string& name) {
    return Database::Text(
        database->QueryOne("SELECT value FROM settings WHERE name = ?", {name}).value_or(Value(nullptr)));
}

void World::SetSetting(const std::string& name, const std::string& value) {
    database->Query("INSERT OR REPLACE INTO settings (name, value) VALUES (?, ?)", {name, value});
}

void World::Begin() {
    database->Query("BEGIN IMMEDIATE");
}

void World::Commit() {
    database->Query("COMMIT");
}

void World::Rollback() {
    // After a full disk or an I/O error SQLite may have rolled the transaction back itself: a second rollback would
    // fail, and its error would take the place of the one that is being handled.
    if (database->InTransaction()) {
        database->Execute("ROLLBACK");
    }
    // They may count what the transaction kept.
    keptTotals.clear();
    BindSession("", nullptr);
}

void World::BeginCommand() {
    database->Query("SAVEPOINT command");
}

void World::EndCommand(bool keep) {
    if (!keep) {
        database->Query("ROLLBACK TO command");
    }
    database->Query("RELEASE command");
}

void World::RunStep(const std::string& key, const std::function<void()>& step, const Log& log) {
    if (stepsSetAside.contains(key)) {
        return;
    }
    const std::string boundId = sessionPlayerId;
    Document* const bound = sessionPlayer;
    database->Query("SAVEPOINT step");
    try {
        step();
    } catch (const std::exception& error) {
        BindSession(boundId, bound);
        database->Query("ROLLBACK TO step");
        database->Query("RELEASE step");
        stepsSetAside.insert(key);
        log(fmt::format("Set aside {} until the next start, as it cannot be advanced: {}", key, error.what()));
        return;
    }
    database->Query("RELEASE step");
}

void World::BindSession(const std::string& playerId, Document* player) {
    sessionPlayerId = player ? playerId : std::string();
    sessionPlayer = player;
}

std::optional<Document> World::KeptResult(const std::string& playerId, const std::string& token) {
    const std::optional<Value> result =
        database->QueryOne("SELECT result FROM results WHERE playerId = ? AND token = ?", {playerId, token});
    return result ? std::optional(ParseStored(*result)) : std::nullopt;
}

void World::KeepResults(const std::string& playerId, const Document& resultsByToken) {
    if (resultsByToken.empty()) {
        return;
    }
    auto totals = keptTotals.find(playerId);
    if (totals == keptTotals.end()) {
        const std::vector<Database::Row> rows =
            database->Query("SELECT COUNT(*), COALESCE(SUM(bytes), 0) FROM results WHERE playerId = ?", {playerId});
        totals =
            keptTotals.emplace(playerId, KeptTotals{Database::Int(rows.front()[0]), Database::Int(rows.front()[1])})
                .first;
    }
    int64_t firstKept = 0;
    for (const auto& [token, result] : resultsByToken.items()) {
        const std::string text = result.dump();
        database->Query("INSERT OR REPLACE INTO results (playerId, token, result, bytes) VALUES (?, ?, ?, ?)",
                        {playerId, token, text, static_cast<int64_t>(text.size())});
        firstKept = firstKept == 0 ? database->LastInsertId() : firstKept;
        totals->second.count += 1;
        totals->second.bytes += static_cast<int64_t>(text.size());
    }
    if (totals->second.count <= MOST_KEPT_RESULTS && totals->second.bytes <= MOST_KEPT_RESULT_BYTES) {
        return;
    }
    // The newest, within the bounds of two batches, and this batch's whatever their length.
    KeptTotals kept;
    int64_t letGoFrom = 0;
    for (const Database::Row& row :
         database->Query("SELECT kept, bytes FROM results WHERE playerId = ? ORDER BY kept DESC", {playerId})) {
        const int64_t id = Database::Int(row[0]);
        const int64_t bytes = Database::Int(row[1]);
        if (id < firstKept && (kept.count + 1 > KEPT_RESULTS || kept.bytes + bytes > KEPT_RESULT_BYTES)) {
            letGoFrom = id;
            break;
        }
        kept.count += 1;
        kept.bytes += bytes;
    }
    database->Query("DELETE FROM results WHERE playerId = ? AND kept <= ?", {playerId, letGoFrom});
    totals->second = kept;
}

}  // namespace kelvos::server
