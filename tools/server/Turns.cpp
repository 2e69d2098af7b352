/*
 * Grants turns name by name under one mutex; a name with requests still waiting rejoins the
 * order's end at Release.
 */
#include "server/Turns.h"

namespace kelvos::server {

Turns::Turn::~Turn() {
    turns.Release();
}

Turns::Turn Turns::Take(const std::string& whose) {
    std::unique_lock lock(mutex);
    const uint64_t ticket = ++lastTicket;
    std::deque<uint64_t>& mine = waiting[whose];
    // The holder's name is left for Release to add, or it would stand in the order twice.
    if (mine.empty() && !(isHeld && holder == whose)) {
        order.push_back(whose);
    }
    mine.push_back(ticket);
    changed.wait(lock, [&] { return !isHeld && !order.empty() && order.front() == whose && mine.front() == ticket; });
    isHeld = true;
    holder = whose;
    order.pop_front();
    mine.pop_front();
    if (mine.empty()) {
        waiting.erase(whose);
    }
    return Turn(*this);
}

void Turns::Release() {
    {
        const std::scoped_lock lock(mutex);
        isHeld = false;
        if (waiting.contains(holder)) {
            order.push_back(holder);
        }
    }
    // Waking a single waiter could pick one whose turn has not come, and nobody would go on.
    changed.notify_all();
}

}  // namespace kelvos::server
