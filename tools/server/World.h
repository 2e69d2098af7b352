#pragma once

#include <deque>
#include <functional>
#include <mutex>

#include "server/ServerNotes.h"
#include "server/Wire.h"

namespace kelvos::server {

class Database;
class SaveFolder;

// A squad's ranks, by the numbers that the client gives them.
enum class SquadRank { Member = 1, Officer = 2, Owner = 3 };

struct SquadRecord {
    std::string id;
    std::string name;
    std::string description;
    // The symbol's sprite name.
    std::string icon;
    std::string faction;
    bool openEnrollment = true;
    int64_t minScore = 0;
    int64_t created = 0;
    // Owner-only: handed to the squad's members and to nobody else, never logged.
    std::string chatKey;
    // What the areas keep of a squad besides: level, perks, invested reputation, war history and the like.
    Document extra = Document::object();
};

struct SquadMembership {
    std::string squadId;
    std::string playerId;
    SquadRank rank = SquadRank::Member;
    int64_t joinDate = 0;
    // What the areas keep of a member: donations given and received, war party and the like.
    Document extra = Document::object();
};

// One entry of a squad's feed: a chat line, a request for troops, a join, an application, a shared replay...
struct SquadMessage {
    // Given by the world when it is posted; it grows with every message.
    int64_t id = 0;
    std::string squadId;
    // Empty for the whole squad, else the one player it is meant for.
    std::string recipientId;
    std::string type;
    std::string senderId;
    int64_t time = 0;
    Document body = Document::object();
};

// The players, residents, squads and their messages on this server, kept in one database. All that a batch does
// goes into one transaction, committed before the batch is answered; each command has a savepoint of its own, so
// a refused command leaves nothing behind, here as in the player's own document.
//
// A handler reaches it as `call.world`. While a batch runs, the batch's own player is the document in its
// ActionCall: Player() of that id reads a copy of that document, and SavePlayer() writes into it in place, never
// replacing it, so that the player is never saved twice and what the handler holds of him (its base model,
// references into his members) stays his.
class World {
public:
    // Opens the world in the data folder, making it or taking over an older data folder first, and holds the folder
    // until it is closed. Throws std::runtime_error, leaving the folder untouched, when another world holds the folder
    // already, in this process or another, and when the database is of a newer version than this server.
    explicit World(const std::string& dataFolder);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // Players, human or computer-run. Their documents have the shape of a login answer.
    bool HasPlayer(const std::string& playerId);
    // Refuses an unknown player.
    Document Player(const std::string& playerId);
    void SavePlayer(const std::string& playerId, const Document& player);
    void AddPlayer(const std::string& playerId, const std::string& secret, const Document& player,
                   bool isResident = false);
    bool IsResident(const std::string& playerId);
    // All players, residents first, each in the order of its making. Under a bound on reads, a walk of them all is
    // refused before it reads anything when the reads left could not take every document.
    std::vector<std::string> PlayerIds();
    std::vector<std::string> ResidentIds();
    // What the residents tried and were refused, as "resident id: action: reason (status)", each with its number in
    // the order noted, from 1: kept in memory for whoever looks at what the residents do, the last hundred.
    void NoteResidentRefusal(std::string line);
    std::vector<std::pair<int64_t, std::string>> ResidentRefusalsAfter(int64_t number) const;
    // Nothing for an unknown player or a resident, who never logs in.
    std::optional<std::string> SecretOf(const std::string& playerId);
    // The same, from any thread at any time, as last committed: it is read through a connection of its own, which
    // waits for no transaction.
    std::optional<std::string> CommittedSecretOf(const std::string& playerId);

    // A battle's record, under the player that fought it. Null for an unknown battle.
    void SaveReplay(const std::string& playerId, const std::string& battleId, const Document& replay);
    Document Replay(const std::string& playerId, const std::string& battleId);
    std::vector<std::string> ReplayIds(const std::string& playerId);
    // Keeps the replays of the battles that are still in the player's log, and of those that a message of his in a
    // squad's feed shares: his mates watch those from his copy for as long as its row stands in their feeds.
    void KeepReplays(const std::string& playerId, const std::set<std::string>& battleIds);

