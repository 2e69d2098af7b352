#pragma once

// The status of every answer, as the client reads it and the local server gives it, each code written once. The
// server answers with these names; the game compares against them.
namespace kelvos::ServerConstants {

enum Status : uint32_t {
    STATUS_CODE_SUCCESS = 0,
    STATUS_CODE_NOT_MODIFIED = 14,
    // The server does not have the action.
    STATUS_CODE_UNKNOWN_ACTION = 700,
    STATUS_CODE_BAD_INPUT = 701,
    // The batch has no valid token, or the command is another player's.
    STATUS_CODE_NOT_AUTHORIZED = 800,
    LOGIN_TIME_MISMATCH = 917,
    // A receipt of the store that is forged, altered or another player's; the client drops it.
    STATUS_CODE_RECEIPT_REFUSED = 920,
    STATUS_CODE_EXTERNAL_ACCOUNT_AUTH_FAILURE = 1318,
    INACTIVE_PLAYER_IDENTITY = 1900,
    DESYNC_BANNED = 1999,
    TRANSFER_CONSENT_REQUIRED = 2001,
    UNSUPPORTED_DEVICE_TYPE = 2010,
    STATUS_CODE_PVP_TARGET_IS_UNDER_PROTECTION = 2100,
    // Another player's attack on the base runs: one attacker at a time.
    STATUS_CODE_PVP_TARGET_IS_UNDER_ATTACK = 2101,
    // The player's game is running: his base is his to change.
    STATUS_CODE_PVP_TARGET_IS_ONLINE = 2102,
    STATUS_CODE_PVP_TARGET_NOT_FOUND = 2103,
    STATUS_CODE_PVP_TARGET_BANNED = 2104,
    STATUS_CODE_PVP_TARGET_IS_INVALID = 2105,
    STATUS_CODE_PVP_TARGET_PLANET_MISMATCH = 2106,
    STATUS_CODE_PVP_TARGET_HAS_RELOCATED = 2107,
    REPLAY_DATA_NOT_FOUND = 2110,
    STATUS_CODE_ALREADY_REGISTERED = 2200,
    STATUS_CODE_PERMANENTLY_LINKED = 2201,
    STATUS_CODE_EXTERNAL_ACCOUNT_IS_SAME = 2202,
    STATUS_CODE_GUILD_MIN = 2300,
    STATUS_CODE_ALREADY_IN_A_GUILD = 2300,
    STATUS_CODE_GUILD_NAME_TAKEN = 2301,
    STATUS_CODE_GUILD_IS_FULL = 2302,
    STATUS_CODE_GUILD_NOT_OPEN_ENROLLMENT = 2303,
    STATUS_CODE_GUILD_SCORE_REQ_NOT_MET = 2304,
    STATUS_CODE_GUILD_WRONG_FACTION = 2305,
    STATUS_CODE_NOT_IN_GUILD = 2306,
    // The squad is no more: every member has left it.
    STATUS_CODE_GUILD_NOT_FOUND = 2307,
    STATUS_CODE_NOT_ENOUGH_GUILD_RANK = 2309,
    // Another player's action or a phase change came first, so what the player saw when he acted is gone: one of
    // the squad statuses, forgiven as they are, after which the game tells the player and asks for what changed.
    STATUS_CODE_GUILD_OVERTAKEN = 2310,
    STATUS_CODE_NOT_IN_SAME_GUILD = 2315,
    // The giver does not have the troops.
    STATUS_CODE_CANNOT_DEDUCT_NEGATIVE_AMOUNT = 2316,
    STATUS_CODE_CAN_ONLY_DONATE_TROOPS = 2318,
    STATUS_CODE_NOT_ENOUGH_GUILD_TROOP_CAPACITY = 2319,
    STATUS_CODE_TOO_SOON_TO_REQUEST_TROOPS_AGAIN = 2320,
    STATUS_CODE_PLAYER_IS_IN_SQUAD_WAR = 2321,
    STATUS_CODE_GUILD_MAX = 2322,
    STATUS_CODE_GUILD_WAR_BASE_ALREADY_OWNED = 2402,
    STATUS_CODE_GUILD_WAR_BASE_UNDER_ATTACK = 2403,
    STATUS_CODE_GUILD_WAR_PARTICIPANT_IN_ATTACK = 2404,
    STATUS_CODE_GUILD_WAR_NOT_ENOUGH_TURNS = 2406,
    STATUS_CODE_GUILD_WAR_NOT_ENOUGH_VICTORY_POINTS = 2407,
    STATUS_CODE_GUILD_WAR_WRONG_PHASE = 2409,
    STATUS_CODE_GUILD_WAR_CANNOT_CLAIM_EXPIRED_REWARD = 2413,
    STATUS_CODE_GUILD_WAR_EXPIRED = 2414,
    STATUS_CODE_GUILD_WAR_PLAYER_UNDER_ATTACK = 2418,
    STATUS_CODE_GUILD_WAR_BUFF_BASE_OWNER_CHANGE = 2421,
    STATUS_CODE_CANNOT_UNLOCK_ALREADY_AVAILABLE_PERK = 2502,
    STATUS_CODE_CANNOT_UPGRADE_PERK_NONSEQUENTIALLY = 2504,
    DEACTIVATE_EQUIPMENT_FAILED = 2604,
    // The client's checksum was wrong, and the server refused the command, or applied it all the same.
    UNSYNCHRONIZED = 5000,
    SUCCESS_WITH_DESYNC = 5001,
    RECEIPT_STATUS_COMPLETE = 0,
    // A receipt whose purchase was granted already, handed in again: a success that grants nothing more.
    RECEIPT_STATUS_INITIATED = 6300,
};

}  // namespace kelvos::ServerConstants

// The keys of the protocol's envelopes and of its sign-in.
namespace kelvos::Properties {

inline constexpr const char* ACTION = "action";
inline constexpr const char* ARGS = "args";
inline constexpr const char* AUTH_KEY = "authKey";
inline constexpr const char* BATCH = "batch";
inline constexpr const char* COMMANDS = "commands";
inline constexpr const char* DATA = "data";
inline constexpr const char* EXPIRES = "expires";
inline constexpr const char* DATA_TRANSFER_CONSENT_SIGNATURE = "dataTransferConsentSignature";
inline constexpr const char* SKIP_TRANSFER_CONSENT_POPUP = "skipTransferConsent";
inline constexpr const char* LAST_LOGIN_TIME = "lastLoginTime";
inline constexpr const char* MESSAGES = "messages";
inline constexpr const char* PICKUP_MESSAGES = "pickupMessages";
inline constexpr const char* PLAYER_ID = "playerId";
inline constexpr const char* PROTOCOL_VERSION = "protocolVersion";
inline constexpr const char* REQUEST_ID = "requestId";
inline constexpr const char* TOKEN = "token";
inline constexpr const char* REQUEST_TOKEN = "requestToken";
inline constexpr const char* RESULT = "result";
inline constexpr const char* SERVER_TIME = "serverTime";
inline constexpr const char* SERVER_TIMESTAMP = "serverTimestamp";
inline constexpr const char* NOTIFICATION = "notification";
inline constexpr const char* STATUS = "status";
inline constexpr const char* TIME = "time";
inline constexpr const char* USER_ID = "userId";
inline constexpr const char* PREFIX = "prefix";
inline constexpr const char* CLIENT_CHECKSUM_STRING = "clientState";
inline constexpr const char* DEVICE_TYPE = "deviceType";

}  // namespace kelvos::Properties
