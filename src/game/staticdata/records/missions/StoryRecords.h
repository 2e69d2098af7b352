/*
 * Declares the records that make up story chains: steps, triggers, dialogue lines and characters.
 * All are plain columns with no ReadRow of their own. References such as Reaction stay text and
 * are not checked here when a row loads.
 */
#pragma once

#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/RecordInterfaces.h"
#include "game/staticdata/records/StaticRecord.h"

namespace kelvos {

// One step of a story chain. The prepare string holds its arguments, separated by "|".
class StoryActionVO final : public StaticRecord {
public:
    using StaticRecord::StaticRecord;

    KELVOS_COLUMN(std::string, ActionType, "action_type");
    // Kept as one raw string, so a wrong number of arguments goes unnoticed at this point.
    KELVOS_COLUMN(std::string, PrepareString, "prepare_string");
    KELVOS_COLUMN(std::string, Reaction, "reaction");
    KELVOS_COLUMN(std::string, LogType, "log_type");
    KELVOS_COLUMN(std::string, LogTag, "log_tag");
    KELVOS_COLUMN(std::string, LogPath, "log_path");
};

// Something that sets a story chain going.
class StoryTriggerVO final : public StaticRecord {
public:
    using StaticRecord::StaticRecord;

    KELVOS_COLUMN(std::string, TriggerType, "trigger_type");
    KELVOS_COLUMN(std::string, PrepareString, "prepare_string");
    KELVOS_COLUMN(std::string, Reaction, "reaction");
    // The column is called "ui_action", unlike the accessor.
    KELVOS_COLUMN(std::string, UpdateAction, "ui_action");
};

// One line of a dialogue.
class StoryVO final : public StaticRecord {
public:
    using StaticRecord::StaticRecord;

    KELVOS_COLUMN(std::string, Character, "character");
    KELVOS_COLUMN(std::string, Side, "side");
    KELVOS_COLUMN(std::string, Transcript, "transcript");
    KELVOS_COLUMN(std::string, AudioAsset, "audio_asset");
    KELVOS_COLUMN(std::string, NextStep, "next_step");
    KELVOS_COLUMN(std::string, NextStepData, "next_step_data");
};

// A story character, shown as a hologram.
class CharacterVO final : public StaticRecord, public virtual IAssetVO {
public:
    using StaticRecord::StaticRecord;

    KELVOS_COLUMN(std::string, AssetName, "assetName");
    KELVOS_COLUMN(std::string, BundleName, "bundleName");
    // A separate pair from AssetName and BundleName; nothing here falls back to those when the
    // prestige cells are empty.
    KELVOS_COLUMN(std::string, AssetNamePrestige, "assetNamePrestige");
    KELVOS_COLUMN(std::string, BundleNamePrestige, "bundleNamePrestige");
    KELVOS_COLUMN(StringList, Greets, "greets");
    // Holds a faction, not a yes or no.
    KELVOS_COLUMN(FactionType, FactionLeader, "factionLeader");
};

}  // namespace kelvos
