#include "server/SaveFolder.h"

#include <filesystem>

namespace kelvos::server {

namespace {

constexpr size_t SAVE_ID_BYTES = 16;

bool IsSaveId(const std::string& text) {
    return text.size() == SAVE_ID_BYTES * 2 && text.find_first_not_of("0123456789abcdef") == std::string::npos;
}

void WriteSaveFile(const std::string& path, const std::string& bytes) {
    if (!Files::WriteAtomically(path, bytes, Files::Access::OwnerOnly)) {
        throw SaveFolder::SaveError("cannot write " + path);
    }
}

Document ReadSaveFile(const std::string& path) {
    Document document = Document::parse(Files::Read(path).value_or(""), nullptr, false);
    return document.is_object() ? document : Document();
}

}  // namespace

std::string SaveFolder::NewId() {
    return Text::ToHex(Crypto::RandomBytes(SAVE_ID_BYTES));
}

void SaveFolder::AddPlayer(const std::string& playerId, const std::string& secret, const Document& player) const {
    // The secret comes last: it is what makes the player known.
    SavePlayer(playerId, player);
    WriteSaveFile(FolderOf(playerId) + "/secret", secret);
}

std::optional<std::string> SaveFolder::SecretOf(const std::string& playerId) const {
    return IsSaveId(playerId) ? Files::Read(FolderOf(playerId) + "/secret") : std::nullopt;
}

std::string SaveFolder::PlayerFile(const std::string& playerId) const {
    return FolderOf(playerId) + "/player.json";
}

Document SaveFolder::LoadPlayer(const std::string& playerId) const {
    Document player = ReadSaveFile(PlayerFile(playerId));
    if (player.is_null()) {
        throw SaveError("cannot read " + PlayerFile(playerId));
    }
    return player;
}

void SaveFolder::SavePlayer(const std::string& playerId, const Document& player) const {
    WriteSaveFile(PlayerFile(playerId), player.dump(1));

    const Document& log = player.at("playerModel").at("battleLogs");
    std::error_code ignored;
    for (const auto& replay : std::filesystem::directory_iterator(FolderOf(playerId) + "/replays", ignored)) {
        const std::string battleId = replay.path().stem();
        if (std::ranges::none_of(log, [&](const Document& entry) { return MemberOf(entry, "battleId") == battleId; })) {
            std::filesystem::remove(replay, ignored);
        }
    }
}

std::string SaveFolder::ReplayFile(const std::string& playerId, const std::string& battleId) const {
    return fmt::format("{}/replays/{}.json", FolderOf(playerId), battleId);
}

void SaveFolder::SaveReplay(const std::string& playerId, const std::string& battleId, const Document& replay) const {
    WriteSaveFile(ReplayFile(playerId, battleId), replay.dump());
}

Document SaveFolder::LoadReplay(const std::string& playerId, const std::string& battleId) const {
    return IsSaveId(battleId) ? ReadSaveFile(ReplayFile(playerId, battleId)) : Document();
}

}  // namespace kelvos::server
