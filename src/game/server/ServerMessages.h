#pragma once

#include "game/core/EventId.h"
#include "game/staticdata/json/ISerializable.h"
#include "game/staticdata/json/Json.h"

namespace kelvos {

class ContractTO;
class Serializer;

// News that the server pushed along with an answer, to be raised as an event.
class IMessage : public virtual ISerializable {
public:
    virtual EventId MessageEventId() const = 0;
    virtual Cookie MessageCookie() = 0;
};

// A message that is its own event's cookie, unless it says otherwise.
class AbstractMessage : public Object, public virtual IMessage {
public:
    Cookie MessageCookie() override { return this; }
    void ToJson(Serializer&) const final {}
};

struct AdminMessageData {
    std::string Uid;
    std::string Message;  // a string id or a literal text
    bool IsCritical = false;
};

// Notices from the game's operators.
class AdminMessage final : public AbstractMessage {
public:
    std::vector<AdminMessageData> Messages;

    EventId MessageEventId() const override { return EventId::ServerAdminMessage; }
    void FromObject(const Json& obj) override;
};

// Contracts that the server finished while the player was away.
class ContractFinishedMessage final : public AbstractMessage {
public:
    std::vector<Ref<ContractTO>> FinishedContracts;

    EventId MessageEventId() const override { return EventId::ContractsCompletedWhileOffline; }
    void FromObject(const Json& obj) override;
};

// What an attack on the player's base has changed.
class DeltaMessage final : public AbstractMessage {
public:
    int32_t CreditsDelta = 0;
    int32_t MaterialsDelta = 0;
    int32_t ContrabandDelta = 0;
    int32_t AttackRatingDelta = 0;
    int32_t DefenseRatingDelta = 0;

    EventId MessageEventId() const override { return EventId::PvpNewBattleOccured; }
    void FromObject(const Json& obj) override;
};

// A purchase that the server has verified after the fact.
class IAPReceiptServerMessage final : public AbstractMessage {
public:
    std::string TransactionId;
    std::string IapUID;
    double Price = 0;
    std::string OfferUID;
    double BonusMultiplier = 1;
    bool IsPromo = false;

    EventId MessageEventId() const override { return EventId::IAPReceiptServerMessage; }
    void FromObject(const Json& obj) override;
};

// The server's echo of a keep-alive.
class KeepAliveMessage final : public AbstractMessage {
public:
    EventId MessageEventId() const override { return EventId::Nop; }
    Cookie MessageCookie() override { return keepAliveTime; }
    void FromObject(const Json& obj) override;

private:
    uint32_t keepAliveTime = 0;
};

// Squad traffic, left raw for the squad service to read.
class SquadServerMessage final : public AbstractMessage {
public:
    std::vector<Json> Messages;

    EventId MessageEventId() const override { return EventId::SquadServerMessage; }
    void FromObject(const Json& obj) override;
};

namespace MessageFactory {

// Null for a type that the client ignores, for a malformed payload (which it logs), and for an unknown type,
// which alone clears `valid`.
IMessage* CreateMessage(const std::string& messageType, const Json& message, bool& valid);

}  // namespace MessageFactory
}  // namespace kelvos
