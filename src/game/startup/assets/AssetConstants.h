/*
 * Gives asset and bundle names one compile-time spelling for callers to share. The constants are
 * plain C strings, so == between two of them compares addresses; wrap one in std::string_view to
 * compare text. The two arrays at the end repeat layout names as literals instead of using the
 * constants, so a renamed layout has to be changed in both places. Each preloaded name has a
 * constant, but some layouts, such as "gui_hud", "gui_shared" and "gui_misc", are not in the
 * preloaded list. Some strings use other words than their constants, so search by value too.
 */
#pragma once

// The names of well-known assets and bundles.
namespace kelvos::AssetConstants {

// These short codes do not appear in all related names: the campaign textures further down end in
// "r" and "e", so they cannot be built by appending "rvz" or "emp".
inline constexpr const char* ROVUZ_ASSET_NAME = "rvz";
inline constexpr const char* EMPIRE_ASSET_NAME = "emp";
// A suffix, not a whole name: appended to "quenara_neu-env" it gives "quenara_neu-env-lod1", the
// value of GROUND_LOD1_ASSET.
inline constexpr const char* LOD1_EXTENSION = "-lod1";
// The string ends in Quenara though the constant does not say so. The transitions that follow
// share the "gui_battleTrans" beginning and differ in what comes after it.
inline constexpr const char* GUI_BATTLE_TRANS = "gui_battleTransQuenara";
inline constexpr const char* GUI_TRANS_MIRIKTA = "gui_battleTransMirikta";
inline constexpr const char* GUI_TRANS_TUBRAK = "gui_battleTransTubrak";
inline constexpr const char* GUI_TRANS_YIRDUN = "gui_battleTransYirdun";
inline constexpr const char* GUI_TRANS_VESK = "gui_battleTransVesk";
// The last part is "Zqeplanet" and not "Zqe", so putting a bare name after "gui_battleTrans" works
// for the other transitions but not for this one.
inline constexpr const char* GUI_TRANS_ZQE = "gui_battleTransZqeplanet";
inline constexpr const char* GUI_RATE_APP_SCREEN_ASSET = "gui_rateapp";
// LoadingPicture.cpp spells this layout again, along with its bundle's file name, because it opens
// the shipped file itself before a service can load it. A rename must reach both, or the early
// picture and the loading screen would come from different layouts. It is not in
// GUI_PRELOADED_SCREENS.
inline constexpr const char* GUI_LOADING_SCREEN_ASSET = "gui_loading_screen";
inline constexpr const char* GUI_DIALOG_SMALL_ASSET = "gui_dialog_small";
inline constexpr const char* GUI_SHARED_ASSET = "gui_shared";
inline constexpr const char* GUI_HUD_ASSET = "gui_hud";
inline constexpr const char* GUI_MISC_ASSET = "gui_misc";
inline constexpr const char* GUI_NPC_DIALOG_ASSET = "gui_npc_dialog";
inline constexpr const char* GUI_INTROANIMATION_ASSET = "gui_introAnimation";
inline constexpr const char* GUI_3D_ASSET_CAMERA_RIG_ASSET = "gui_3d_asset_camera_rig";
inline constexpr const char* CRATE_CONTROLLER = "crate_controller";
// There is no "gui_" at the front of this string, nor of "datadisc_neu-mod", so a test for that
// prefix would miss both despite their constants' names.
inline constexpr const char* GUI_SUPPLY_CRATE_KOBIT = "supplycratekobit_neu-ani";
inline constexpr const char* GUI_ACCOUNT_SYNC_ASSET = "gui_account_sync";
inline constexpr const char* GUI_BATTLE_END_SCREEN_ASSET = "gui_battle_end_screen";
inline constexpr const char* GUI_BATTLE_LOG_ASSET = "gui_battle_log";
inline constexpr const char* GUI_BATTLE_STARS_ASSET = "gui_battle_stars";
inline constexpr const char* GUI_BATTLE_UNDERATTACK_ASSET = "gui_battle_underattack";
inline constexpr const char* GUI_BUILDING_ASSET = "gui_building";
inline constexpr const char* GUI_BUILDING_COMPLETE_ASSET = "gui_building_complete";
inline constexpr const char* GUI_CALL_SIGN_ASSET = "gui_call_sign";
// Case counts in a text comparison: this string mixes capitals in, while the unlock rig's on the
// next line is all lower case. Neither is among the preloaded layouts.
inline constexpr const char* GUI_CELEBRATIONHQRIG_ASSET = "gui_CelebrationHQRig";
inline constexpr const char* GUI_CELEBRATION_UNLOCK_RIG_ASSET = "gui_celebrationunlockrig";
inline constexpr const char* GUI_SUPPLY_CRATE_DISC = "datadisc_neu-mod";
inline constexpr const char* GUI_CHAPTER_COMPLETE_ASSET = "gui_chapter_complete";
inline constexpr const char* GUI_CREDITS_ASSET = "gui_end_credits";
inline constexpr const char* GUI_EQUIPMENT_UNLOCKED = "gui_equipment_unlocked";
inline constexpr const char* GUI_EPISODES = "gui_episodes";
inline constexpr const char* GUI_EVENT_POINTS_HELP = "gui_event_points_help";
inline constexpr const char* GUI_FACTION_CHOICE_ASSET = "gui_faction_choice";
inline constexpr const char* GUI_FACTION_FLIP_ASSET = "gui_faction_second";
inline constexpr const char* GUI_TELVANE_ASSET = "gui_telvane";
inline constexpr const char* GUI_INVENTORY_2_ROW_ASSET = "gui_inventory_2row";
inline constexpr const char* GUI_LEADERBOARDS_ASSET = "gui_leaderboards";
inline constexpr const char* GUI_LOADING_SMALL_ANIM_ASSET = "gui_loading_small_anim";
inline constexpr const char* GUI_TARVOSK_ASSET = "gui_tarvosk";
inline constexpr const char* GUI_PLANET_VIEW = "gui_planet_view";
inline constexpr const char* GUI_SETTINGS_ASSET = "gui_settings";
// Also the beginning of "gui_squad_create" and "gui_squadwar_start", so compare the whole string:
// a prefix test for "gui_squad" would accept the war layouts as well.
inline constexpr const char* GUI_SQUAD_ASSET = "gui_squad";
inline constexpr const char* GUI_SQUAD_LEVELUP_ASSET = "gui_celeb_squadlevelup";
inline constexpr const char* GUI_SQUAD_CREATE_ASSET = "gui_squad_create";
inline constexpr const char* GUI_SQUAD_INTRO_ASSET = "gui_squad_intro";
inline constexpr const char* GUI_SQUAD_REQUEST_ASSET = "gui_squad_request";
inline constexpr const char* GUI_SQUADWAR_BATTLE_END_ASSET = "gui_squadwar_battle_end_screen";
inline constexpr const char* GUI_SQUADWAR_END_CELEBRATION_ASSET = "gui_squadwar_end_celebration";
// SquadWarStartScreen also names a texture asset, "gui_textures_squadwar_start". That is a
// different string from this layout's, and neither can stand in for the other.
inline constexpr const char* GUI_SQUADWAR_START_ASSET = "gui_squadwar_start";
inline constexpr const char* GUI_SQUADWAR_FLYOUT_ASSET = "gui_squadwar_flyout";
inline constexpr const char* GUI_SQUADWAR_MATCHMAKE_ASSET = "gui_squadwar_queue";
inline constexpr const char* GUI_SQUADWAR_INFO_ASSET = "gui_squadwar_info";
inline constexpr const char* GUI_SQUADWAR_BUFFBASEDETAILS_ASSET = "gui_squadwar_buffbasedetails";
// Not the same layout as "gui_squadwar_playerinfo", which has its own constant further down. Both
// are preloaded, so mixing them up would not show as a name absent from the list.
inline constexpr const char* GUI_SQUADWAR_PLAYERDETAILS_ASSET = "gui_squadwar_playerdetails";
inline constexpr const char* GUI_STORE_ASSET = "gui_store";
inline constexpr const char* GUI_TOURNAMENTS_ASSET = "gui_tournaments";
inline constexpr const char* GUI_SUPPLY_COLLECTION_ASSET = "gui_supply_crate_celebration";
// The string says "conflict" where the constant says tournament, while "gui_tournaments" and
// "gui_tournaments_celebration" keep the word, so one search term does not find all three.
inline constexpr const char* GUI_TOURNAMENT_LEAGUES_ASSET = "gui_conflict_leagues";
inline constexpr const char* GUI_TOURNAMENT_TIERS_CHANGED_ASSET = "gui_tournaments_celebration";
inline constexpr const char* GUI_TROOP_TRAINING_ASSET = "gui_troop_training";
inline constexpr const char* GUI_TROOP_INFO_ASSET = "gui_troop_info";
inline constexpr const char* GUI_UPGRADE_TROOPS_ASSET = "gui_upgrade_troops";
inline constexpr const char* GUI_WHAT_NEXT_ASSET = "gui_what_next";
// The one "gui_modal_" name that GUI_PRELOADED_SCREENS lacks; the edit-army, active-perks,
// crate-info and reward ones are in it.
inline constexpr const char* GUI_FEEDBACK = "gui_modal_wtf";
// The "gui_textures_characterpopup_" names below share a word with this layout but are separate
// entries, and only the layout is preloaded.
inline constexpr const char* GUI_FACTION_CHOICE_CONFIRM = "gui_characterpopup";
inline constexpr const char* GUI_MISSION_COMPLETE = "gui_mission_complete";
// The capitals are repeated exactly in GUI_PRELOADED_SCREENS. Comparing string views is
// case-sensitive, so changing the case in one place alone would make a search of the list fail.
inline constexpr const char* GUI_FACTIONICON_CELEBRATION = "gui_FactionIcon_celebration";
inline constexpr const char* GUI_SPECIAL_PROMOTION = "gui_promotional_info";
inline constexpr const char* GUI_SPECIAL_PROMOTION_CONFIRMATION = "gui_promotional_confirmation";
inline constexpr const char* GUI_PRESTIGE_INFO = "gui_prestige_info";
inline constexpr const char* GUI_EDIT_ARMY = "gui_modal_edit_army";
inline constexpr const char* GUI_CHAMPION = "gui_champion";
inline constexpr const char* GALAXY_STARS = "planets_starfield";
inline constexpr const char* GALAXY_SPIRAL = "planets_galaxy";
inline constexpr const char* GALAXY_GRID = "planets_galaxygrid";
inline constexpr const char* PLANETS_STARFIELD_NON_MOVING = "planets_starfield_non-moving";
inline constexpr const char* PLANETS_LIGHTSPEED_TRANSITION = "planets_lightspeed_transition";
// LoadingPicture.cpp opens the shipped file with the same stem,
// "shared_shaders.local.android.assetbundle", through a literal of its own, so a new name here
// does not reach it.
inline constexpr const char* SHADER_BUNDLE = "shared_shaders";
inline constexpr const char* REFLECTION_CUBE_MAP = "prestige_cubemap_highlight";
inline constexpr const char* MODELS_PRELOAD_BUNDLE = "models_preload";
inline constexpr const char* HOLO_VELQUORA_ASSET = "holo_velquora";
inline constexpr const char* HOLOGRAM_ASSET = "hologram";
inline constexpr const char* AUDIO_PRELOAD_BUNDLE = "audio_preload";
inline constexpr const char* AUDIO_AMBIENT_BUNDLE = "audio_ambient";
inline constexpr const char* AUDIO_LAZYLOAD1_BUNDLE = "audio_lazyload1";
inline constexpr const char* AUDIO_LAZYLOAD2_BUNDLE = "audio_lazyload2";
inline constexpr const char* AUDIO_LAZYLOAD3_BUNDLE = "audio_lazyload3";
inline constexpr const char* AUDIO_LAZYLOAD4_BUNDLE = "audio_lazyload4";
inline constexpr const char* AUDIO_LAZYLOAD5_BUNDLE = "audio_lazyload5";
inline constexpr const char* AUDIO_LAZYLOAD6_BUNDLE = "audio_lazyload6";
// The music numbers run from 1 to 5 and then jump to 7. Code that counted through them would ask
// for "audio_music6", which has no constant here; the lazy-load bundles above do run from 1 to 6
// without a gap.
inline constexpr const char* AUDIO_MUSIC1_BUNDLE = "audio_music1";
inline constexpr const char* AUDIO_MUSIC2_BUNDLE = "audio_music2";
inline constexpr const char* AUDIO_MUSIC3_BUNDLE = "audio_music3";
inline constexpr const char* AUDIO_MUSIC4_BUNDLE = "audio_music4";
inline constexpr const char* AUDIO_MUSIC5_BUNDLE = "audio_music5";
inline constexpr const char* AUDIO_MUSIC7_BUNDLE = "audio_music7";
inline constexpr const char* AUDIO_PERK_BUNDLE = "audio_perk";
// The start-up sound is not read through this name: Splash opens a shipped file called
// "stingerStartup" itself and plays it before the main scene is loaded.
inline constexpr const char* AUDIO_STINGER_BUNDLE = "audio_stinger";
inline constexpr const char* STANDARDTURRET_SMG_MOD_BUNDLE = "standardturret_smg-mod";
inline constexpr const char* GROUND_LOD0_ASSET = "quenara_neu-env";
// Equal to GROUND_LOD0_ASSET followed by LOD1_EXTENSION, but written out in full, so changing
// either of those does not change this one.
inline constexpr const char* GROUND_LOD1_ASSET = "quenara_neu-env-lod1";
inline constexpr const char* GUI_TEXTURES_CAMPAIGN_ALL = "gui_textures_campaign_all";
// Shortens "campaign" to "cmp", so a prefix test for "gui_textures_campaign_" finds the other
// three campaign names but not this one.
inline constexpr const char* GUI_TEXTURES_CAMPAIGN_FUE = "gui_textures_cmp_fue";
inline constexpr const char* GUI_TEXTURES_CAMPAIGN_EMPIRE = "gui_textures_campaign_e";
inline constexpr const char* GUI_TEXTURES_CAMPAIGN_ROVUZ = "gui_textures_campaign_r";
// The three strings from here on differ only in their last word. For VELQUORA that word is
// "brisko", so the string cannot be worked out from the constant's name.
inline constexpr const char* GUI_TEXTURES_FUE_SORENNE = "gui_textures_characterpopup_sorenne";
inline constexpr const char* GUI_TEXTURES_FUE_VELQUORA = "gui_textures_characterpopup_brisko";
inline constexpr const char* GUI_TEXTURES_FUE_MALGRAVE = "gui_textures_characterpopup_malgrave";
inline constexpr const char* DYNAMIC_RADIUS = "dynamic_radius";
inline constexpr const char* ASSET_COLLECT_CREDIT = "collectcredit-ani";
inline constexpr const char* ASSET_COLLECT_MATERIAL = "collectmaterial-ani";
inline constexpr const char* ASSET_COLLECT_CONTRABAND = "collectcontraband-ani";
inline constexpr const char* ASSET_UI_ICON_CREDIT = "currencyicon_neu-mod_credit";
// The string says "alloy" where the constant and "collectmaterial-ani" say material. Swapping
// "credit" for "material" in the credit icon's name would therefore give a string that is not
// listed here.
inline constexpr const char* ASSET_UI_ICON_MATERIAL = "currencyicon_neu-mod_alloy";
inline constexpr const char* ASSET_UI_ICON_CONTRABAND = "currencyicon_neu-mod_contraband";
// Crystals have an icon but no collect asset among these constants, so code that pairs the two
// sets has to allow for the gap.
inline constexpr const char* ASSET_UI_ICON_CRYSTAL = "currencyicon_neu-mod_crystal";
inline constexpr const char* GUI_NIGHTRAIDS = "gui_nightraids";
// This layout is in GUI_CACHED_SCREENS as well, while the longer "gui_squadwar_" names are only in
// the preloaded list.
inline constexpr const char* GUI_SQUADWAR_ASSET = "gui_squadwar";
inline constexpr const char* GUI_SQUADWAR_PLAYERINFO = "gui_squadwar_playerinfo";
inline constexpr const char* WARBOARD_ROOM_BKG = "warboard_room_bkg";
inline constexpr const char* GUI_MODAL_ACTIVEPERKS = "gui_modal_activeperks";
inline constexpr const char* GUI_PERKS_INFO = "gui_perks_info";
inline constexpr const char* GUI_MODAL_CRATE_INFO = "gui_modal_crateinfo";
inline constexpr const char* GUI_MODAL_REWARD_NOTIF = "gui_modal_rewardnotif";
inline constexpr const char* GUI_ARMORY_ASSET = "gui_armory";
inline constexpr const char* GUI_PLANETARY_LOOT_TABLE = "gui_loot_table";
inline constexpr const char* GUI_PLAYER_CONSENT_SCREEN = "gui_tos";

// The layouts that are loaded at start-up, and those of them that are kept ready to show.
inline constexpr std::string_view GUI_PRELOADED_SCREENS[] = {"gui_champion",
                                                             "gui_prestige_info",
                                                             "gui_account_sync",
                                                             "gui_battle_end_screen",
                                                             "gui_battle_log",
                                                             "gui_battle_underattack",
                                                             "gui_building_complete",
                                                             "gui_building",
                                                             "gui_call_sign",
                                                             "gui_chapter_complete",
                                                             "gui_supply_crate_celebration",
                                                             "gui_characterpopup",
                                                             "gui_dialog_small",
                                                             "gui_equipment_unlocked",
                                                             "gui_faction_choice",
                                                             "gui_faction_second",
                                                             "gui_telvane",
                                                             "gui_inventory_2row",
                                                             "gui_leaderboards",
                                                             "gui_loading_small_anim",
                                                             "gui_mission_complete",
                                                             "gui_modal_activeperks",
                                                             "gui_modal_crateinfo",
                                                             "gui_modal_rewardnotif",
                                                             "gui_npc_dialog",
                                                             "gui_perks_info",
                                                             "gui_planet_view",
                                                             "gui_loot_table",
                                                             "gui_rateapp",
                                                             "gui_settings",
                                                             "gui_squad_create",
                                                             "gui_squad_intro",
                                                             "gui_squad_request",
                                                             "gui_squad",
                                                             "gui_celeb_squadlevelup",
                                                             "gui_squadwar",
                                                             "gui_squadwar_battle_end_screen",
                                                             "gui_squadwar_playerinfo",
                                                             "gui_squadwar_end_celebration",
                                                             "gui_squadwar_start",
                                                             "gui_squadwar_flyout",
                                                             "gui_squadwar_queue",
                                                             "gui_squadwar_info",
                                                             "gui_squadwar_buffbasedetails",
                                                             "gui_squadwar_playerdetails",
                                                             "gui_store",
                                                             "gui_conflict_leagues",
                                                             "gui_tournaments_celebration",
                                                             "gui_tournaments",
                                                             "gui_troop_info",
                                                             "gui_troop_training",
                                                             "gui_armory",
                                                             "gui_upgrade_troops",
                                                             "gui_what_next",
                                                             "gui_FactionIcon_celebration",
                                                             "gui_nightraids",
                                                             "gui_promotional_info",
                                                             "gui_promotional_confirmation",
                                                             "gui_episodes",
                                                             "gui_event_points_help",
                                                             "gui_end_credits",
                                                             "gui_modal_edit_army",
                                                             "gui_tos"};
// Each of these nine names also stands in GUI_PRELOADED_SCREENS, and a new one has to be added to
// both to keep this a subset; nothing checks that at compile time. The views point at string
// literals, so they stay valid for the whole run, and the array's length follows from its
// initializer.
inline constexpr std::string_view GUI_CACHED_SCREENS[] = {"gui_building",     "gui_troop_training", "gui_store",
                                                          "gui_squad",        "gui_planet_view",    "gui_battle_log",
                                                          "gui_leaderboards", "gui_settings",       "gui_squadwar"};

}  // namespace kelvos::AssetConstants
