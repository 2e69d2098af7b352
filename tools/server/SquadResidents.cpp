/*
 * Each action takes one resident's turn and starts from that resident's membership, so a resident
 * without a squad does nothing. Talking, asking and giving end as entries in the squad's chat or
 * message list, which is also the memory between turns: the wait between requests and the check
 * for a gift already made are both read back from recent messages, not from a state kept here.
 * Gifts and admissions also change the player's stored document, which is saved before the message
 * that tells of it is posted.
 */
#include "server/SquadResidents.h"

#include "server/Squads.h"

// What residents do in their squads on the server's clock: they talk, ask for troops, give troops to the
// players who ask, and let in those who apply.
namespace kelvos::server::squad_residents {

namespace {

constexpr size_t RECENT_MESSAGES = 50;
// A resident asks again only when its last request is this old.
constexpr int64_t REQUEST_INTERVAL_SECONDS = 3600;
constexpr int64_t REQUEST_CAPACITY = 10;
constexpr int64_t RESIDENT_GIFT = 1;
// AES works on blocks of 16 bytes, and CBC needs an initialization vector of just one block.
constexpr size_t IV_BYTES = 16;

std::optional<SquadMembership> SquadOf(ResidentTurn& turn) {
    return turn.world.MembershipOf(turn.residentId);
}

// One of the content's lines of a kind.
std::string PickText(ResidentTurn& turn, const std::string& kind) {
    // The pointers lead into the rules' own lines, so the list must not outlive this call.
    std::vector<const std::string*> texts;
    for (const ResidentLine& line : turn.rules.residentLines) {
        if (line.kind == kind) {
            texts.push_back(&line.text);
        }
    }
    // With no line of the kind, nothing is drawn and the text is empty: Talk then stays silent,
    // while AskForTroops still posts its request, without words.
    return texts.empty() ? std::string() : *texts[turn.Pick(texts.size())];
}

// Sealed as a client seals its lines, so that the members' clients open it with the squad's key.
std::string SealedLine(const std::string& key, const std::string& name, const std::string& text, int64_t time) {
    const std::string line = Document{{"userName", name}, {"text", text}, {"timestamp", std::to_string(time)}}.dump();
    // A fresh vector for each line makes equal texts seal differently under the same key. It
    // travels beside the sealed text because opening needs it.
    const std::string iv = Crypto::RandomBytes(IV_BYTES);
    const std::optional<std::string> keyBytes = Text::FromBase64(key);
    // A key that is not valid base64, or a failed encryption, ends in an empty string, which Talk
    // takes as a reason to post nothing.
    const std::optional<std::string> sealed = keyBytes ? Crypto::EncryptAesCbc(*keyBytes, iv, line) : std::nullopt;
    return sealed ? Document{{"msg", Text::ToBase64(*sealed)}, {"iv", Text::ToBase64(iv)}}.dump() : std::string();
}

// The troop that a resident of the faction gives: the first level of the faction's first troop.
const UnitRule* GiftFor(ResidentTurn& turn, const std::string& faction) {
    const UnitRule* gift = nullptr;
    for (const auto& [uid, unit] : turn.rules.units.All()) {
        // The lowest level present wins, whether or not it is 1, and among equals the first one
        // met stays. A faction without troops yields null, which GiveTroops checks in its loop
        // condition.
        if (unit.faction == faction && unit.housing.storage == std::string_view(TROOP_HOUSING.storage) &&
            (!gift || unit.level < gift->level)) {
            gift = &unit;
        }
    }
    return gift;
}

// Sums size times count over all givers: a troop of size 2, with 3 from one giver and 1 from
// another, takes 8. A uid unknown to the rules counts as size 1, and a count that is no integer
// adds nothing.
int64_t DonatedTo(const Document& player, const RuleBook& rules) {
    int64_t used = 0;
    for (const auto& [uid, senders] : MemberOf(MemberOf(player, "playerModel"), "donatedTroops").items()) {
        const UnitRule* unit = rules.units.TryGet(uid);
        for (const auto& [sender, count] : senders.items()) {
            used += (unit ? unit->size : 1) * (count.is_number_integer() ? count.get<int64_t>() : 0);
        }
    }
    return used;
}

}  // namespace

void Talk(ResidentTurn& turn) {
    const std::optional<SquadMembership> member = SquadOf(turn);
    const std::string text = PickText(turn, "chat");
    if (!member || text.empty()) {
        return;
    }
    const SquadRecord squad = turn.world.ExistingSquad(member->squadId);
    const std::string sealed = SealedLine(squad.chatKey, squads::NameOf(turn.world, turn.residentId), text, turn.time);
    if (!sealed.empty()) {
        turn.world.AddChatLine(
            squad.id, Document{{"sender", squads::ChatIdOf(turn.residentId)}, {"message", sealed}}.dump(), turn.time);
    }
}

void AskForTroops(ResidentTurn& turn) {
    const std::optional<SquadMembership> member = SquadOf(turn);
    if (!member) {
        return;
    }
    // The resident's own earlier request blocks a new one while it is younger than the interval.
    // At time 10000 a request from 6401 still blocks, one from 6400 no longer does.
    for (const SquadMessage& message : turn.world.MessagesSince(member->squadId, turn.residentId, 0, RECENT_MESSAGES)) {
        if (message.type == "troopRequest" && message.senderId == turn.residentId &&
            message.time > turn.time - REQUEST_INTERVAL_SECONDS) {
            return;
        }
    }
    squads::Post(turn.world, member->squadId, "troopRequest", turn.residentId, turn.time,
                 {{"totalCapacity", REQUEST_CAPACITY},
                  {"amount", REQUEST_CAPACITY},
                  {"troopDonationLimit", std::max<int64_t>(1, turn.rules.Constant("max_per_user_troop_donation"))}},
                 PickText(turn, "request"));
}

// To the newest open request of a player who is no resident, one troop, when it fits.
void GiveTroops(ResidentTurn& turn) {
    const std::optional<SquadMembership> member = SquadOf(turn);
    if (!member) {
        return;
    }
    const SquadRecord squad = turn.world.ExistingSquad(member->squadId);
    const UnitRule* gift = GiftFor(turn, squad.faction);
    const std::vector<SquadMessage> recent =
        turn.world.MessagesSince(member->squadId, turn.residentId, 0, RECENT_MESSAGES);
    for (auto request = recent.rbegin(); gift && request != recent.rend(); ++request) {
        const std::string& askerId = request->senderId;
        // Requests of residents, and of players who have since left for another squad or none, are
        // passed over and the search goes on to older ones.
        if (request->type != "troopRequest" || askerId == turn.residentId || turn.world.IsResident(askerId) ||
            !turn.world.MembershipOf(askerId) || turn.world.MembershipOf(askerId)->squadId != squad.id) {
            continue;
        }
        // The request's id is compared as text because the donation posted below stores it as
        // text; the two forms must stay alike or a resident would give twice to one request.
        const bool given = std::ranges::any_of(recent, [&](const SquadMessage& each) {
            return each.type == "troopDonation" && each.senderId == turn.residentId &&
                   MemberOf(MemberOf(each.body, "data"), "requestId") == std::to_string(request->id);
        });
        Document asker = turn.world.Player(askerId);
        // A request without an integer capacity counts as having no room.
        const int64_t capacity = MemberOf(MemberOf(request->body, "data"), "totalCapacity").is_number_integer()
                                     ? request->body["data"]["totalCapacity"].get<int64_t>()
                                     : 0;
        // A gift may fill the room exactly: with capacity 10 and 9 taken, size 1 fits and size 2
        // does not. Either refusal ends the turn, so older requests are not tried.
        if (given || DonatedTo(asker, turn.rules) + gift->size * RESIDENT_GIFT > capacity) {
            return;
        }
        Document& senders = asker["playerModel"]["donatedTroops"][gift->uid];
        // Indexing creates a missing entry as null, and value() throws on anything but an object,
        // hence the check. The gift adds to what this resident gave earlier.
        const int64_t before = senders.is_object() ? senders.value(turn.residentId, int64_t{0}) : 0;
        senders[turn.residentId] = before + RESIDENT_GIFT;
        turn.world.SavePlayer(askerId, asker);
        squads::Post(turn.world, squad.id, "troopDonation", turn.residentId, turn.time,
                     {{"troopsDonated", {{gift->uid, RESIDENT_GIFT}}},
                      {"requestId", std::to_string(request->id)},
                      {"recipientId", askerId},
                      {"amount", RESIDENT_GIFT}});
        return;
    }
}

// An owner lets in those who applied and whom the squad's own rules admit.
void LetApplicantsIn(ResidentTurn& turn) {
    const std::optional<SquadMembership> member = SquadOf(turn);
    if (!member || member->rank != SquadRank::Owner) {
        return;
    }
    SquadRecord squad = turn.world.ExistingSquad(member->squadId);
    const Document applications = squad.extra.value("applications", Document::array());
    if (applications.empty()) {
        return;
    }
    // The list is emptied and saved before anyone is judged, so applicants turned down below do
    // not stay on it. The loop runs over the copy taken above.
    squad.extra["applications"] = Document::array();
    turn.world.SaveSquad(squad);
    const int64_t limit = std::max<int64_t>(1, turn.rules.Constant("squad_member_limit"));
    for (const Document& applicant : applications) {
        const std::string applicantId = applicant.is_string() ? applicant.get<std::string>() : std::string();
        // Members are counted anew for each applicant, since each admission takes a place: with a
        // limit of 50 and 49 members, the first who qualifies joins and the next is passed over.
        // The membership check also skips an id listed twice.
        if (applicantId.empty() || !turn.world.HasPlayer(applicantId) || turn.world.MembershipOf(applicantId) ||
            static_cast<int64_t>(turn.world.MembersOf(squad.id).size()) >= limit) {
            continue;
        }
        const Document player = turn.world.Player(applicantId);
        // A score equal to the squad's minimum is enough.
        if (squads::FactionOf(player) != squad.faction || squads::ScoreOf(player) < squad.minScore) {
            continue;
        }
        turn.world.AddMember(squad.id, applicantId, SquadRank::Member, turn.time);
        // Read again after the join, so that the save does not write back a document taken before
        // it.
        Document updated = turn.world.Player(applicantId);
        squads::UpdateGuildInfo(turn.world, applicantId, updated);
        turn.world.SavePlayer(applicantId, updated);
        squads::Post(turn.world, squad.id, "joinRequestAccepted", applicantId, turn.time,
                     {{"acceptor", turn.residentId}});
        // This second post names the applicant in its last argument, and its id is the one the
        // pushed notification is built from.
        const int64_t id = squads::Post(turn.world, squad.id, "joinRequestAccepted", applicantId, turn.time,
                                        {{"acceptor", turn.residentId}}, {}, applicantId);
        squads::PushTo(turn.world, applicantId,
                       {{"notification", squads::NotificationOf(turn.world, *turn.world.Message(id))},
                        {"guildId", squad.id},
                        {"guildName", Text::UrlEscape(squad.name)}});
    }
}

}  // namespace kelvos::server::squad_residents
