#pragma once

#include "server/LocalServer.h"
#include "server/RuleBook.h"
#include "server/SaveFolder.h"
#include "server/World.h"

namespace kelvos::server {

struct ActionCall;
struct ActionRow;

// A batch whose answer found no room among those that are held: nothing of it has been kept.
class NoRoomForAnswer : public std::runtime_error {
public:
    NoRoomForAnswer() : std::runtime_error("its answer finds no room among those that are held") {}
};

// Answers batches of commands: finds out whose they are, runs each command once, and saves the player, all in one
// transaction of the world.
class LocalServer::Batches {
public:
    explicit Batches(const Options& options);

    // The answer's text, written before the batch is kept, so that an answer that cannot be written, or that finds no
    // room among those that are held (NoRoomForAnswer), keeps nothing. Throws a Refusal for a batch of the wrong
    // shape, and a Database::Error; either way nothing has changed. The address is the sender's, empty for a caller in
    // this process.
    std::string Answer(const Document& batch, const std::string& origin, const std::string& address,
                       const std::function<bool(size_t bytes)>& holdAnswer = {});
    Credentials CreatePlayer();
    // The player whose session a token is; nothing for a token of nobody. By what was last committed, so that it
    // needs no lock and waits for no batch.
    std::optional<std::string> PlayerOfToken(const std::string& token);
    // The chat hub's answer to a player that a token proved, as text, written as a batch's is, and kept only once it
    // has found room as a batch's does.
    std::string AnswerChat(const std::string& playerId, const Document& request,
                           const std::function<bool(size_t bytes)>& holdAnswer = {});
    const RuleBook& Rules() const { return rules; }

    const SaveFolder saves;
    World world;

private:
    // A batch's player, while the batch runs.
    struct Session {
        std::string playerId;
        Document player;
        int64_t loginTime = 0;
        std::string origin;
        // The results of this batch's commands that changed the player, by their tokens.
        Document changes = Document::object();
    };

    // The answer's text.
    std::string AnswerInTransaction(const Document& batch, const std::string& origin);
    std::optional<Session> OpenSession(const Document& batch, const std::string& origin);
    void CloseSession(Session& session, const Document& playerBefore);
    static void MarkSeen(Document& player, int64_t now);
    // The messages for the last answer of the player's batch, null when there are none.
    static Document PushedWithLostAnswer(Document& player, const Document& batch);
    Document AnswerCommand(const Document& command, Session* session);
    Document RunCommand(const std::string& action, const Document& command, Session* session);
    Document RunPlayerCommand(const ActionRow& row, const Document& command, Session& session);
    // What a read of the whole player passed by: buildings and contracts that the content does not have.
    void LogPassedBy(const ActionCall& call);
    Credentials AddNewPlayer();
    // The sign-in's commands, each answered from the whole command.
    using SignIn = Document (Batches::*)(const Document& command);
    static const std::map<std::string_view, SignIn>& SignInRows();
    Document GeneratePlayer(const Document& command);
    // Refuses a new player for the batch that runs when it has made one, or its address its share of late; else
    // counts him against both.
    void CheckNewPlayerAllowed();
    Document IssueAuthToken(const Document& command);

    const Options& options;
    const RuleBook rules;
    // How long the answers of the batch's commands so far are, written out.
    size_t answerBytes = 0;
    // What the command that runs answers with, when it is not refused.
    ServerConstants::Status commandStatus = ServerConstants::STATUS_CODE_SUCCESS;
    // For a client that did not hear who it is, and asks again.
    std::pair<std::string, Document> lastGenerated;
    // The sender of the batch that runs, and whether it has made a player.
    std::string batchAddress;
    bool batchHasMadeAPlayer = false;
    // What its commands granted that the client hears of only with the answer, by currency.
    std::map<std::string, int64_t> grantedInBatch;
    // When each outside address made its players of the last hour, oldest first.
    std::map<std::string, std::deque<int64_t>> playersMadeBy;
    // When the server last heard from each player's game, by the batches that it kept, since the server started: the
    // earliest that his next commands may be dated (`EarliestActed`). Kept here, not in his record, which a batch
    // writes only when it changes him.
    std::map<std::string, int64_t> lastHeard;
    // The player whose batch runs, to be noted as heard from once the batch is kept.
    std::optional<std::string> heardFrom;
};

}  // namespace kelvos::server
