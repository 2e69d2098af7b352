#pragma once

#include "game/staticdata/json/ISerializable.h"

namespace kelvos {

class AbstractRequest;
struct Data;

// What is to become of a command whose answer has been handled.
enum class OnCompleteAction { Ok, Skip, Retry, Desync };

// What the queue and the dispatcher see of a command.
class ICommand : public virtual ISerializable {
public:
    virtual OnCompleteAction OnComplete(const Data& data, bool success) = 0;

    // The server time at which it was handed to the queue, or last resent.
    virtual uint32_t Time() const = 0;
    virtual void SetTime(uint32_t serverTime) = 0;
    virtual uint32_t Tries() const = 0;
    virtual void SetTries(uint32_t count) = 0;

    virtual uint32_t Id() const = 0;
    // Unique for good, unlike the id; by it the server knows a command that it has applied before.
    virtual const std::string& Token() const = 0;
    // The action's name, which is all that a log may show of a command.
    virtual const std::string& Description() const = 0;
    virtual AbstractRequest* Request() const = 0;
};

}  // namespace kelvos
