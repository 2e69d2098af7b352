/*
 * Tells tooltip variants apart; Count, in last place, equals their number, 7.
 */
#pragma once

namespace kelvos {

enum class BuildingTooltipKind {
    General,
    Bubble,
    HQBubble,
    ShardUpgradeBubble,
    RepairBubble,
    Progress,
    IconProgress,
    Count
};

}  // namespace kelvos