    // Squads.
    std::optional<SquadRecord> Squad(const std::string& squadId);
    // Refuses an unknown squad.
    SquadRecord ExistingSquad(const std::string& squadId);
    // Refused as a walk of all players is, before it reads any squad.
    std::vector<SquadRecord> Squads();
    // Gives the squad its id and chat key when it has none, and answers with the id.
    std::string AddSquad(SquadRecord squad);
    void SaveSquad(const SquadRecord& squad);
    // With its members and messages.
    void RemoveSquad(const std::string& squadId);

    // Members. A player is in one squad at most.
    std::optional<SquadMembership> MembershipOf(const std::string& playerId);
    std::vector<SquadMembership> MembersOf(const std::string& squadId);
    // Refuses a player who is in a squad already.
    void AddMember(const std::string& squadId, const std::string& playerId, SquadRank rank, int64_t time);
    void SaveMember(const SquadMembership& member);
    void RemoveMember(const std::string& playerId);

    // The checks of a squad action. Each refuses with the status that the client knows.
    SquadMembership RequireMembership(const std::string& playerId);
    // The player's membership, when it has at least the rank.
    SquadMembership RequireRank(const std::string& playerId, SquadRank atLeast);
    // Both players' squad, when they share one.
    SquadMembership RequireSameSquad(const std::string& playerId, const std::string& otherPlayerId);

    // A squad's feed, of which each player sees the last FEED_LENGTH messages; older ones are let go, but for the
    // last troop requests, the shared battles that a feed may still show and the standing applications. Answers with
    // the message's id.
    static constexpr size_t FEED_LENGTH = 50;
    // Of a member's "extra": the newest message that his game is known to have, by its poll or his login.
    static constexpr const char* FEED_POLLED_UP_TO = "feedPolledUpTo";
    // And until when, by the server's clock, his game may still ask without starting again: the feed keeps for it
    // every message that it has still to bring, so that a burst of more than FEED_LENGTH between two of its polls,
    // or while it waits in the background, takes nothing from it.
    static constexpr const char* FEED_HELD_UNTIL = "feedHeldUntil";
    // The most messages that a squad's feed keeps for its games' places and gifts, the newest; its members' standing
    // troop requests and the standing applications, which rules of their own bound, come besides.
    static constexpr size_t FEED_MOST_KEPT = 1000;
    int64_t PostMessage(SquadMessage message);
    // Those after an id, oldest first, that the player may see: the whole squad's, and those meant for him; the
    // newest `most` when there are more, or every one for ALL, which the feed's own bounds keep few.
    static constexpr size_t ALL = 0;
    std::vector<SquadMessage> MessagesSince(const std::string& squadId, const std::string& playerId, int64_t afterId,
                                            size_t most = 200);
    std::optional<SquadMessage> Message(int64_t messageId);
    // The messages that share a battle, in every squad, oldest first.
    std::vector<SquadMessage> SharesOf(const std::string& battleId);
    // The id of the squad's newest message, 0 without one. Ids grow in the order of posting and are never reused.
    int64_t NewestMessageId(const std::string& squadId);
    // The same for every squad: what a login holds is what the messages up to it told.
    int64_t NewestMessageId();
    void SaveMessage(const SquadMessage& message);
    void RemoveMessage(int64_t messageId);

    // A chat channel's history, of envelopes that the world never opens, keeping the last ones.
    static constexpr size_t CHAT_HISTORY_LENGTH = 50;
    void AddChatLine(const std::string& channel, const std::string& envelope, int64_t time);
    std::vector<std::string> ChatHistory(const std::string& channel);
    struct ChatLine {
        int64_t id = 0;
        std::string text;
    };
    // Those after an id, oldest first; for an id below 0, the last `most` of them.
    std::vector<ChatLine> ChatLinesSince(const std::string& channel, int64_t afterId,
                                         size_t most = CHAT_HISTORY_LENGTH);
    // 0 for a channel without lines.
    int64_t LastChatLineId(const std::string& channel);

