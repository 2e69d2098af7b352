#pragma once

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <string>

namespace kelvos::server {

// Lets the holders of the world in one at a time, whoever they are in turn: each one's requests queue behind each
// other in the order of their coming, and those who wait take turns in the order of their first request, so that a
// request waits for about one of each other who waits, however many one sends at once. The order is the order in
// which the requests asked, by a number that grows with each, and nothing else: no clock.
class Turns {
public:
    // The world while it is held, from the turn's coming to its destruction.
    class Turn {
    public:
        ~Turn();
        Turn(const Turn&) = delete;
        Turn& operator=(const Turn&) = delete;

    private:
        friend class Turns;
        explicit Turn(Turns& turns) : turns(turns) {}

        Turns& turns;
    };

    // Waits for the turn of whoever asks; an empty name is one more of them.
    [[nodiscard]] Turn Take(const std::string& whose);

private:
    void Release();

    std::mutex mutex;
    std::condition_variable changed;
    bool isHeld = false;
    // Who holds the world while it is held. His next request waits until his turn is over, behind those who wait.
    std::string holder;
    uint64_t lastTicket = 0;
    // Those who wait, in the order of their turns, each once.
    std::deque<std::string> order;
    // The tickets of each one's requests, in the order of their asking.
    std::map<std::string, std::deque<uint64_t>> waiting;
};

}  // namespace kelvos::server
