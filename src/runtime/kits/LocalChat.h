#pragma once

#include "runtime/kits/IChat.h"

namespace kelvos::kits {

// The chat kit over the local server's chat hub: each client posts to the hub's address at most once per
// Service() and is answered with what arrived on its channels since, so no frame ever waits for the network.
class LocalChat final : public Object, public virtual IChatKit {
public:
    IChatClient* NewClient(IChatClientListener* listener, ChatTransport transport) override;
};

}  // namespace kelvos::kits
