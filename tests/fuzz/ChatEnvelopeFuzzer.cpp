#include "fuzz/Fuzzing.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/squads/SquadMsgUtils.h"
#include "game/squads/chat/ChatCryptographyUtils.h"
#include "game/squads/chat/ChatWrapper.h"
#include "game/squads/chat/SwearFilter.h"
#include "game/staticdata/json/Json.h"

namespace kelvos::fuzzing {
namespace {

constexpr const char* KEY = "AAECAwQFBgcICQoLDA0ODw==";

// What arrives is first an envelope, then, opened, a line: both are another player's to write.
void ReadLine(const std::string& plain) {
    const Json parsed = plain.starts_with('{') ? Json::Parse(plain) : Json();
    auto* line = New<ChatMessageTO>(parsed);
    static const Ref<SwearFilter> filter =
        New<SwearFilter>(std::vector<std::string>{"darn", "heck"}, "**** ", Service::Logger);
    line->Text = filter->Filter(line->Text);
    SquadMsgUtils::GenerateMessageFromChatServiceMessage("sender", line);
    line->GetSerializedMessage();
}

}  // namespace

std::vector<std::string> Prepare() {
    StartSilentLogger();
    const std::string line = R"({"userName":"Bo","text":"hi darn [ff0000]you","timestamp":"1700000000"})";
    return {ChatCryptographyUtils::GetEncryptedMessageWithIV(line, KEY), line};
}

void Read(std::string_view input) {
    const std::string text(input);
    // As an envelope, and as the line that a valid envelope would hold.
    ReadLine(ChatCryptographyUtils::DecryptMessageWithIV(text, KEY));
    ReadLine(
        ChatCryptographyUtils::DecryptMessageWithIV(ChatCryptographyUtils::GetEncryptedMessageWithIV(text, KEY), KEY));
}

}  // namespace kelvos::fuzzing
