#pragma once

// The status codes of answers that the client knows by name.
namespace kelvos::ServerConstants {

inline constexpr uint32_t STATUS_CODE_SUCCESS = 0;
inline constexpr uint32_t STATUS_CODE_NOT_MODIFIED = 14;
inline constexpr uint32_t STATUS_CODE_BAD_INPUT = 701;
inline constexpr uint32_t LOGIN_TIME_MISMATCH = 917;
inline constexpr uint32_t STATUS_CODE_EXTERNAL_ACCOUNT_AUTH_FAILURE = 1318;
inline constexpr uint32_t INACTIVE_PLAYER_IDENTITY = 1900;
inline constexpr uint32_t DESYNC_BANNED = 1999;
inline constexpr uint32_t TRANSFER_CONSENT_REQUIRED = 2001;
inline constexpr uint32_t UNSUPPORTED_DEVICE_TYPE = 2010;
inline constexpr uint32_t STATUS_CODE_PVP_TARGET_IS_UNDER_PROTECTION = 2100;
inline constexpr uint32_t STATUS_CODE_PVP_TARGET_IS_UNDER_ATTACK = 2101;
inline constexpr uint32_t STATUS_CODE_PVP_TARGET_IS_ONLINE = 2102;
inline constexpr uint32_t STATUS_CODE_PVP_TARGET_NOT_FOUND = 2103;
inline constexpr uint32_t STATUS_CODE_PVP_TARGET_BANNED = 2104;
inline constexpr uint32_t STATUS_CODE_PVP_TARGET_IS_INVALID = 2105;
inline constexpr uint32_t STATUS_CODE_PVP_TARGET_PLANET_MISMATCH = 2106;
inline constexpr uint32_t STATUS_CODE_PVP_TARGET_HAS_RELOCATED = 2107;
inline constexpr uint32_t REPLAY_DATA_NOT_FOUND = 2110;
inline constexpr uint32_t STATUS_CODE_ALREADY_REGISTERED = 2200;
inline constexpr uint32_t STATUS_CODE_PERMANENTLY_LINKED = 2201;
inline constexpr uint32_t STATUS_CODE_EXTERNAL_ACCOUNT_IS_SAME = 2202;
inline constexpr uint32_t STATUS_CODE_GUILD_MIN = 2300;
inline constexpr uint32_t STATUS_CODE_ALREADY_IN_A_GUILD = 2300;
inline constexpr uint32_t STATUS_CODE_GUILD_NAME_TAKEN = 2301;
inline constexpr uint32_t STATUS_CODE_GUILD_IS_FULL = 2302;
inline constexpr uint32_t STATUS_CODE_GUILD_NOT_OPEN_ENROLLMENT = 2303;
inline constexpr uint32_t STATUS_CODE_GUILD_SCORE_REQ_NOT_MET = 2304;
inline constexpr uint32_t STATUS_CODE_GUILD_WRONG_FACTION = 2305;
inline constexpr uint32_t STATUS_CODE_NOT_IN_GUILD = 2306;
// The squad is no more: every member has left it.
inline constexpr uint32_t STATUS_CODE_GUILD_NOT_FOUND = 2307;
inline constexpr uint32_t STATUS_CODE_NOT_ENOUGH_GUILD_RANK = 2309;
// Another player's action or a phase change came first: one of the squad statuses, forgiven as they are, after
// which the game tells the player and asks for what changed.
inline constexpr uint32_t STATUS_CODE_GUILD_OVERTAKEN = 2310;
inline constexpr uint32_t STATUS_CODE_NOT_IN_SAME_GUILD = 2315;
inline constexpr uint32_t STATUS_CODE_CANNOT_DEDUCT_NEGATIVE_AMOUNT = 2316;
inline constexpr uint32_t STATUS_CODE_CAN_ONLY_DONATE_TROOPS = 2318;
inline constexpr uint32_t STATUS_CODE_NOT_ENOUGH_GUILD_TROOP_CAPACITY = 2319;
inline constexpr uint32_t STATUS_CODE_TOO_SOON_TO_REQUEST_TROOPS_AGAIN = 2320;
inline constexpr uint32_t STATUS_CODE_PLAYER_IS_IN_SQUAD_WAR = 2321;
inline constexpr uint32_t STATUS_CODE_GUILD_MAX = 2322;
inline constexpr uint32_t STATUS_CODE_GUILD_WAR_BASE_ALREADY_OWNED = 2402;
inline constexpr uint32_t STATUS_CODE_GUILD_WAR_BASE_UNDER_ATTACK = 2403;
inline constexpr uint32_t STATUS_CODE_GUILD_WAR_PARTICIPANT_IN_ATTACK = 2404;
inline constexpr uint32_t STATUS_CODE_GUILD_WAR_NOT_ENOUGH_TURNS = 2406;
inline constexpr uint32_t STATUS_CODE_GUILD_WAR_NOT_ENOUGH_VICTORY_POINTS = 2407;
inline constexpr uint32_t STATUS_CODE_GUILD_WAR_WRONG_PHASE = 2409;
inline constexpr uint32_t STATUS_CODE_GUILD_WAR_CANNOT_CLAIM_EXPIRED_REWARD = 2413;
inline constexpr uint32_t STATUS_CODE_GUILD_WAR_EXPIRED = 2414;
inline constexpr uint32_t STATUS_CODE_GUILD_WAR_PLAYER_UNDER_ATTACK = 2418;
inline constexpr uint32_t STATUS_CODE_GUILD_WAR_BUFF_BASE_OWNER_CHANGE = 2421;
inline constexpr uint32_t STATUS_CODE_CANNOT_UNLOCK_ALREADY_AVAILABLE_PERK = 2502;
inline constexpr uint32_t STATUS_CODE_CANNOT_UPGRADE_PERK_NONSEQUENTIALLY = 2504;
inline constexpr uint32_t DEACTIVATE_EQUIPMENT_FAILED = 2604;
inline constexpr uint32_t RECEIPT_STATUS_COMPLETE = 0;
inline constexpr uint32_t RECEIPT_STATUS_INITIATED = 6300;

// The client's checksum was wrong, and the server refused the command, or applied it all the same.
inline constexpr uint32_t UNSYNCHRONIZED = 5000;
inline constexpr uint32_t SUCCESS_WITH_DESYNC = 5001;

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
