/*
 * Fills the screen shown after a battle or a replay in one of two layouts, picked by
 * isNonAttackerReplayView: a result panel with stars and a table of seized items, or two columns
 * that set attacker against defender. InitElements fetches the table for the first layout only and
 * has to run before SetupView. SetupView finds the battle and passes it to SetupResult,
 * SetupMedals and SetupLoot, which write labels and hand their rows to AddSeizedItem. Without a
 * table that method does nothing, so both layouts can go through the same steps.
 */
#include "game/ui/screens/battle/BattleEndScreen.h"

#include "game/battle/BattleController.h"
#include "game/battle/CurrentBattle.h"
#include "game/battle/record/BattlePlaybackController.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/economy/rules/BattleRules.h"
#include "game/player/BattleEntry.h"
#include "game/player/BattleParticipant.h"
#include "game/player/CurrentPlayer.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/missions/CampaignRecords.h"
#include "game/staticdata/records/world/PlanetVO.h"
#include "game/staticdata/text/Lang.h"
#include "game/staticdata/text/LangUtils.h"
#include "game/ui/framework/UXUtils.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/elements/UXElement.h"
#include "game/ui/framework/elements/UXLabel.h"
#include "game/ui/framework/elements/UXSprite.h"
#include "game/ui/framework/lists/UXGrid.h"
#include "game/ui/framework/lists/UXTable.h"
#include "game/ui/screens/ScreenHelpers.h"

