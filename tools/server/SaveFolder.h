#pragma once

#include "server/Wire.h"

namespace kelvos::server {

// The players on disk: a folder for each, with the document, the secret and the replays. Every file is replaced
// in one step, and a failure to write throws a SaveError.
class SaveFolder {
public:
    struct SaveError : std::runtime_error {
        using runtime_error::runtime_error;
    };

    explicit SaveFolder(const std::string& dataFolder) : root(dataFolder + "/players") {}

    // Players and battles have ids of this kind. No other is let into a path.
    static std::string NewId();

    void AddPlayer(const std::string& playerId, const std::string& secret, const Document& player) const;
    // Nothing for an unknown player.
    std::optional<std::string> SecretOf(const std::string& playerId) const;
    std::string PlayerFile(const std::string& playerId) const;
    Document LoadPlayer(const std::string& playerId) const;
    // Also deletes the replays of battles that have left the log.
    void SavePlayer(const std::string& playerId, const Document& player) const;

    void SaveReplay(const std::string& playerId, const std::string& battleId, const Document& replay) const;
    // Null for an unknown battle.
    Document LoadReplay(const std::string& playerId, const std::string& battleId) const;

private:
    std::string FolderOf(const std::string& playerId) const { return root + "/" + playerId; }
    std::string ReplayFile(const std::string& playerId, const std::string& battleId) const;

    std::string root;
};

}  // namespace kelvos::server
