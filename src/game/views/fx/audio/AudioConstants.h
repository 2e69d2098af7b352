/*
 * Gives code a name for each sound it plays by uid, grouped by where the sound is heard. The uids
 * are plain strings that end up in AudioManager::PlayAudio, so the compiler cannot catch a
 * mistyped one. Being inline constexpr pointers, they can be used from several source files and in
 * static tables such as KOBIT_CLIPS. Names and uids do not match one to one: some names share a
 * uid, and some uids are worded differently from their names.
 */
#pragma once

// The uids of the sounds that code plays by name.
namespace kelvos::AudioConstants {

// Buttons
inline constexpr const char* BUTTON_NEXT_BATTLE = "sfx_button_startbattle";
inline constexpr const char* BUTTON_END_BATTLE = "sfx_button_endbattle";
inline constexpr const char* BUTTON_RESTART_BATTLE = "sfx_button_restartbattle";
inline constexpr const char* BUTTON_SELECT_TROOP = "sfx_button_selecttroop";
inline constexpr const char* BUTTON_HOME = "sfx_button_home";
inline constexpr const char* BUTTON_STORE = "sfx_button_store";
inline constexpr const char* BUTTON_BACK = "sfx_button_back";
inline constexpr const char* BUTTON_SQUAD = "sfx_button_squad";
// Shares its uid with BUTTON_SQUAD, so a new clip under that uid changes both buttons. To give the
// leaderboard a sound of its own, change the string here and leave the callers alone.
inline constexpr const char* BUTTON_LEADERBOARD = "sfx_button_squad";
inline constexpr const char* BUTTON_CAMPAIGN = "sfx_button_campaign";
inline constexpr const char* BUTTON_USE_CREDITS = "sfx_button_usecredits";
inline constexpr const char* BUTTON_USE_MATERIALS = "sfx_button_usematerials";
// Spending contraband sounds the same as spending materials, because the two uids are equal. Code
// that holds just the uid cannot tell which currency was spent.
inline constexpr const char* BUTTON_USE_CONTRABAND = "sfx_button_usematerials";
// PlayContractSound uses this for each kind of unit contract, vehicles and starships included, so
// a change is heard well beyond troop training.
inline constexpr const char* BUTTON_TRAIN_TROOP = "sfx_button_trainunit";
inline constexpr const char* BUTTON_TRAIN_VEHICLE = "sfx_button_buildvehicle";
inline constexpr const char* BUTTON_FINISHNOW = "sfx_button_finishnow";
inline constexpr const char* BUTTON_MORE_INFO = "sfx_button_more_info";
inline constexpr const char* BUTTON_NEXT = "sfx_button_next";
inline constexpr const char* BUTTON_EDIT = "sfx_button_squad_edit";
inline constexpr const char* BUTTON_SELECT = "sfx_button_squad_select";
inline constexpr const char* BUTTON_SELECT_BUILDING = "sfx_button_selectbuilding";
inline constexpr const char* BUTTON_STORE_SELECT_CATEGORY = "sfx_button_store_selectcategory";
inline constexpr const char* BUTTON_STORE_SELECT_BUILDING = "sfx_button_store_selectbuilding";
// The sound for context buttons other than "Move", which plays ENTER_EDIT_MODE instead.
inline constexpr const char* BUTTON_CONTEXT = "sfx_button_context";
inline constexpr const char* BUTTON_MISSION = "sfx_button_mission";
inline constexpr const char* WINDOW_CLOSE = "sfx_button_close";
inline constexpr const char* SQUAD_SEND_CHAT_MSG = "sfx_button_squad_chat";
inline constexpr const char* CONNECT_FACEBOOK = "sfx_button_facebook";
inline constexpr const char* BUTTON_NO_RELOCATE = "sfx_button_no_relocate";
inline constexpr const char* SFX_PERK_REP_INVEST = "sfx_button_perk_rep_invest";
inline constexpr const char* SFX_PERK_ACTIVATE = "sfx_button_perk_activate";
inline constexpr const char* HERO_RECRUITED = "sfx_button_readyhero";
// The name gives the occasion while the uid speaks of a starship; LONG_PRESS and its "editfill"
// differ in the same way. Search for both the name and the uid when tracing such a sound.
inline constexpr const char* RESEARCH_COMPLETE = "sfx_button_readystarship";
inline constexpr const char* LONG_PRESS = "sfx_button_editfill";
// Has two triggers in AudioEventManager: the "Move" context button, and a music update while the
// game is in an edit state.
inline constexpr const char* ENTER_EDIT_MODE = "sfx_button_editmode";

// The base and its screens
inline constexpr const char* BUTTON_COLLECT_REWARD = "sfx_ui_collectreward_1";
// Rate-limited by PlayPlanetFocusSound, so quick moves from planet to planet do not pile up copies
// of it.
inline constexpr const char* GALAXY_UI_PLANET_FOCUS = "sfx_ui_planet_focus";
inline constexpr const char* WAR_DROPDOWN_OPEN = "sfx_ui_squadwar_dropdown_open";
inline constexpr const char* WAR_DROPDOWN_CLOSE = "sfx_ui_squadwar_dropdown_close";
inline constexpr const char* WAR_FLYOUT_OPEN = "sfx_ui_squadwar_flyout";
inline constexpr const char* WAR_WARBOARD_OPEN = "sfx_ui_squadwar_warboard_open";
inline constexpr const char* PLACEMENT_ERROR = "sfx_ui_placement_error";
inline constexpr const char* PLACEMENT_STOP = "sfx_ui_placement_stop";
inline constexpr const char* PLACEMENT_START = "sfx_ui_placement_start";
inline constexpr const char* PLACEMENT_MOVE = "sfx_ui_placement_move";
inline constexpr const char* PLACEMENT_DROP = "sfx_ui_placement_drop";
inline constexpr const char* PLACEMENT_CONFIRM = "sfx_ui_placement_confirm";
inline constexpr const char* COLLECT_CREDITS = "sfx_ui_collectcredits_1";
inline constexpr const char* COLLECT_MATERIALS = "sfx_ui_collectmaterials_1";
// Same uid as COLLECT_MATERIALS, just as BUTTON_USE_CONTRABAND matches BUTTON_USE_MATERIALS.
inline constexpr const char* COLLECT_CONTRABAND = "sfx_ui_collectmaterials_1";
inline constexpr const char* COLLECT_CRYSTALS = "sfx_ui_collecthardcurrency_1";
inline constexpr const char* UI_TROOP_COMPLETE = "sfx_ui_unitcompleted_1";
inline constexpr const char* UI_TROOP_LOADING_INTO_STARPORT = "sfx_ui_troopload_1";
// Played when a Factory finishes a unit. It is an effect and not a voice, so it does not depend on
// the locale's voice setting.
inline constexpr const char* UI_VEHICLE_COMPLETE = "sfx_ui_vehiclecompleted_1";
inline constexpr const char* UI_VEHICLE_TRANSPORT = "sfx_ui_vehicletransport";
inline constexpr const char* UI_VEHICLE_PICKUP = "sfx_ui_vehiclepickup";
inline constexpr const char* UI_SHUTTLE_ARRIVE = "sfx_ui_shuttle_arrive";
inline constexpr const char* UI_SHUTTLE_LIFTOFF = "sfx_ui_shuttle_full";
// Four variants of one sound, drawn at random through KOBIT_CLIPS. A fifth would need an entry in
// that list as well as a name here.
inline constexpr const char* KOBIT_ACTION_1 = "sfx_ui_kobit_1";
inline constexpr const char* KOBIT_ACTION_2 = "sfx_ui_kobit_2";
inline constexpr const char* KOBIT_ACTION_3 = "sfx_ui_kobit_3";
inline constexpr const char* KOBIT_ACTION_4 = "sfx_ui_kobit_4";
// Answers inventory updates for both "kobits" and "kobits_prestige".
inline constexpr const char* KOBIT_PURCHASE = "sfx_ui_kobit_purchase";
inline constexpr const char* KOBIT_PURCHASE_CANCEL = "sfx_ui_kobit_purchase_cancel";
// Played when an AlertScreen loads, except for ConfirmRelocateScreen.
inline constexpr const char* ALERT = "sfx_ui_alert";
inline constexpr const char* HQ_CELEB = "sfx_ui_hq_celebration";

// Crates
inline constexpr const char* REWARD_CRATE_HOP = "sfx_rewards_crate_hop";
inline constexpr const char* REWARD_CRATE_LAND = "sfx_rewards_crate_land";
inline constexpr const char* REWARD_CRATE_DATAFRAG = "sfx_rewards_datafragment";
inline constexpr const char* REWARD_CRATE_PBAR = "sfx_rewards_progressbar";
inline constexpr const char* REWARD_CRATE_OPEN = "sfx_rewards_crate_open";

// Music and ambience
inline constexpr const char* AMB_QUENARA = "sfx_ambient_quenara";
// The Smuggler base track is fixed here, while Rovuz and Empire take theirs from the planet's
// record. The uid itself carries the Rovuz name, so changing what it refers to may be heard
// outside Smuggler bases.
inline constexpr const char* MUSIC_BASE_SMUGGLER = "music_rovuz_base_1";
inline constexpr const char* MUSIC_CRAWL = "music_intro";
inline constexpr const char* AUDIO_GALAXY_AMBIENCE = "music_galaxy_map_01";
// Played as the alternative base music, which replaces the planet's track from CreditsStarted
// until CreditsComplete.
inline constexpr const char* MUSIC_CREDITS = "music_game_credits";

// Stingers
inline constexpr const char* STINGER_IMPERIAL_BATTLE = "sfx_stinger_empire_battle";
inline constexpr const char* STINGER_ROVUZ_BATTLE = "sfx_stinger_rovuz_battle";
inline constexpr const char* STINGER_IMPERIAL_VICTORY = "sfx_stinger_empire_victory";
inline constexpr const char* STINGER_ROVUZ_VICTORY = "sfx_stinger_rovuz_victory";
inline constexpr const char* STINGER_IMPERIAL_DEFEAT = "sfx_stinger_empire_defeat";
inline constexpr const char* STINGER_ROVUZ_DEFEAT = "sfx_stinger_rovuz_defeat";
inline constexpr const char* STAR_1 = "sfx_stinger_victory_onestar";
inline constexpr const char* STAR_2 = "sfx_stinger_victory_twostar";
inline constexpr const char* STAR_3 = "sfx_stinger_victory_threestar";
inline constexpr const char* WAR_FACTORY_OUTPOST_CAPTURED = "sfx_stinger_factory_outpost_captured";
inline constexpr const char* STINGER_UPLINK_DISABLED = "sfx_stinger_uplink_disabled";
inline constexpr const char* STINGER_WAR_END_DRAW = "sfx_stinger_war_end_draw";
inline constexpr const char* STINGER_WAR_END_LOSS = "sfx_stinger_war_end_loss";
// A war win has one uid per faction, whereas a draw and a loss each have a single uid for both
// sides.
inline constexpr const char* STINGER_WAR_END_WIN_EMPIRE = "sfx_stinger_war_end_win_empire";
inline constexpr const char* STINGER_WAR_END_WIN_ROVUZ = "sfx_stinger_war_end_win_rovuz";
inline constexpr const char* SFX_PERK_DONATION_REP_REWARD = "sfx_stinger_perk_donation_rep_reward";
inline constexpr const char* SFX_PERK_UPGRADE = "sfx_stinger_perk_upgrade";
inline constexpr const char* SFX_PERK_SQUAD_LEVEL_UP = "sfx_stinger_perk_squad_level_up";
inline constexpr const char* STINGER_ROVUZ_UPGRADE_BUILDING_COMPLETE = "sfx_stinger_rovuz_upgradebuilding";
inline constexpr const char* STINGER_EMPIRE_UPGRADE_BUILDING_COMPLETE = "sfx_stinger_empire_upgradebuilding";
inline constexpr const char* STINGER_ROVUZ_UPGRADE_HQ_COMPLETE = "sfx_stinger_rovuz_upgradehq";
inline constexpr const char* STINGER_EMPIRE_UPGRADE_HQ_COMPLETE = "sfx_stinger_empire_upgradehq";
// The Smuggler uids have no faction part, unlike "sfx_stinger_rovuz_upgradebuilding", so an
// upgrade uid cannot be built by pasting in a faction name.
inline constexpr const char* STINGER_SMUGGLER_UPGRADE_BUILDING_COMPLETE = "sfx_stinger_upgradebuilding";
inline constexpr const char* STINGER_SMUGGLER_UPGRADE_HQ_COMPLETE = "sfx_stinger_upgradehq";

// Transitions
inline constexpr const char* TRANSITION_BASE_TO_GALAXY = "sfx_trans_base_to_galaxy";
inline constexpr const char* TRANSITION_BASE_TO_PLAYSCREEN = "sfx_trans_base_to_playscreen";
inline constexpr const char* TRANSITION_GALAXY_TO_PLANET = "sfx_trans_galaxy_to_planet";
inline constexpr const char* TRANSITION_PLANET_TO_HYPERSPACE = "sfx_trans_planet_to_hyperspace";
// The uid names one planet and not two, so it does not follow the from-to pattern of its
// neighbours.
inline constexpr const char* TRANSITION_PLANET_TO_PLANET = "sfx_trans_planet";
inline constexpr const char* GALAXY_SWIPE_PLANET = "sfx_swipe_planet";
inline constexpr const char* SFX_TRANS_HYPERSPACE = "sfx_trans_hyperspace";

// Battle
inline constexpr const char* SHIELD_POWER_DOWN = "sfx_shields_power_down";
inline constexpr const char* SHIELD_POWER_UP = "sfx_shields_power_up";
inline constexpr const char* CHAMPION_SHIELD_ACTIVATED = "sfx_champion_shield_activate";
inline constexpr const char* CHAMPION_SHIELD_DEACTIVATED = "sfx_champion_shield_deactivate";
inline constexpr const char* CHAMPION_SHIELD_DESTROYED = "sfx_champion_shield_destroyed";
// Played in addition to the unit's own placement clip, not in place of it.
inline constexpr const char* SFX_PLACEMENT_SKINNED = "sfx_placement_skinned_notify_01";

}  // namespace kelvos::AudioConstants
