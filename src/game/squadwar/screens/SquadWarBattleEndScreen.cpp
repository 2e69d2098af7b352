/*
 * Presents the result of a squad war battle, live or replayed, in one of two forms: points taken
 * from a member's base, or the change of owner of a buff base. SetupView picks the battle and its
 * type, and the later steps work from these two fields. Once the stars have finished, the type,
 * the points and the factions choose the animator's flag and trigger and the matching sounds.
 * Leaving by the main button starts the way back to the war board, and destruction releases the
 * scouted buff base and stops sounds still waiting to play.
 */
#include "game/squadwar/screens/SquadWarBattleEndScreen.h"

#include "game/battle/BattleController.h"
#include "game/battle/CurrentBattle.h"
#include "game/battle/record/BattlePlaybackController.h"
#include "game/battle/record/BattleRecord.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/player/BattleEntry.h"
#include "game/player/BattleParticipant.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/GameConstants.h"
#include "game/squads/SquadController.h"
#include "game/squadwar/SquadWarData.h"
#include "game/squadwar/SquadWarManager.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/events/SquadRecords.h"
#include "game/staticdata/text/Lang.h"
#include "game/ui/framework/controls/SquadWarBuffIconHelper.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/elements/UXElement.h"
#include "game/ui/framework/elements/UXLabel.h"
#include "game/ui/framework/elements/UXSprite.h"
#include "game/ui/framework/elements/UXTexture.h"
#include "game/ui/framework/lists/UXGrid.h"
#include "game/views/fx/audio/AudioManager.h"
#include "runtime/widgets/controls/Button.h"

