/*
 * Offers each waiting request to the handler and collects the answers; a request without one stays
 * waiting for the next poll.
 */
#include "runtime/engine/io/WebTransport.h"

namespace kelvos::engine {

std::vector<WebTransport::Completion> InProcessTransport::Poll() {
    std::vector<Completion> completions;
    for (const uint64_t id : KeysOf(waiting)) {
        if (std::optional<HttpResponse> response = handler(waiting.at(id))) {
            completions.push_back({id, std::move(*response)});
            waiting.erase(id);
        }
    }
    return completions;
}

}  // namespace kelvos::engine
