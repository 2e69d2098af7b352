#pragma once

#include <nlohmann/json.hpp>

#include "game/server/ServerConstants.h"

// What the server shares with the client's side of the protocol.
namespace kelvos::server {

using Document = nlohmann::json;

constexpr int32_t WIRE_VERSION = 93;
constexpr const char* CONTENT_PATH = "/content/";
constexpr const char* CONTENT_MANIFEST_VERSION = "1";
// The version of the battle records that the client plays, and replays only when a record is of it.
constexpr const char* BATTLE_VERSION = "33.0";

// Ends a command, which then changes nothing.
class Refusal : public std::runtime_error {
public:
    explicit Refusal(const std::string& reason, ServerConstants::Status status = ServerConstants::STATUS_CODE_BAD_INPUT,
                     Document result = nullptr)
        : std::runtime_error(reason), status(status), result(std::move(result)) {}

    ServerConstants::Status status;
    // What the client may read of a refusal, such as the account that a registration met.
    Document result;
};

// Reads a request's form field "batch". Throws a Refusal if that is no JSON.
Document ParseBatchForm(std::string_view form);
// JSON from outside, nested no deeper than what copying and writing a document can take: throws a Refusal when it
// is nested deeper, and answers a discarded document when it is no JSON.
Document ParseOutsideJson(std::string_view text);

// Null if there is no such member, or no object to have one.
const Document& MemberOf(const Document& object, const std::string& name);
// The client writes some numbers as texts. Anything else is refused.
int64_t NumberIn(const Document& object, const std::string& name);
// Refused unless it is a text.
std::string TextIn(const Document& object, const std::string& name);
// Empty unless it is a text.
std::string OptionalTextIn(const Document& object, const std::string& name);
// The longest name of a thing of the content's or of the client's own: a uid, a sprite, a version, a locale, a tag.
constexpr size_t LONGEST_NAME = 128;
// Such a name: empty unless it is a text, and refused when it is longer than any such name, which only a client
// that means harm sends, to have it kept and handed to others.
std::string NameIn(const Document& object, const std::string& name, size_t longest = LONGEST_NAME);
// What a player typed, which comes form-escaped: plain, and empty when absent. Refused when it is longer than
// `longest` bytes or no UTF-8, which nothing could write out again.
std::string TypedTextIn(const Document& object, const std::string& name, size_t longest);
bool IsUtf8(std::string_view text);

}  // namespace kelvos::server
