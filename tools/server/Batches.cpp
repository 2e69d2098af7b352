#include "server/Batches.h"

#include "game/server/ServerActions.h"
#include "server/ChatHub.h"
#include "server/Database.h"
#include "server/Residents.h"
#include "server/SessionActions.h"
#include "server/Squads.h"
#include "server/WarActions.h"

namespace kelvos::server {

namespace {

constexpr size_t PLAYER_SECRET_BYTES = 16;

// Whoever knows the secret can be given the token, and the server need not remember it.
std::string AuthTokenOf(const std::string& playerId, const std::string& secret) {
    return playerId + "." + Text::ToHex(Crypto::HmacSha256(secret, "session of " + playerId));
}

// Before what an answer tells of is kept: a client that is answered 503 sends its request again, and must find
// nothing of it done, or a chat line would be published twice.
void HoldRoomFor(const std::string& answer, const std::function<bool(size_t bytes)>& holdAnswer) {
    if (holdAnswer && !holdAnswer(answer.size())) {
        throw NoRoomForAnswer();
    }
}

// What `work` answers, in one transaction of the world, which only its answer commits.
template <typename Work>
auto RunInTransaction(World& world, const Work& work) {
    world.Begin();
    try {
        auto answer = work();
        world.Commit();
        return answer;
    } catch (...) {
        world.Rollback();
        throw;
    }
}

void CheckShapeOf(const Document& batch) {
    // Far more than a client gathers in the seconds between its batches; the world is held for all of them.
    const Document& commands = MemberOf(batch, "commands");
    if (!commands.is_array()) {
        throw Refusal("the batch has no commands");
    }
    if (commands.size() > World::MOST_BATCH_COMMANDS) {
        throw Refusal("the batch has too many commands");
    }
    NumberIn(batch, "lastLoginTime");
    for (const Document& command : commands) {
        TextIn(command, "action");
        NumberIn(command, "requestId");
        NumberIn(command, "time");
    }
}

// What a client sent may be anything, and must not forge lines of the log.
std::string ForTheLog(const std::string& text) {
    constexpr size_t LONGEST = 200;
    std::string line = text.substr(0, LONGEST);
    std::ranges::replace_if(line, [](unsigned char character) { return character < ' '; }, '?');
    return line;
}

}  // namespace

LocalServer::Batches::Batches(const Options& options)
    : saves(options.dataFolder), world(options.dataFolder), options(options), rules(options.contentFolder) {
    world.Begin();
    uint64_t seed = 0;
    const std::string bytes = Crypto::RandomBytes(sizeof(seed));
    std::memcpy(&seed, bytes.data(), sizeof(seed));
    SeedResidents(world, options.residentSeed.value_or(seed));
    CreateResidents(world, rules, options.clock());
    world.Commit();
}

std::string LocalServer::Batches::Answer(const Document& batch, const std::string& origin, const std::string& address,
                                         const std::function<bool(size_t bytes)>& holdAnswer) {
    CheckShapeOf(batch);
    batchAddress = address;
    batchHasMadeAPlayer = false;
    grantedInBatch.clear();
    heardFrom.reset();
    world.Begin();
    try {
        std::string answer = AnswerInTransaction(batch, origin);
        HoldRoomFor(answer, holdAnswer);
        // Committed before it is answered: what the client hears of is kept.
        world.Commit();
        if (heardFrom) {
            lastHeard[*heardFrom] = options.clock();
        }
        return answer;
    } catch (...) {
        world.Rollback();
        // It may be a player that was never kept.
        lastGenerated = {};
        throw;
    }
}

std::string LocalServer::Batches::AnswerInTransaction(const Document& batch, const std::string& origin) {
    // The world's own steps, which concern everybody: one that fails is set aside, and the batch goes on.
    const World::Log log = [this](const std::string& line) { options.log(ForTheLog(line)); };
    PlayResidentTurns(world, rules, saves, options.clock(), log);
    war_actions::AdvanceWars(world, rules, options.clock(), log);
    std::optional<Session> session = OpenSession(batch, origin);
    const Document playerBefore = session ? session->player : Document();
    if (session) {
        heardFrom = session->playerId;
    }

    // Every other batch waits for this one, and a world-wide list reads every player: the commands of one batch
    // read the whole world a few times, and a few thousand records besides.
    constexpr size_t WORLD_READS = 4;
    constexpr size_t OTHER_READS = 2000;
    world.LimitReads(WORLD_READS * world.RecordCount() + OTHER_READS);
    const ScopeGuard unlimit([this] { world.LimitReads(std::nullopt); });
    // Each entry is written out once, which measures it too: the one before as the next command begins, and the last
    // once what was pushed rides on it. A login's answer is the whole player, and was written out twice.
    std::string entries;
    Document last;
    answerBytes = 0;
    for (const Document& command : batch.at("commands")) {
        if (!last.is_null()) {
            entries += entries.empty() ? "" : ",";
            entries += last.dump();
            answerBytes = entries.size();
        }
        last = AnswerCommand(command, session ? &*session : nullptr);
    }
    if (session) {
        // What other players did that concerns this one rides on the last answer of his batch.
        if (!last.is_null()) {
            last["messages"] = PushedWithLostAnswer(session->player, batch);
        }
        MarkSeen(session->player, options.clock());
        CloseSession(*session, playerBefore);
    }
    if (!last.is_null()) {
        entries += entries.empty() ? "" : ",";
        entries += last.dump();
    }
    const int64_t now = options.clock();
    // The members as a whole answer writes them, by their names, with the entries in their place.
    const Document frame = {
        {"protocolVersion", WIRE_VERSION}, {"serverTime", std::to_string(now)}, {"serverTimestamp", now}};
    return Concat(R"({"data":[)", entries, "],", frame.dump().substr(1));
}

// What the last answer pushed is kept until the next batch: a batch whose answer was lost on the way is sent again
// as it was, with the same request ids and tokens, and hears it again.
Document LocalServer::Batches::PushedWithLostAnswer(Document& player, const Document& batch) {
    const Document& commands = batch.at("commands");
    // The tokens tell apart the batches before a login, whose ids begin again at every start.
    const Document sent = {{"lastLoginTime", NumberIn(batch, "lastLoginTime")},
                           {"firstRequestId", commands.front().at("requestId")},
                           {"lastRequestId", commands.back().at("requestId")},
                           {"firstToken", OptionalTextIn(commands.front(), "token")},
                           {"lastToken", OptionalTextIn(commands.back(), "token")},
                           {"count", commands.size()}};
    Document& notes = player[SERVER_NOTES];
    Document pushed = squads::TakePushed(player);
    // The jobs that a login handed over ride on its own batch, the first whose answers the game's contracts hear.
    const bool logsIn = std::ranges::any_of(commands, [](const Document& command) {
        const ActionRow* row = ActionRowOf(OptionalTextIn(command, "action"));
        return row && row->Has(ActionRow::LOGIN);
    });
    if (logsIn && notes.contains(server_notes::FINISHED_CONTRACTS)) {
        if (pushed.is_null()) {
            pushed = Document::object();
        }
        pushed[server_notes::FINISHED_CONTRACTS] =
            Document::array({{{"message", std::move(notes[server_notes::FINISHED_CONTRACTS])}}});
        notes.erase(server_notes::FINISHED_CONTRACTS);
    }
    // A defence settled on the base that his running game shows: the batches of the login that it runs under hear of
    // it, and it starts again to show it. A game on its way to a login is shown it by the login.
    if (const int64_t loginTime = NumberIn(batch, "lastLoginTime");
        loginTime != 0 && loginTime == NumberIn(MemberOf(player, "liveness"), "lastLoginTime") &&
        notes.contains(server_notes::DEFENCE_UNSEEN)) {
        if (pushed.is_null()) {
            pushed = Document::object();
        }
        pushed["delta"] = std::move(notes[server_notes::DEFENCE_UNSEEN]);
        notes.erase(server_notes::DEFENCE_UNSEEN);
    }
    if (const Document& last = MemberOf(notes, server_notes::LAST_PUSHED);
        last.is_object() && last.value("sent", Document()) == sent) {
        Document again = last.at("messages");
        if (!pushed.is_null()) {
            for (Document& envelope : pushed["guild"]) {
                again["guild"].push_back(std::move(envelope));
            }
            for (const auto& [member, change] : MemberOf(pushed, "delta").items()) {
                Document& delta = again["delta"];
                const int64_t before = delta.is_object() ? delta.value(member, int64_t{0}) : 0;
                delta[member] = before + change.get<int64_t>();
            }
        }
        pushed = std::move(again);
    }
    if (pushed.is_null()) {
        notes.erase(server_notes::LAST_PUSHED);
    } else {
        notes[server_notes::LAST_PUSHED] = {{"sent", sent}, {"messages", pushed}};
    }
    return pushed;
}

// Residents, and other players' searches and revenges, attack only those who are away. The time is noted once a
// resident turn, not with every batch.
void LocalServer::Batches::MarkSeen(Document& player, int64_t now) {
    Document& notes = player[SERVER_NOTES];
    if (now - notes.value(server_notes::LAST_SEEN, int64_t{0}) >= RESIDENT_TURN_SECONDS) {
        notes[server_notes::LAST_SEEN] = now;
    }
}

std::optional<LocalServer::Batches::Session> LocalServer::Batches::OpenSession(const Document& batch,
                                                                               const std::string& origin) {
    const std::optional<std::string> playerId = PlayerOfToken(OptionalTextIn(batch, "authKey"));
    if (!playerId) {
        return std::nullopt;
    }
    return Session{*playerId, world.Player(*playerId), NumberIn(batch, "lastLoginTime"), origin};
}

// The results are kept with the changes, so that a resent batch is known even after a crash.
void LocalServer::Batches::CloseSession(Session& session, const Document& playerBefore) {
    world.KeepResults(session.playerId, session.changes);
    if (session.player != playerBefore) {
        world.SaveSession(session.playerId, session.player);
    }
}

Document LocalServer::Batches::AnswerCommand(const Document& command, Session* session) {
    const std::string action = TextIn(command, "action");
    Document result;
    commandStatus = ServerConstants::STATUS_CODE_SUCCESS;
    ServerConstants::Status status = ServerConstants::STATUS_CODE_SUCCESS;
    const std::optional<Refused> refused = RunOnSavepoint(world, [&] {
        // Once the answer is as long as it may be, what comes after it costs nothing.
        if (answerBytes >= World::LONGEST_BATCH_ANSWER) {
            throw Refusal("the batch's answer is as long as it may be");
        }
        result = RunCommand(action, command, session);
        status = commandStatus;
    });
    if (refused) {
        status = refused->status;
        result = refused->result;
        options.log(ForTheLog(fmt::format("Refused {}: {}", action, refused->reason)));
    }
    return {{"requestId", command.at("requestId")},
            {"messages", nullptr},
            {"result", result},
            {"status", static_cast<int32_t>(status)}};
}

Document LocalServer::Batches::RunCommand(const std::string& action, const Document& command, Session* session) {
    if (const auto signIn = SignInRows().find(action); signIn != SignInRows().end()) {
        return (this->*signIn->second)(command);
    }
    if (!session) {
        throw Refusal("the batch has no valid token", ServerConstants::STATUS_CODE_NOT_AUTHORIZED);
    }
    if (const Document& named = MemberOf(MemberOf(command, "args"), "playerId");
        !named.is_null() && named != session->playerId) {
        throw Refusal("the command is another player's", ServerConstants::STATUS_CODE_NOT_AUTHORIZED);
    }
    // A client has no login time until it has logged in.
    const ActionRow* row = ActionRowOf(action);
    const bool isLoggingIn = session->loginTime == 0 && row && row->Has(ActionRow::BEFORE_LOGIN);
    if (!isLoggingIn && session->loginTime != NumberIn(session->player["liveness"], "lastLoginTime")) {
        throw Refusal("the player has logged in again since", ServerConstants::LOGIN_TIME_MISMATCH);
    }
    return RunPlayerCommand(ServedAction(action), command, *session);
}

// Request ids begin again at each login; only a command's token is its own.
Document LocalServer::Batches::RunPlayerCommand(const ActionRow& row, const Document& command, Session& session) {
    const std::string token = OptionalTextIn(command, "token");
    if (!token.empty()) {
        if (session.changes.contains(token)) {
            return session.changes.at(token);
        }
        if (std::optional<Document> kept = world.KeptResult(session.playerId, token)) {
            return std::move(*kept);
        }
    }

    // On a copy, which a refusal leaves behind.
    Document player = session.player;
    const int64_t now = options.clock();
    const auto heard = lastHeard.find(session.playerId);
    const int64_t earliest = EarliestActed(
        session.player, heard == lastHeard.end() ? std::nullopt : std::optional<int64_t>(heard->second), now);
    const CommandFrame frame = {
        session.playerId, ActedAt(NumberIn(command, "time"), now, earliest), now, rules, saves, session.origin, world};
    // A command may change only other records than the sender's, such as his squad's or its war's.
    const int64_t changesBefore = world.Store().TotalChangeCount();
    Document result;
    const auto prepare = [this](ActionCall& call) {
        call.receiptKey = options.receiptKey;
        call.grantedEarlierInBatch = grantedInBatch;
        call.allowNewPlayer = [this] { CheckNewPlayerAllowed(); };
    };
    const auto finish = [&](const ActionCall& call) {
        commandStatus = call.status;
        // Only what a command that went through granted; a refused one leaves nothing behind.
        for (const auto& [currency, amount] : call.grantedUnheard) {
            grantedInBatch[currency] += amount;
        }
        if (row.Has(ActionRow::LOGIN)) {
            LogPassedBy(call);
        }
        // A row marked never kept can safely be run again: a login, whose answer is the whole player, and a poll of
        // the squad's feed, which notes only the place that its game asked from, and whose answer, run again, brings
        // what came after that place since, which the feed holds for it. What changed nothing is answered anew, unless
        // it took over amounts beside an earlier grant of its batch: sent again, that grant's command is answered from
        // what was kept, and this one would take the grant back.
        const bool isKept = world.Store().TotalChangeCount() != changesBefore || call.player != session.player ||
                            (call.args.contains("cs") && !call.grantedEarlierInBatch.empty());
        if (!token.empty() && !row.Has(ActionRow::NEVER_KEPT) && call.status == ServerConstants::STATUS_CODE_SUCCESS &&
            isKept) {
            session.changes[token] = call.result;
        }
        result = call.result;
    };
    RunInFrame(frame, std::string(row.name), MemberOf(command, "args"), player, prepare, finish);
    session.player = std::move(player);
    return result;
}

void LocalServer::Batches::LogPassedBy(const ActionCall& call) {
    for (const std::string& building : call.base.PassedByBuildings()) {
        options.log(ForTheLog(
            fmt::format("Passed by {} of player {}: the content has no such building", building, call.playerId)));
    }
    for (const std::string& work : call.schedule.PassedByWork()) {
        options.log(ForTheLog(fmt::format(
            "Passed by the contract {} of player {}: the base or the content has no such building or product", work,
            call.playerId)));
    }
}

std::optional<std::string> LocalServer::Batches::PlayerOfToken(const std::string& token) {
    const std::string playerId = token.substr(0, token.find('.'));
    const std::optional<std::string> secret = world.CommittedSecretOf(playerId);
    if (!secret || !Crypto::SecretsEqual(token, AuthTokenOf(playerId, *secret))) {
        return std::nullopt;
    }
    return playerId;
}

std::string LocalServer::Batches::AnswerChat(const std::string& playerId, const Document& request,
                                             const std::function<bool(size_t bytes)>& holdAnswer) {
    return RunInTransaction(world, [&] {
        std::string answer = server::AnswerChat(world, playerId, request, options.clock()).dump();
        HoldRoomFor(answer, holdAnswer);
        return answer;
    });
}

LocalServer::Credentials LocalServer::Batches::CreatePlayer() {
    return RunInTransaction(world, [this] { return AddNewPlayer(); });
}

LocalServer::Credentials LocalServer::Batches::AddNewPlayer() {
    const Credentials credentials = {SaveFolder::NewId(), Text::ToHex(Crypto::RandomBytes(PLAYER_SECRET_BYTES))};
    world.AddPlayer(
        credentials.playerId, credentials.secret,
        session_actions::MakeNewPlayer(rules, credentials.playerId, options.newPlayerFaction, options.clock()));
    return credentials;
}

Document LocalServer::Batches::GeneratePlayer(const Document& command) {
    const std::string commandToken = OptionalTextIn(command, "token");
    if (commandToken.empty() || commandToken != lastGenerated.first) {
        CheckNewPlayerAllowed();
        const Credentials credentials = AddNewPlayer();
        lastGenerated = {commandToken, Document{{"playerId", credentials.playerId}, {"secret", credentials.secret}}};
    }
    return lastGenerated.second;
}

// Every player is read by every world-wide list from then on, and a client makes one at its first start. The times
// of an address are noted as its players are made, and kept even if the batch fails: they bound the attempts.
void LocalServer::Batches::CheckNewPlayerAllowed() {
    constexpr size_t MOST_PLAYERS_PER_ADDRESS = 10;
    constexpr int64_t WINDOW_SECONDS = 3600;
    if (batchHasMadeAPlayer) {
        throw Refusal("a batch makes one player at most");
    }
    if (!batchAddress.empty()) {
        const int64_t now = options.clock();
        for (auto made = playersMadeBy.begin(); made != playersMadeBy.end();) {
            std::deque<int64_t>& times = made->second;
            while (!times.empty() && now - times.front() >= WINDOW_SECONDS) {
                times.pop_front();
            }
            made = times.empty() ? playersMadeBy.erase(made) : std::next(made);
        }
        std::deque<int64_t>& times = playersMadeBy[batchAddress];
        if (times.size() >= MOST_PLAYERS_PER_ADDRESS) {
            throw Refusal("the address has made all the players that it may for an hour");
        }
        times.push_back(now);
    }
    batchHasMadeAPlayer = true;
}

// The request token is Base64 of a signature, a dot and the signed JSON. Its "expires" is the client's present
// time, and so says nothing.
Document LocalServer::Batches::IssueAuthToken(const Document& command) {
    const Document& args = MemberOf(command, "args");
    const std::string playerId = TextIn(args, "playerId");
    const std::optional<std::string> secret = world.SecretOf(playerId);
    const std::string signedText = Text::FromBase64(TextIn(args, "requestToken")).value_or("");
    const size_t dot = signedText.find('.');
    if (secret && dot != std::string::npos) {
        const std::string payload = signedText.substr(dot + 1);
        const std::string signature = Text::ToUpper(Text::ToHex(Crypto::HmacSha256(*secret, payload)));
        if (Crypto::SecretsEqual(signedText.substr(0, dot), signature) &&
            MemberOf(ParseOutsideJson(payload), "userId") == playerId) {
            return AuthTokenOf(playerId, *secret);
        }
    }
    throw Refusal("the player is unknown or the secret is wrong", ServerConstants::STATUS_CODE_NOT_AUTHORIZED);
}

// The batches' own rows: the sign-in's commands, which come before the batch has a session.
const std::map<std::string_view, LocalServer::Batches::SignIn>& LocalServer::Batches::SignInRows() {
    static const std::map<std::string_view, SignIn> ROWS = {
        {ServerAction::AUTH_PREAUTH_GENERATE_PLAYER, &Batches::GeneratePlayer},
        {ServerAction::AUTH_GET_AUTH_TOKEN, &Batches::IssueAuthToken},
    };
    return ROWS;
}

}  // namespace kelvos::server
