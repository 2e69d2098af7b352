#pragma once

#include "game/server/AbstractResponse.h"

namespace kelvos {

class ICommand;
class Serializer;

// The commands of one HTTP request. Its JSON holds credentials and is never logged.
class Batch final : public Object {
public:
    std::vector<Ref<ICommand>> Commands;
    // The commands of a batch still on its way, sent again ahead of these, so that the server has them should that
    // one be lost: these carry amounts and states that come after them, and the server runs each command only once,
    // by its token. Their answers belong to the batch on its way.
    std::vector<Ref<ICommand>> Repeated;
    // A batch of the queue, which holds the dispatcher's lock while it is in flight.
    bool Sync = true;
    uint32_t Tries = 1;

    explicit Batch(std::vector<Ref<ICommand>> commands = {}) : Commands(std::move(commands)) {}

    void Prepare(const std::string& sessionKey, uint32_t loginTime, bool wantsMessages);
    void ToJson(Serializer& serializer) const;

private:
    std::string authKey;
    uint32_t lastLoginTime = 0;
    bool pickupMessages = false;
};

// The answer to a batch, as far as it could be read.
struct Response {
    std::optional<uint32_t> ProtocolVersion;
    // The entries up to the first malformed one.
    std::vector<Data> DataList;
    // Every member of the envelope and of its entries was there.
    bool IsWellFormed = false;

    static Response Parse(std::string_view body);
};

}  // namespace kelvos
