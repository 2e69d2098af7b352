#pragma once

#include "game/core/EventId.h"
#include "game/core/IEventObserver.h"

namespace kelvos {

// Fetches a tiny file at start-up and after every resume, and shows a fatal alert when the content
// host's name cannot be resolved. Other failures are left to the server protocol's own retries.
class NetworkConnectionTester final : public Object, public virtual IEventObserver {
public:
    static constexpr const char* TEST_ASSET = "1541022029/connection_test.txt";

    NetworkConnectionTester();

    EatResponse OnEvent(EventId id, const Cookie& cookie) override;
    void CheckNetworkConnectionAvailable(bool paused);
};

}  // namespace kelvos
