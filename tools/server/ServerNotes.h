#pragma once

// What the server keeps of a player beside his model: his server notes, which no answer carries to a game. Each key
// is named here once.
namespace kelvos::server {

// The member of a player's document that holds his notes.
inline constexpr char SERVER_NOTES[] = "server";

namespace server_notes {

// The language and the country that his game gave at the login, which the store's offers are chosen by.
inline constexpr char LOCALE[] = "locale";
inline constexpr char COUNTRY[] = "country";
// The jobs that ended while his game was closed, handed over on its way to the login, which the last answer of the
// login's batch names to the game.
inline constexpr char FINISHED_CONTRACTS[] = "finishedContracts";
// What other players' attacks took out of his storages since his last login, which his game learns of only at its
// next login and takes off the amounts that it sends until then.
inline constexpr char TAKEN_UNSEEN[] = "takenUnseen";
// What other players' attacks have changed of his holdings and rating since his last login, as a change to each, for
// his running game, which hears of them with the answer of its next batch and starts again to show the defence.
inline constexpr char DEFENCE_UNSEEN[] = "defenceUnseen";
// When his game was last heard from, noted once a resident turn: residents and searches attack only those away.
inline constexpr char LAST_SEEN[] = "lastSeen";
// What the last answer of his batch pushed, with the batch that it rode on, for that batch sent again.
inline constexpr char LAST_PUSHED[] = "lastPushed";
// The squad's messages for him that wait for the answer of his next batch.
inline constexpr char PUSHED_SQUAD_MESSAGES[] = "pushedSquadMessages";
// The squads that have invited him, each once.
inline constexpr char SQUAD_INVITES[] = "squadInvites";
// The buildings of a granted reward, which the client then tells of constructing.
inline constexpr char REWARDED_BUILDINGS[] = "rewardedBuildings";
// How many opponents he has searched for.
inline constexpr char SEARCHES[] = "searches";
// The opponent of his last search or revenge, and then the attack begun on him, until its report.
inline constexpr char TARGET[] = "target";
// That his game is away from home in a battle, from its beginning to its end.
inline constexpr char IN_BATTLE[] = "inBattle";
// When his game left home to scout a base for a war's attack, as it asked for that base: until the attack begins, or
// a command that his game sends only at home shows that he came back without one.
inline constexpr char LEFT_HOME_TO_SCOUT[] = "leftHomeToScout";
// That units of his went out in a battle, which froze his training queues until it is settled; a battle broken off
// thaws them at the next login.
inline constexpr char UNITS_ARE_OUT[] = "unitsAreOut";
// A battle other than an attack on another player's base, from its beginning to its report: its time and units.
inline constexpr char OTHER_BATTLE[] = "missionBattle";
// The mission whose battle runs; its report does not name it.
inline constexpr char MISSION[] = "mission";
// When his raids begin, the night planned and the night fought, and the raid's battle that runs.
inline constexpr char RAIDS[] = "raids";
// The conflicts whose end his news feed has told of.
inline constexpr char CONFLICT_ENDS_TOLD[] = "conflictEndsTold";
// The store's receipts signed for him and not yet handed in, and those that were credited.
inline constexpr char ISSUED_RECEIPTS[] = "issuedReceipts";
inline constexpr char CREDITED_RECEIPTS[] = "creditedReceipts";
// The offer that he reserved for a purchase with money, until it is bought.
inline constexpr char RESERVED_OFFER[] = "reservedOffer";
// The rewards of his squad's wars that he has still to claim, by war.
inline constexpr char WAR_REWARDS[] = "warRewards";
// His attack in a war that runs, on a participant or a buff base.
inline constexpr char WAR_ATTACK[] = "warAttack";
// Of a resident: his uid in the content.
inline constexpr char RESIDENT[] = "resident";
// Older servers kept the results of his last batches here; a world takes them over once.
inline constexpr char RECENT_BATCHES[] = "recentBatches";

}  // namespace server_notes

}  // namespace kelvos::server
