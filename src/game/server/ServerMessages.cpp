/*
 * Builds a message object from the type name and payload of news that the server pushed.
 * CreateMessage finds the type in a table of readers, and the reader makes the message and fills
 * it through its FromObject. A JsonReadError thrown while reading is caught in CreateMessage, so
 * one bad payload costs one message and a warning, and the caller sees null.
 */
#include "game/server/ServerMessages.h"

#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/player/ContractTO.h"
#include "game/player/ModelReading.h"

namespace kelvos {
namespace {

// Most payloads are a list of envelopes, each with its content under this key.
constexpr const char* KEY_MESSAGE = "message";

// Gives each message class a reader of the same signature, so that the table can hold them all as
// plain function pointers.
template <class Message>
IMessage* ReadServerMessage(const Json& payload) {
    return ReadNew<Message>(payload);
}

IMessage* IgnoreServerMessage(const Json&) {
    return nullptr;
}

}  // namespace

void AdminMessage::FromObject(const Json& obj) {
    constexpr int32_t CRITICAL = 1;
    for (const Json& envelope : obj.AsArray()) {
        for (const auto& [uid, notice] : envelope[KEY_MESSAGE].Members()) {
            // The whole number is compared, not a single bit: flags of 1 make a notice critical,
            // flags of 3 do not.
            Messages.push_back({uid, notice.At("content").AsString(), notice.At("flags").ToInt() == CRITICAL});
        }
    }
}

void ContractFinishedMessage::FromObject(const Json& obj) {
    // Reading again replaces this list, whereas the admin and squad messages add to theirs.
    FinishedContracts.clear();
    for (const Json& envelope : obj.AsArray()) {
        Append(FinishedContracts, ReadEach<ContractTO>(envelope[KEY_MESSAGE]));
    }
}

void DeltaMessage::FromObject(const Json& obj) {
    obj.Read("credits", CreditsDelta);
    obj.Read("materials", MaterialsDelta);
    obj.Read("contraband", ContrabandDelta);
    obj.Read("scalars.attackRating", AttackRatingDelta);
    obj.Read("scalars.defenseRating", DefenseRatingDelta);
}

void IAPReceiptServerMessage::FromObject(const Json& obj) {
    ReadStrictBool(obj, "isPromo", IsPromo);
    obj["sale"].Read("bonusMultiplier", BonusMultiplier);
    IapUID = obj["iap"]["uid"].AsString();
    Price = obj["iap"]["price"].ToDouble();
    OfferUID = obj["targetedOffer"].AsString();
}

void KeepAliveMessage::FromObject(const Json& obj) {
    for (const Json& envelope : obj.AsArray()) {
        // Each envelope overwrites the time of the one before, so the last one counts.
        keepAliveTime = envelope.At(KEY_MESSAGE).At("keepAliveTime").ToUInt();
    }
}

void SquadServerMessage::FromObject(const Json& obj) {
    for (const Json& envelope : obj.Items()) {
        // An envelope without a message is passed over and does not spoil the others.
        if (const Json* message = envelope.Find(KEY_MESSAGE)) {
            Messages.push_back(*message);
        }
    }
}

IMessage* MessageFactory::CreateMessage(const std::string& messageType, const Json& message, bool& valid) {
    // Built once, on the first call. The ignored types are listed too, so that they count as known
    // and leave `valid` true.
    static const std::map<std::string, IMessage* (*)(const Json&)> READERS = {
        {"admin", ReadServerMessage<AdminMessage>},
        {"finishedContracts", ReadServerMessage<ContractFinishedMessage>},
        {"delta", ReadServerMessage<DeltaMessage>},
        {"iapReceipt", ReadServerMessage<IAPReceiptServerMessage>},
        {"keepAlive", ReadServerMessage<KeepAliveMessage>},
        {"guild", ReadServerMessage<SquadServerMessage>},
        {"login", IgnoreServerMessage},
        {"checkpoint", IgnoreServerMessage},
        {"transactions", IgnoreServerMessage},
    };

    const auto reader = READERS.find(messageType);
    valid = reader != READERS.end();
    if (!valid) {
        return nullptr;
    }
    try {
        return reader->second(message);
    } catch (const JsonReadError& error) {
        Service::Logger->WarnFormat("Dropped a malformed server message of type {0}: {1}", messageType, error.what());
        return nullptr;
    }
}

}  // namespace kelvos