    // Values of the world as a whole, such as the residents' seed and clock.
    std::string Setting(const std::string& name);
    void SetSetting(const std::string& name, const std::string& value);

    // The steps of the schema, oldest first; a world's version is the number of them that it has taken.
    static std::span<const char* const> SchemaSteps();

    // Transactions. A batch is one, and each of its commands a savepoint within.
    void Begin();
    void Commit();
    void Rollback();
    void BeginCommand();
    void EndCommand(bool keep);

    // Runs one of the world's own steps, such as a squad's war or a resident's turn, which every batch waits for,
    // on a savepoint of its own. A step that throws is undone, logged and set aside by its key until the server
    // starts again, so that one record that cannot be advanced holds up nobody else.
    using Log = std::function<void(const std::string& line)>;
    void RunStep(const std::string& key, const std::function<void()>& step, const Log& log);

    // Bounds what the commands of a batch may read: once `most` players' documents and squads have been read from
    // the store, any more is refused. Nothing lifts the bound.
    void LimitReads(std::optional<size_t> most);
    // How many players and squads there are, which a walk of the whole world reads.
    size_t RecordCount();

    // While a batch runs: its player, whose document is the handler's to change. Null ends it.
    void BindSession(const std::string& playerId, Document* player);
    // Writes the batch's player as a handler left him.
    void SaveSession(const std::string& playerId, const Document& player) { WritePlayer(playerId, player); }

    // The most commands that one batch may hold.
    static constexpr size_t MOST_BATCH_COMMANDS = 1000;
    // How long a batch's answer may grow, as long as its text may be: a command that comes after is refused unrun.
    static constexpr size_t LONGEST_BATCH_ANSWER = 16 << 20;

    // Of the commands that changed something: the results by their tokens, for a batch that is sent again. A
    // player's last results are kept, for a whole batch that is sent again and as many that overtook it, by their
    // count and by their length: two batches' worth, and never more than three.
    std::optional<Document> KeptResult(const std::string& playerId, const std::string& token);
    void KeepResults(const std::string& playerId, const Document& resultsByToken);

    Database& Store() { return *database; }

private:
    void TakeOver(const SaveFolder& folder);
    // Lets go the squad's messages that nobody sees or holds any more, by the server's clock.
    void TrimFeed(const std::string& squadId, int64_t now);
    // Counts a record read from the store against the bound, and refuses it beyond.
    void CountRead();
    // Refuses a walk of so many records, before it reads any, when the reads left could not take them all: a walk
    // that would be refused half-way costs nothing.
    void RequireReadsFor(int64_t records);
    // Also lets the replays of battles that have left the log go.
    void WritePlayer(const std::string& playerId, const Document& player);

    // A lock on a file of the data folder, which the system lets go when its holder ends, however it ends.
    struct FolderLock {
        explicit FolderLock(const std::string& dataFolder);
        ~FolderLock();
        FolderLock(const FolderLock&) = delete;
        FolderLock& operator=(const FolderLock&) = delete;

        int descriptor = -1;
    };

    // Taken before the database is opened, and let go after it has been closed.
    FolderLock folderLock;
    std::unique_ptr<Database> database;
    // Closed before the world's own connection, which then takes the journal's changes into the database.
    std::unique_ptr<Database> committed;
    std::mutex committedMutex;
    std::string sessionPlayerId;
    Document* sessionPlayer = nullptr;
    std::set<std::string> stepsSetAside;
    std::deque<std::string> residentRefusals;
    int64_t residentRefusalsNoted = 0;
    std::optional<size_t> readsLeft;
    // What is kept of each player's results, as far as a batch has kept them since the start: counted as they come,
    // and read again after a rollback.
    struct KeptTotals {
        int64_t count = 0;
        int64_t bytes = 0;
    };
    std::map<std::string, KeptTotals> keptTotals;
};

}  // namespace kelvos::server
