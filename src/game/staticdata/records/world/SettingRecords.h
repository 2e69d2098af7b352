#pragma once

#include "game/staticdata/records/RecordInterfaces.h"
#include "game/staticdata/records/StaticRecord.h"

namespace kelvos {

class Row;

// One game constant. Its uid is the constant's name in lower case.
class GameConstantsVO final : public StaticRecord {
public:
    using StaticRecord::StaticRecord;

    KELVOS_COLUMN(std::string, Value, "value");
};

// A level of the player's faction icon, and the victory rating that reaches it.
class IconUpgradeVO final : public StaticRecord {
public:
    using StaticRecord::StaticRecord;

    KELVOS_COLUMN(int32_t, Level, "level");
    KELVOS_COLUMN(int32_t, Rating, "rating");
};

// Words that names and chat may not hold. Its uid is a language or "reserved".
class ProfanityVO final : public StaticRecord {
public:
    using StaticRecord::StaticRecord;

    KELVOS_COLUMN(StringList, Words, "words");
};

// The settings of one kind of local notification.
class NotificationTypeVO final : public StaticRecord {
public:
    using StaticRecord::StaticRecord;

    KELVOS_COLUMN(std::string, SoundName, "soundName");
    KELVOS_COLUMN(std::string, Desc, "desc");
    // Jobs with fewer seconds left get no notification.
    KELVOS_COLUMN(int32_t, MinCompletionTime, "minCompletionTime");
    // In hours; below 1 it does not repeat.
    KELVOS_COLUMN(int32_t, RepeatTime, "repeatTime");
    // The local hours between which it may fire, both included.
    KELVOS_VALUE(int32_t, EarliestValidTime, 10);
    KELVOS_VALUE(int32_t, LatestValidTime, 21);

protected:
    void ReadRow(const Row& row) override;
};

}  // namespace kelvos
