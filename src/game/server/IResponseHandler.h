#pragma once

#include "game/server/AbstractResponse.h"

namespace kelvos {

KELVOS_ENUM(DesyncType, CriticalCommandFail, BatchMaxRetry, CommandMaxRetry, ReceiptVerificationFailed);

// The client's protocol version against the server's.
KELVOS_ENUM(ProtocolResult, Match, Higher, Lower);

// What the dispatcher reports to.
class IResponseHandler {
public:
    virtual ~IResponseHandler() = default;

    // The handler reports a mismatch itself.
    virtual bool MatchProtocolVersion(uint32_t protocolVersion) = 0;
    // False when the answer says that this device is no longer served.
    virtual bool HandleUnsupportedDeviceTypes(const std::vector<Data>& data) = 0;
    virtual void SendMessages(const Json& messages) = 0;
    virtual void Desync(DesyncType type, uint32_t status) = 0;
};

}  // namespace kelvos
