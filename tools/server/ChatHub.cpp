/*
 * Handles one chat request in a single pass: it checks who is asking, finds the channel of the
 * player's squad, answers the subscriptions, stores the publications and then reads lines back.
 * The steps share a map of cursors by channel, in which a subscription's cursor wins over one from
 * "since". Publications are stored before lines are read, so a player's own words can come back in
 * the same answer.
 */
#include "server/ChatHub.h"

#include "server/Squads.h"

namespace kelvos::server {

namespace {

// An envelope is the Base64 of a line of a few hundred characters; anything much longer is no chat line.
constexpr size_t LONGEST_ENVELOPE = 8192;
constexpr size_t MOST_REQUESTS = 20;

// An absent list comes back as null, over which the callers' loops run zero times. The limit holds
// for each list apart: 20 entries pass, 21 refuse the whole request.
const Document& ListIn(const Document& request, const std::string& name) {
    const Document& list = MemberOf(request, name);
    if (!list.is_null() && (!list.is_array() || list.size() > MOST_REQUESTS)) {
        throw Refusal(name + " is not a short list");
    }
    return list;
}

}  // namespace

Document AnswerChat(World& world, const std::string& playerId, const Document& request, int64_t now) {
    if (OptionalTextIn(request, "userId") != squads::ChatIdOf(playerId)) {
        throw Refusal("the chat user is not the token's player", ServerConstants::STATUS_CODE_NOT_AUTHORIZED);
    }
    const std::optional<SquadMembership> membership = world.MembershipOf(playerId);
    // A player's one channel is his squad's; stored by the squad's own id, it goes when the squad does.
    const std::string squadId = membership ? membership->squadId : std::string();
    const std::string channel = membership ? squads::ChatIdOf(squadId) : std::string();
    // Without a squad the channel is empty, and the first test keeps an empty name from matching
    // it.
    const auto isOwn = [&](const std::string& named) { return !channel.empty() && named == channel; };

    Document answer = {{"subscribed", Document::object()}, {"channels", Document::object()}};
    std::map<std::string, int64_t> cursors;
    for (const Document& subscription : ListIn(request, "subscribe")) {
        const std::string named = OptionalTextIn(subscription, "channel");
        answer["subscribed"][named] = isOwn(named);
        if (isOwn(named)) {
            const Document& history = MemberOf(subscription, "history");
            const int64_t wanted = history.is_number_integer() ? history.get<int64_t>() : 0;
            // A wanted history of 10 becomes the cursor -11 and 0 becomes -1, so a new
            // subscriber's cursor is negative even when he asks for no history.
            cursors[named] = -1 - std::clamp<int64_t>(wanted, 0, World::CHAT_HISTORY_LENGTH);
        }
    }
    for (const Document& publication : ListIn(request, "publish")) {
        const std::string named = OptionalTextIn(publication, "channel");
        const std::string message = OptionalTextIn(publication, "message");
        // A line that fails these tests is dropped without a refusal, and the rest of the request
        // still counts.
        if (isOwn(named) && !message.empty() && message.size() <= LONGEST_ENVELOPE) {
            world.AddChatLine(squadId, Document{{"sender", squads::ChatIdOf(playerId)}, {"message", message}}.dump(),
                              now);
        }
    }
    if (const Document& since = MemberOf(request, "since"); since.is_object()) {
        for (const auto& [named, cursor] : since.items()) {
            if (isOwn(named) && cursor.is_number_integer() && !cursors.contains(named)) {
                cursors[named] = cursor.get<int64_t>();
            }
        }
    }
    for (const auto& [named, cursor] : cursors) {
        const size_t most = cursor < 0 ? static_cast<size_t>(-1 - cursor) : World::CHAT_HISTORY_LENGTH;
        Document messages = Document::array();
        // A new subscriber who gets no lines is still given the latest id, so his next request can
        // ask for just what follows.
        int64_t next = cursor < 0 ? world.LastChatLineId(squadId) : cursor;
        if (most > 0) {
            for (const World::ChatLine& line : world.ChatLinesSince(squadId, cursor, most)) {
                const Document stored = Document::parse(line.text, nullptr, false);
                messages.push_back(
                    {{"sender", OptionalTextIn(stored, "sender")}, {"message", OptionalTextIn(stored, "message")}});
                next = line.id;
            }
        }
        answer["channels"][named] = {{"messages", std::move(messages)}, {"next", next}};
    }
    return answer;
}

}  // namespace kelvos::server
