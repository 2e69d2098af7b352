/*
 * Finds player folders under one root and reads what they hold. PlayerIds yields the ids, and an
 * id then leads through FolderOf to the secret, the player document or the replays. A document
 * that is missing, malformed or no JSON object comes back as null, so one bad file does not stop a
 * caller that walks all players.
 */
#include "server/SaveFolder.h"

#include <filesystem>

namespace kelvos::server {

namespace {

constexpr size_t SAVE_ID_BYTES = 16;

Document ReadSaveFile(const std::string& path) {
    // Parsing without exceptions gives a discarded value for bad or empty text. That is no object,
    // so it becomes null below.
    Document document = Document::parse(Files::Read(path).value_or(""), nullptr, false);
    return document.is_object() ? document : Document();
}

}  // namespace

void SaveFolder::MakeDataFolder(const std::string& dataFolder) {
    // True only when the folder was made just now, which leaves the permissions of a standing one
    // alone.
    if (std::filesystem::create_directories(dataFolder)) {
        std::filesystem::permissions(dataFolder, std::filesystem::perms::owner_all);
    }
}

std::string SaveFolder::NewId() {
    return Text::ToHex(Crypto::RandomBytes(SAVE_ID_BYTES));
}

bool SaveFolder::IsId(const std::string& text) {
    // Two hex digits a byte make 32 characters. Capitals are refused, and so are slashes and dots.
    return text.size() == SAVE_ID_BYTES * 2 && text.find_first_not_of("0123456789abcdef") == std::string::npos;
}

std::vector<std::string> SaveFolder::PlayerIds() const {
    std::vector<std::string> ids;
    std::error_code ignored;
    // With an error code, a missing folder gives an empty walk instead of an exception.
    for (const auto& entry : std::filesystem::directory_iterator(root, ignored)) {
        if (const std::string name = entry.path().filename(); IsId(name) && entry.is_directory(ignored)) {
            ids.push_back(name);
        }
    }
    // A directory is walked in no set order.
    std::ranges::sort(ids);
    return ids;
}

std::optional<std::string> SaveFolder::SecretOf(const std::string& playerId) const {
    return IsId(playerId) ? Files::Read(FolderOf(playerId) + "/secret") : std::nullopt;
}

Document SaveFolder::LoadPlayer(const std::string& playerId) const {
    return IsId(playerId) ? ReadSaveFile(FolderOf(playerId) + "/player.json") : Document();
}

std::map<std::string, Document> SaveFolder::Replays(const std::string& playerId) const {
    std::map<std::string, Document> replays;
    std::error_code ignored;
    for (const auto& replay : std::filesystem::directory_iterator(FolderOf(playerId) + "/replays", ignored)) {
        const std::string battleId = replay.path().stem();
        if (Document record = ReadSaveFile(replay.path()); IsId(battleId) && !record.is_null()) {
            replays.emplace(battleId, std::move(record));
        }
    }
    return replays;
}

}  // namespace kelvos::server
