#pragma once

#include "game/staticdata/json/ISerializable.h"

namespace kelvos {

class Json;
class Serializer;

// The player's progress in something that runs for a time: a campaign or a tournament.
class AbstractTimedEvent : public Object, public virtual ISerializable {
public:
    std::string Uid;
    bool Collected = false;

    void ToJson(Serializer&) const override {}
    void FromObject(const Json& obj) override;
};

// Names an operation; the server sends nothing about it that the client reads.
struct OperationProgress {
    std::string Uid;
};

}  // namespace kelvos
