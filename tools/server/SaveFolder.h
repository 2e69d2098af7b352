#pragma once

#include "server/Wire.h"

namespace kelvos::server {

// The players as older servers kept them, in a folder each beside the world: the document, the secret and the
// replays. The world takes them over when it is made, and leaves the folder as it was.
class SaveFolder {
public:
    explicit SaveFolder(const std::string& dataFolder) : root(dataFolder + "/players") {}

    // Makes a data folder that is missing, for its owner alone, as what it holds is; one that stands is left as
    // it is.
    static void MakeDataFolder(const std::string& dataFolder);

    // Players and battles have ids of this kind. No other was let into a path.
    static std::string NewId();
    static bool IsId(const std::string& text);

    std::vector<std::string> PlayerIds() const;
    // Nothing for an unknown player.
    std::optional<std::string> SecretOf(const std::string& playerId) const;
    // Null when it cannot be read.
    Document LoadPlayer(const std::string& playerId) const;
    // By battle id.
    std::map<std::string, Document> Replays(const std::string& playerId) const;

private:
    std::string FolderOf(const std::string& playerId) const { return root + "/" + playerId; }

    std::string root;
};

}  // namespace kelvos::server
