/*
 * Writes a batch of commands as one envelope and reads the server's envelope back into a list of
 * answers. Prepare has to run before ToJson, which sends the session values it stored. Each answer
 * carries the id of its request, by which it can be matched to a command.
 */
#include "game/server/Batch.h"

#include "game/player/ModelReading.h"
#include "game/server/ICommand.h"
#include "game/server/ServerConstants.h"
#include "game/staticdata/json/Json.h"
#include "game/staticdata/json/Serializer.h"

namespace kelvos {
namespace {

uint32_t RequireEnvelopeNumber(const Json& obj, std::string_view key) {
    // A null would convert to 0, which as a status means success.
    RequireString(obj, key);
    return obj[key].ToUInt();
}

Data ReadAnswerEntry(const Json& entry) {
    const Json& messages = entry.At(Properties::MESSAGES);
    return {
        .RequestId = entry.At(Properties::REQUEST_ID).ToUInt(),
        .Messages = messages.IsObject() ? messages : Json(),
        .Result = entry.At(Properties::RESULT),
        .Status = RequireEnvelopeNumber(entry, Properties::STATUS),
    };
}

}  // namespace

void Batch::Prepare(const std::string& sessionKey, uint32_t loginTime, bool wantsMessages) {
    authKey = sessionKey;
    lastLoginTime = loginTime;
    pickupMessages = wantsMessages;
}

void Batch::ToJson(Serializer& serializer) const {
    serializer.AddString(Properties::AUTH_KEY, authKey);
    serializer.AddBool(Properties::PICKUP_MESSAGES, pickupMessages);
    serializer.AddUInt(Properties::LAST_LOGIN_TIME, lastLoginTime);
    // Repeated commands go ahead of the new ones. They are joined in a copy, so writing changes
    // neither list.
    std::vector<Ref<ICommand>> sent = Repeated;
    sent.insert(sent.end(), Commands.begin(), Commands.end());
    serializer.AddArrayOfObjects(Properties::COMMANDS, sent);
}

Response Response::Parse(std::string_view body) {
    const Json envelope = Json::Parse(body);
    Response response;
    // Read outside the try and before the entries, so the version is already set when a bad entry
    // ends the reading.
    response.ProtocolVersion = ParseUInt(envelope[Properties::PROTOCOL_VERSION].AsString());
    try {
        for (const Json& entry : envelope.At(Properties::DATA).AsArray()) {
            response.DataList.push_back(ReadAnswerEntry(entry));
        }
    } catch (const JsonReadError&) {
        // Leaves before IsWellFormed is assigned. Answers read ahead of the bad entry stay in the
        // list, so its length alone does not show that the envelope was complete.
        return response;
    }
    // The client keeps its own estimate of the time and only asks that these are there.
    const bool hasTimes = envelope.Has(Properties::SERVER_TIME) && envelope.Has(Properties::SERVER_TIMESTAMP);
    response.IsWellFormed = response.ProtocolVersion && hasTimes;
    return response;
}

}  // namespace kelvos
