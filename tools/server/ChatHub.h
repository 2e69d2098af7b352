#pragma once

#include "server/World.h"

namespace kelvos::server {

// The squad chat of the local world. A client posts what it has to say and is answered with what is new on its
// channels since its cursors. A player reads and writes only the channel of his own squad, under the chat id of
// his own player id; lines are the clients' sealed envelopes, which the hub keeps (the last fifty of a channel) and
// hands on without ever opening, so it never needs the squad's key.
//
// The request: {"userId", "subscribe": [{"channel", "history"}], "publish": [{"channel", "message"}],
// "since": {channel: the id of the last line seen, or -1 - history for a new subscriber}}.
// The answer: {"subscribed": {channel: granted}, "channels": {channel: {"messages": [{"sender", "message"}],
// "next": id}}}.
Document AnswerChat(World& world, const std::string& playerId, const Document& request, int64_t now);

}  // namespace kelvos::server