namespace kelvos {

namespace {

// The places in the table of what was seized.
enum SeizedOrder {
    // Unnumbered entries count on from the one before: materials 2, contraband 3, then after the
    // jump to 5 medals 6 and conflict medals 7. SetupMedals runs before SetupLoot, so the rows are
    // not added in this order and depend on these numbers for their place.
    SEIZED_CREDITS = 1,
    SEIZED_MATERIALS,
    SEIZED_CONTRABAND,
    SEIZED_CAMPAIGN_POINTS = 5,
    SEIZED_MEDALS,
    SEIZED_CONFLICT_MEDALS
};

}  // namespace

BattleEndScreen::BattleEndScreen(bool isReplay) : AbstractBattleEndScreen("gui_battle_end_screen", isReplay) {}

void BattleEndScreen::InitElements() {
    ui.HideAll({"MissionRewards", "SquadBonus", "MissionResult"});
    // In the two-column view seizedTable stays null, and the methods that use it on both paths
    // test for that.
    if (!isNonAttackerReplayView) {
        seizedTable = ui.Table("SeizedTable", "SeizedTemplate");
        InitStars();
    }
}

void BattleEndScreen::InitButtons() {
    ui.Hide("ButtonInstantBattle");
    AbstractBattleEndScreen::InitButtons();
}

void BattleEndScreen::InitLabels() {
    ui.HideAll({"AttackerLabelGained", "DefenderLabelAvailable", "LabelRewardSuccess"});
    ui.SetText("LabelDamage", lang->Get("s_Damage"));
    ui.SetText("TitleBarLabelStars", lang->Get("s_Attacker_Earned"));
    AbstractBattleEndScreen::InitLabels();
}

void BattleEndScreen::SetupView() {
    ui.Show("BattleResults", !isNonAttackerReplayView);
    ui.Show("ReplayResults", isNonAttackerReplayView);

    CurrentBattle* fought = Service::CombatController->GetCurrentBattle();
    // A replay takes its entry from the playback controller, a battle just fought is itself the
    // entry. Either may be null, so nothing below may touch it before the check.
    BattleEntry* battle = isReplay ? Service::BattlePlaybackController->CurrentBattleEntry.Get() : fought;
    if (!battle) {
        Service::Logger->Error("Last battle is null");
        return;
    }
    // In a replay fought may be null, so its Type is read only outside one, where the check above
    // has covered it. Replays are always treated as Pvp.
    const BattleType type = isReplay ? BattleType::Pvp : fought->Type;

    SetupResult(battle);
    // Emptied before SetupMedals and SetupLoot add their rows, so that a repeated setup does not
    // double them.
    ScreenHelpers::ClearList(seizedTable);
    const bool isConflictBattle = SetupMedals(battle, type);
    SetupLoot(battle, type);
    if (isNonAttackerReplayView) {
        SetupNonAttackerReplayView(battle, isConflictBattle);
    } else {
        // Comes after the last row is added. The layout is done a frame later, so centring has to
        // wait for the callback.
        seizedTable->RepositionItemsFrameDelayed(Bind(this, &BattleEndScreen::OnSeizedRepositioned));
        if (battle->Won) {
            AnimateStars(battle->EarnedStars);
        }
    }

    // Has to come before the next line, which counts the cards in troopGrid. With none, the
    // caption that SetupLoot chose is hidden as well.
    InitTroopGrid("TroopsExpendedGrid", "TroopsExpendedTemplate", battle);
    ui.Show("LabelTroops", troopGrid->Count() > 0);
    replayBattleButton->SetVisible(battle->AllowReplay);
    // The layout pairs Continue with Replay; alone, Continue takes the middle.
    if (!battle->AllowReplay) {
        // Only x is reset; y and z stay as the layout has them.
        Vec3 place = primaryActionButton->LocalPosition();
        place.x = 0.0f;
        primaryActionButton->SetLocalPosition(place);
    }
}

// A non-empty FailedConditionUid marks a failed mission. The general result label is then left
// blank, and the defeat is told by the mission title with a message from the mission's record. If
// the static data has no such mission, the title stands without a message.
void BattleEndScreen::SetupResult(BattleEntry* battle) {
    const bool missionFailed = !battle->FailedConditionUid.empty();
    const auto* mission =
        missionFailed ? Service::StaticDataController->GetOptional<CampaignMissionVO>(battle->MissionId) : nullptr;
    ui.ShowText("LabelBattleResult", missionFailed ? "" : lang->Get(battle->Won ? "VICTORY" : "DEFEAT"),
                !isNonAttackerReplayView);
    ui.SetText("LabelMissionResultTitle", missionFailed ? lang->Get("DEFEAT") : "");
    ui.SetText("LabelMissionResult", mission ? LangUtils::GetMissionFailureMessage(mission) : "");
    ui.SetText(isNonAttackerReplayView ? "ReplayDamageAmount" : "LabelBattleDescription",
               lang->Get("PERCENTAGE", battle->DamagePercent));
}

// Takes the medal total after the battle minus the total before it, so the ratings must be those
// from before the battle. With an attack rating of 100, a defense rating of 50 and an attack delta
// of 8, this is the total for (108, 50) less the total for (100, 50). A loss comes out negative.
int BattleEndScreen::CalculateMedalsGained(BattleParticipant* participant) {
    if (!participant) {
        return 0;
    }
    const int before = GameUtils::CalcuateMedals(participant->AttackRating, participant->DefenseRating);
    return GameUtils::CalcuateMedals(participant->AttackRating + participant->AttackRatingDelta,
                                     participant->DefenseRating + participant->DefenseRatingDelta) -
           before;
}

// Answers whether the battle counted for a conflict.
bool BattleEndScreen::SetupMedals(BattleEntry* battle, BattleType type) {
    const bool isPvp = type == BattleType::Pvp;
    for (const char* name :
         {"AttackerLabelMedals", "LabelDefenderMedals", "AttackerSpriteIcoMedals", "LabelSpriteIcoDefenderMedals"}) {
        ui.Show(name, isPvp);
    }
    if (!isPvp) {
        return false;
    }
    const int attackerMedals = CalculateMedalsGained(battle->Attacker);
    const int defenderMedals = CalculateMedalsGained(battle->Defender);
    ui.SetText("AttackerLabelMedals", Concat(attackerMedals));
    ui.SetText("LabelDefenderMedals", Concat(defenderMedals));
    // Someone watching a replay that the attacker shared counts as on the attacker's side, just
    // like the attacker.
    const bool onAttackersSide =
        battle->AttackerID() == Service::CurrentPlayer->PlayerId || battle->AttackerID() == battle->SharerPlayerId;
    AddSeizedItem("icoMedal", Concat(onAttackersSide ? attackerMedals : defenderMedals), SEIZED_MEDALS);

    // The attacker's delta alone decides the answer; zero or a missing attacker means no conflict.
    const int conflictMedals = battle->Attacker ? battle->Attacker->TournamentRatingDelta : 0;
    if (conflictMedals != 0) {
        AddSeizedItem(ConflictMedalIcon(battle), Concat(conflictMedals), SEIZED_CONFLICT_MEDALS);
    }
    return conflictMedals != 0;
}

// Attacks list credits and materials even when the amount is zero. Defending against the computer
// has no loot rows, hides the loot caption and lists the troops as the attackers. The caption set
// here is shown or hidden later in SetupView, once the troop cards are counted.
void BattleEndScreen::SetupLoot(BattleEntry* battle, BattleType type) {
    switch (type) {
        case BattleType::Pvp:
        case BattleType::PveAttack:
        case BattleType::PveFue:
        case BattleType::ClientBattle:
            AddSeizedItem("icoCollectCredit", lang->ThousandsSeparated(battle->LootCreditsEarned), SEIZED_CREDITS);
            AddSeizedItem("icoMaterials", lang->ThousandsSeparated(battle->LootMaterialsEarned), SEIZED_MATERIALS);
            if (ShouldShowContrabandLoot(type, battle)) {
                AddSeizedItem("icoContraband", lang->ThousandsSeparated(battle->LootContrabandEarned),
                              SEIZED_CONTRABAND);
            }
            ui.SetText("LabelTroops", lang->Get("EXPENDED"));
            break;
        case BattleType::PveDefend:
            ui.Hide("LabelLootText");
            ui.SetText("LabelTroops", lang->Get("ATTACKED_BY"));
            break;
        default:
            break;
    }
    // Stands outside the switch because the points go by the battle's own flag and not by its
    // type.
    if (battle->IsSpecOps()) {
        AddSeizedItem("icoCampaignPoints",
                      lang->Get("CAMPAIGN_POINTS", lang->ThousandsSeparated(battle->CampaignPointsEarn)),
                      SEIZED_CAMPAIGN_POINTS);
    }
}

// Once contraband is unlocked, a Pvp battle shows it even at 0, while the other types need an
// amount above 0. Until then it stays hidden, whatever was earned.
bool BattleEndScreen::ShouldShowContrabandLoot(BattleType type, BattleEntry* battle) {
    return Service::CurrentPlayer->IsContrabandUnlocked &&
           (type == BattleType::Pvp || battle->LootContrabandEarned > 0);
}

// Leaves quietly without a table, as in the two-column view, or without an icon, as when
// ConflictMedalIcon finds no planet.
void BattleEndScreen::AddSeizedItem(const std::string& iconName, const std::string& text, int order) {
    if (!seizedTable || iconName.empty()) {
        return;
    }
    // The icon's name is also the row's name, by which the next two lines find the new clone. An
    // icon can therefore stand for only one row at a time.
    UXElement* item = seizedTable->CloneTemplateItem(iconName);
    ui.Item(iconName).Sprite("SeizedIcon")->SetSpriteName(iconName);
    ui.Item(iconName).SetText("SeizedLabel", text);
    seizedTable->AddItem(item, order);
}

void BattleEndScreen::OnSeizedRepositioned() {
    // The call comes a frame late, and OnDestroyElement may have dropped the table in the
    // meantime.
    if (seizedTable) {
        seizedTable->AutoCenter();
    }
}

void BattleEndScreen::SetupNonAttackerReplayView(BattleEntry* battle, bool isConflictBattle) {
    constexpr Color UNEARNED_STAR{0.16f, 0.2f, 0.26f, 1.0f};
    UXLabel* result = ui.SetText("TitleBarLabelResult", lang->Get(battle->Won ? "VICTORY" : "DEFEAT"));
    result->SetTextColor(battle->Won ? UXUtils::COLOR_REPLAY_VICTORY : UXUtils::COLOR_REPLAY_DEFEAT);
    // Stars up to EarnedStars are white and the rest dark: with 2 earned, stars 1 and 2 are white
    // and star 3 is dark.
    for (int star = 1; star <= MAX_STARS; ++star) {
        UXSprite* sprite = ui.Sprite(Concat("TitleBarSpriteStar", star));
        sprite->SetVisible(true);
        sprite->SetColor(star <= battle->EarnedStars ? Color::White() : UNEARNED_STAR);
    }

    ui.SetText("AttackerLabelName", battle->Attacker->PlayerName);
    ui.SetText("AttackerLabelCurrencyValueHome", lang->ThousandsSeparated(battle->LootCreditsEarned));
    ui.SetText("AttackerLabelMaterialValueHome", lang->ThousandsSeparated(battle->LootMaterialsEarned));
    ui.SetText("AttackerLabelContrabandValueHome", lang->ThousandsSeparated(battle->LootContrabandEarned));

    // "MINUS" expects a number that brings its own sign.
    const auto lossText = [this](int amount) { return lang->Get("MINUS", lang->ThousandsSeparated(-amount)); };
    // The defender's column shows what was deducted, which is kept apart from what the attacker
    // earned, so the two columns need not match. A deduction of 1500 goes to the text as -1500.
    ui.SetText("DefenderLabelName", battle->Defender->PlayerName);
    ui.SetText("DefenderLabelCurrencyValueHome", lossText(battle->LootCreditsDeducted));
    ui.SetText("LabelLabelMaterialValueHome", lossText(battle->LootMaterialsDeducted));
    ui.SetText("DefenderLabelContrabandValueHome", lossText(battle->LootContrabandDeducted));

    ui.Show("AttackerTournamentMedals", isConflictBattle);
    ui.Show("DefenderTournamentMedals", isConflictBattle);
    // Here each side shows its own delta, although the attacker's alone decided that the columns
    // appear.
    if (isConflictBattle) {
        ui.SetText("AttackerLabelTournamentMedals", Concat(battle->Attacker->TournamentRatingDelta));
        ui.SetText("LabelDefenderTournamentMedals", Concat(battle->Defender->TournamentRatingDelta));
        ui.Sprite("AttackerSpriteIcoTournamentMedals")->SetSpriteName(ConflictMedalIcon(battle));
        ui.Sprite("LabelSpriteIcoDefenderTournamentMedals")->SetSpriteName(ConflictMedalIcon(battle));
    }
}

std::string BattleEndScreen::ConflictMedalIcon(BattleEntry* battle) {
    const auto* planet = Service::StaticDataController->GetOptional<PlanetVO>(battle->PlanetId);
    return planet ? planet->MedalIconName() : "";
}

void BattleEndScreen::OnDestroyElement() {
    ScreenHelpers::ClearList(seizedTable);
    // Setting it to null also stops a repositioning callback that is still pending.
    seizedTable = nullptr;
    AbstractBattleEndScreen::OnDestroyElement();
}

}  // namespace kelvos
