#pragma once

#include "game/staticdata/json/ISerializable.h"
#include "game/staticdata/json/Json.h"

namespace kelvos {

class Serializer;

// The result of a command. Its FromObject runs unless the result is null, also when the command failed,
// and throws for a result that it cannot use.
class AbstractResponse : public Object, public virtual ISerializable {
public:
    void ToJson(Serializer&) const final {}
};

// For commands that are only acknowledged.
class DefaultResponse final : public AbstractResponse {
public:
    void FromObject(const Json&) override {}
};

// The answer to one command of a batch.
struct Data {
    uint32_t RequestId = 0;
    Json Messages;  // pushed by the server, by message type
    Json Result;
    uint32_t Status = 0;
};

}  // namespace kelvos