namespace kelvos {

namespace {

constexpr const char* TEXTURE_REWARD_EMPIRE = "squadwars_end_celeb_empire";
constexpr const char* TEXTURE_REWARD_ROVUZ = "squadwars_end_celeb_rovuz";
// Animator parameters are addressed by name, so these strings and the flags in UplinkFlag must
// match the animator under EndAnimations.
constexpr const char* TRIGGER_DISABLE_UPLINK = "DisableUplink";
constexpr const char* TRIGGER_BASE_CAPTURED = "BaseCaptured";
constexpr const char* TRIGGER_BASE_CHANGE_OWNER = "BaseChangeOwner";
constexpr const char* TRIGGER_BASE_NOT_CAPTURED_NO_OWNER = "BaseNotCaptureNoOwner";
constexpr const char* LANG_ATTACK_RESULT = "ATTACK_RESULT";
constexpr const char* LANG_DEFENDER_BUFFS = "DEFENDER_BUFFS";
constexpr const char* LANG_ATTACKER_BUFFS = "ATTACKER_BUFFS";
constexpr const char* LANG_EXPENDED = "EXPENDED";
constexpr const char* LANG_PERCENTAGE = "PERCENTAGE";
constexpr const char* LANG_POINTS_EARNED = "VICTORY_POINTS_EARNED";
constexpr const char* LANG_ATTACKS_LEFT = "WAR_PLAYER_DETAILS_TURNS_LEFT";
constexpr const char* WAR_BUFF_BASE_UPGRADED = "WAR_BUFF_BASE_UPGRADED";
constexpr const char* WAR_BATTLE_END_BUFF_BASE_CAPTURED = "WAR_BATTLE_END_BUFF_BASE_CAPTURED";
constexpr const char* LANG_DESTROY_HQ = "DESTROY_HQ";
constexpr const char* LANG_50_DAMAGE = "DAMAGE_50";
constexpr const char* LANG_100_DAMAGE = "DAMAGE_100";
constexpr const char* UPLINK_STINGER = "sfx_stinger_uplink_disabled";
constexpr const char* CAPTURE_STINGER = "sfx_stinger_factory_outpost_captured";

// Every faction other than Empire gets the second texture, Invalid included, so the result is
// never null.
const char* FactionTexture(FactionType faction) {
    return faction == FactionType::Empire ? TEXTURE_REWARD_EMPIRE : TEXTURE_REWARD_ROVUZ;
}

FactionType FactionOf(const BattleParticipant* participant) {
    return participant ? participant->PlayerFaction : FactionType::Invalid;
}

}  // namespace

SquadWarBattleEndScreen::SquadWarBattleEndScreen(bool isReplay)
    : AbstractBattleEndScreen("gui_squadwar_battle_end_screen", isReplay) {}

// Names the animator flag for a move from one count of points taken to another, or gives null when
// the map has no such move.
const char* SquadWarBattleEndScreen::UplinkFlag(int32_t takenBefore, int32_t takenAfter) {
    // No entry for a base that had no points left: such attacks are refused before the battle.
    static const OrderedMap<int32_t, const char*> flagMap = {{0, "NoneDisabled"},
                                                             {1, "Disable1"},
                                                             {2, "Disable1and2"},
                                                             {3, "DisableAll"},
                                                             {11, "NoneDisabled_1Disabled"},
                                                             {12, "Disable2"},
                                                             {13, "Disable2and3"},
                                                             {22, "NoneDisabled_2Disabled"},
                                                             {23, "Disable3"}};
    // The map's keys hold the count before in the tens and the count after in the units. Going
    // from one to three makes 13 and picks Disable2and3, while 22 stands for an attack that added
    // nothing to two.
    const int32_t key = takenBefore * HASH_FACTOR + takenAfter;
    return flagMap.contains(key) ? flagMap.at(key) : nullptr;
}

void SquadWarBattleEndScreen::InitElements() {
    InitStars();
}

void SquadWarBattleEndScreen::InitButtons() {
    // The base goes first, so that the handler assigned below is the one that stays on the button.
    AbstractBattleEndScreen::InitButtons();
    // Only the button leads back to the board; the back key keeps the way home.
    primaryActionButton->OnClicked = Bind(this, &SquadWarBattleEndScreen::OnSquadWarBattleEndButtonClicked);
}

void SquadWarBattleEndScreen::InitLabels() {
    ui.SetText("LabelTitleSquadWar", lang->Get(LANG_ATTACK_RESULT));
    ui.SetText("LabelBuffsLeftSquadWar", lang->Get(LANG_DEFENDER_BUFFS));
    ui.SetText("LabelBuffsRightSquadWar", lang->Get(LANG_ATTACKER_BUFFS));
    troopsLabel = ui.SetText("LabelTroopsExpendedSquadWar", lang->Get(LANG_EXPENDED));
    buffBaseUpgradeLabel = ui.Label("LabelBuffBaseUpgradeResultSquadWar");
    labelBuffBaseCapturedSquadWar = ui.Label("LabelBuffBaseCapturedSquadWar");
    // Hidden until SetupBuffBaseResult finds a won battle with a scouted buff base; in every other
    // case they stay so.
    buffBaseUpgradeLabel->SetVisible(false);
    labelBuffBaseCapturedSquadWar->SetVisible(false);
    AbstractBattleEndScreen::InitLabels();
}

void SquadWarBattleEndScreen::SetupView() {
    ui.HideAll({"ReplayResults", "ButtonReplayBattle"});
    // A replay is described by the playback controller, a live battle by the battle controller.
    // Without a record or a current battle the type falls back to ClientBattle, which matches
    // neither of the two special cases in OnAllStarsComplete.
    if (isReplay) {
        const BattlePlaybackController* playback = Service::BattlePlaybackController;
        lastBattle = playback->CurrentBattleEntry;
        battleType =
            playback->CurrentBattleRecord ? playback->CurrentBattleRecord->BattleType : BattleType::ClientBattle;
    } else {
        CurrentBattle* battle = Service::CombatController->GetCurrentBattle();
        lastBattle = battle;
        battleType = battle ? battle->Type : BattleType::ClientBattle;
    }
    // The rest of the view reads the battle without further checks. OnAllStarsComplete tests it
    // again, since the screen stays up after this return.
    if (!lastBattle) {
        Service::Logger->Error("Last battle is null");
        return;
    }
    // The one switch between the two forms: an attack on a member shows the points earned, and
    // anything else shows the owner icons.
    const bool memberAttack = battleType == BattleType::PvpAttackSquadWar;
    ui.SetText("LabelPercentageSquadWar", lang->Get(LANG_PERCENTAGE, lastBattle->DamagePercent));
    if (memberAttack) {
        ui.SetText("LabelResultsSquadWar",
                   lang->Get(LANG_POINTS_EARNED, SquadWarManager::CalculateVictoryPointsTaken(lastBattle)));
    } else {
        SetupBuffBaseResult();
    }
    ui.Show("LabelResultsSquadWar", memberAttack);
    ui.Show("BuffBaseOwner", !memberAttack);

    const SquadWarParticipantState* own = Service::SquadController->WarManager->GetCurrentParticipantState();
    // The remaining attacks concern the player's own attack, so a replay of someone else's battle
    // hides them. The number is the participant's present one, not the one at the time of a
    // replayed battle.
    const bool ownAttack = lastBattle->AttackerID() == Service::CurrentPlayer->PlayerId;
    if (ownAttack && own) {
        ui.ShowText("LabelAttacksLeftSquadWar", lang->Get(LANG_ATTACKS_LEFT, own->TurnsLeft));
    } else {
        ui.Hide("LabelAttacksLeftSquadWar");
    }
    InitVictoryPoints(lastBattle);

    // Both grids are kept in members because OnDestroyElement has to clear them.
    attackerBuffsGrid = ui.Grid("GridBuffsRightSquadWar", "SpriteIconBuffRightSquadWar");
    defenderBuffsGrid = ui.Grid("GridBuffsLeftSquadWar", "SpriteIconBuffLeftSquadWar");
    SquadWarBuffIconHelper::SetupBuffIcons(attackerBuffsGrid, "SpriteIconBuffRightSquadWar",
                                           &lastBattle->AttackerWarBuffs);
    SquadWarBuffIconHelper::SetupBuffIcons(defenderBuffsGrid, "SpriteIconBuffLeftSquadWar",
                                           &lastBattle->DefenderWarBuffs);
    if (lastBattle->Won) {
        AnimateStars(lastBattle->EarnedStars);
    }
    InitTroopGrid("GridTroopsExpendedSquadWar", "TemplateTroopsExpendedSquadWar", lastBattle);
}

void SquadWarBattleEndScreen::SetupBuffBaseResult() {
    const FactionType attacker = FactionOf(lastBattle->Attacker);
    const FactionType defender = FactionOf(lastBattle->Defender);
    const bool won = lastBattle->Won;
    currentOwnerTexture = ui.Texture("TextureFactionIconCurrent");
    newOwnerTexture = ui.Texture("TextureFactionIconNew");
    // A base held by Smuggler has no earlier owner to show, so after a win both icons are the
    // attacker's. A win over an Empire base shows Empire and then the attacker, and a loss shows
    // the defender twice.
    currentOwnerTexture->LoadTexture(FactionTexture(defender == FactionType::Smuggler && won ? attacker : defender));
    newOwnerTexture->LoadTexture(FactionTexture(won ? attacker : defender));
    // After a loss the base was neither upgraded nor captured, so both captions stay hidden as
    // InitLabels left them.
    if (!won) {
        return;
    }
    // A replay, or a battle that nothing scouted, has no buff base to speak of.
    const SquadWarManager* war = Service::SquadController->WarManager;
    // Still available at this point because the scouted base is not released until
    // OnDestroyElement.
    const SquadWarBuffBaseData* buffBase = war->GetCurrentlyScoutedBuffBaseData();
    if (war->GetCurrentlyScoutedBuffBaseId().empty() || !buffBase) {
        return;
    }
    const auto* buff = Service::StaticDataController->Get<WarBuffVO>(buffBase->BuffBaseId);
    const std::string name = lang->Get(buff->BuffBaseName());
    buffBaseUpgradeLabel->SetText(lang->Get(WAR_BUFF_BASE_UPGRADED, name, Concat(buffBase->GetDisplayBaseLevel())));
    buffBaseUpgradeLabel->SetVisible(true);
    labelBuffBaseCapturedSquadWar->SetText(lang->Get(WAR_BATTLE_END_BUFF_BASE_CAPTURED, name));
    labelBuffBaseCapturedSquadWar->SetVisible(true);
}

// The stars say how many goals were met but not which, so the damage is used to work that out. The
// goals met are put first, because the places are lit from the left.
void SquadWarBattleEndScreen::InitVictoryPoints(const BattleEntry* battle) {
    const int32_t damage = battle->DamagePercent;
    const int32_t stars = battle->EarnedStars;
    // One star below STAR_DAMAGE can have come just from the headquarters, and two stars with the
    // damage reached mean the headquarters and the first damage goal. One star at STAR_DAMAGE or
    // more is the damage goal, so the headquarters moves to the end. With no stars the order does
    // not matter to the lighting.
    const bool headquartersFirst =
        stars >= 3 || (stars >= 2 && damage >= STAR_DAMAGE) || (stars >= 1 && damage < STAR_DAMAGE);
    const std::array<const char*, 3> requirements = headquartersFirst
                                                        ? std::array{LANG_DESTROY_HQ, LANG_50_DAMAGE, LANG_100_DAMAGE}
                                                        : std::array{LANG_50_DAMAGE, LANG_100_DAMAGE, LANG_DESTROY_HQ};
    struct Place {
        const char* label;
        const char* icon;
        const char* check;
    };
    // Listed from left to right, in step with the requirements: both have three entries and share
    // the index below.
    static constexpr Place PLACES[] = {
        {"LabelVictoryPointReqLeftSquadWar", "SpriteIconVictoryPointLeftSquadWar", "SpriteIconCheckLeftSquadWar"},
        {"LabelVictoryPointReqMiddleSquadWar", "SpriteIconVictoryPointMiddleSquadWar", "SpriteIconCheckMiddleSquadWar"},
        {"LabelVictoryPointReqRightSquadWar", "SpriteIconVictoryPointRightSquadWar", "SpriteIconCheckRightSquadWar"},
    };
    for (size_t i = 0; i < std::size(PLACES); ++i) {
        // Two stars light places 0 and 1 and leave place 2 gray. The cast keeps the comparison
        // signed.
        const bool met = stars >= static_cast<int32_t>(i) + 1;
        ui.SetText(PLACES[i].label, lang->Get(requirements[i]));
        ui.Sprite(PLACES[i].icon)->SetColor(met ? Color::White() : Color::Gray());
        ui.Show(PLACES[i].check, met);
    }
}

void SquadWarBattleEndScreen::OnAllStarsComplete(uint32_t, const Cookie&) {
    UXElement* animations = ui.OptionalElement("EndAnimations");
    if (!animations || !lastBattle) {
        return;
    }
    // The animator is set up before any flag or trigger is given to it.
    animations->InitAnimator();
    // Stays in force for a lost buff base and for battle types that neither branch handles.
    const char* trigger = TRIGGER_BASE_NOT_CAPTURED_NO_OWNER;
    AudioManager* audio = Service::AudioManager;
    if (battleType == BattleType::PvpAttackSquadWar) {
        // The entry holds the points that were still available, so those already taken are the
        // remainder. If WAR_VICTORY_POINTS is 3 and 2 were available, 1 had been taken; a
        // three-star attack then brings the total to 3, picks the flag for 13 and plays the
        // stinger twice.
        const int32_t takenBefore = GameConstants::WAR_VICTORY_POINTS - lastBattle->WarVictoryPointsAvailable;
        // The total cannot fall: one star against a base that had already lost two points leaves
        // it at two, and no stinger plays.
        const int32_t takenAfter = std::max(takenBefore, lastBattle->EarnedStars);
        if (const char* flag = UplinkFlag(takenBefore, takenAfter)) {
            animations->SetBoolean(flag, true);
        }
        trigger = TRIGGER_DISABLE_UPLINK;
        const int32_t newlyTaken = takenAfter - takenBefore;
        if (newlyTaken > 0 && audio) {
            // The first stinger waits for a different time when earlier points were already taken,
            // as the animation then starts from another state. The interval spaces out the rest.
            const float start =
                takenBefore <= 0 ? AUDIO_DELAY_UPLINKS_AT_START_ZERO : AUDIO_DELAY_UPLINKS_AT_START_NOT_ZERO;
            audio->PlayAudioRepeat(UPLINK_STINGER, newlyTaken, start, AUDIO_UPLINK_ANIM_INTERVAL);
        }
    } else if (battleType == BattleType::PveBuffBase && lastBattle->Won) {
        // Smuggler as defender marks a base that neither side held, which is captured and does not
        // change owner. Each case has its own animation and its own sound delay to match.
        const bool unheld = FactionOf(lastBattle->Defender) == FactionType::Smuggler;
        trigger = unheld ? TRIGGER_BASE_CAPTURED : TRIGGER_BASE_CHANGE_OWNER;
        if (audio) {
            audio->PlayAudioDelayed(CAPTURE_STINGER,
                                    unheld ? AUDIO_DELAY_TRIGGER_BASE_CAPTURED : AUDIO_DELAY_TRIGGER_BASE_CHANGE_OWNER);
        }
    }
    // Fired last, so that the uplink flag is already set when the animator reacts to the trigger.
    animations->SetTrigger(trigger);
}

void SquadWarBattleEndScreen::OnSquadWarBattleEndButtonClicked(UXButton* button) {
    // Both buttons are disabled before anything starts, so that neither a second click nor a new
    // replay can cut into the transition.
    button->SetEnabled(false);
    if (replayBattleButton) {
        replayBattleButton->SetEnabled(false);
    }
    Service::BattlePlaybackController->DiscardLastReplay();
    Service::SquadController->WarManager->StartTranstionFromWarBaseToWarBoard();
}

void SquadWarBattleEndScreen::OnDestroyElement() {
    // The loop goes over the addresses of the members, so that it can reset them as well as clear
    // the grids. They are null when SetupView returned early for want of a battle.
    for (Ref<UXGrid>* grid : {&attackerBuffsGrid, &defenderBuffsGrid}) {
        if (*grid) {
            (*grid)->Clear();
            *grid = nullptr;
        }
    }
    Service::SquadController->WarManager->ReleaseCurrentlyScoutedBuffBase();
    if (Service::AudioManager) {
        // Stingers still waiting for their turn would otherwise play after the screen has gone.
        Service::AudioManager->ClearAudioRepeatTimers();
    }
    AbstractBattleEndScreen::OnDestroyElement();
}

}  // namespace kelvos
