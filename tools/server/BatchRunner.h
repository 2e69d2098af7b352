#pragma once

#include "server/LocalServer.h"
#include "server/RuleBook.h"
#include "server/SaveFolder.h"

namespace kelvos::server {

// Answers batches of commands: finds out whose they are, runs each command once, and saves the player.
class LocalServer::Batches {
public:
    explicit Batches(const Options& options)
        : saves(options.dataFolder), options(options), rules(options.contentFolder) {}

    // Throws a Refusal for a batch of the wrong shape, and a SaveError; either way nothing has changed.
    Document Answer(const Document& batch, const std::string& origin);
    Credentials CreatePlayer();

    const SaveFolder saves;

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

    std::optional<Session> OpenSession(const Document& batch, const std::string& origin) const;
    void CloseSession(Session& session, const Document& playerBefore) const;
    Document AnswerCommand(const Document& command, Session* session);
    Document RunCommand(const std::string& action, const Document& command, Session* session);
    Document RunPlayerCommand(const std::string& action, const Document& command, Session& session) const;
    Document GeneratePlayer(const std::string& commandToken);
    Document IssueAuthToken(const Document& args) const;

    const Options& options;
    const RuleBook rules;
    // For a client that did not hear who it is, and asks again.
    std::pair<std::string, Document> lastGenerated;
};

}  // namespace kelvos::server
