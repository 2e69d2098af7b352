#pragma once

#include "game/core/EventId.h"
#include "game/core/IEventObserver.h"

namespace kelvos {

class Batch;

// Mends a small drift without a reload: for a whitelisted status it fetches the server's inventory, takes the
// checksums of the rest of the batch again and has that rest resent.
class QuietCorrectionController final : public Object, public virtual IEventObserver {
public:
    using HandleBatch = Delegate<void(Batch* output)>;

    std::set<uint32_t> StatusWhitelist;

    QuietCorrectionController();

    EatResponse OnEvent(EventId id, const Cookie& cookie) override;

    bool Enabled() const { return enabled; }
    // Switching on also makes the whitelisted statuses count as success.
    void SetEnabled(bool value);

    // The commands up to and including the one at `start` are done.
    void CorrectBatch(Batch* input, size_t start, HandleBatch callback);

private:
    void OnResyncSuccess(Batch* rest, const HandleBatch& callback);

    bool enabled = false;
};

}  // namespace kelvos
