/*
 * Fills the war board's three grids of buff bases, one each for bases held by the player's squad,
 * by the opponent and by neither, and shows the caption and glows that go with a held side.
 * InitBuffBaseUI has to come first, since it finds the grids and the tables of elements, indexed
 * by side and faction variant. UpdateBuffOwnership then sorts the bases into the grids through
 * CreateBuffBaseElement and ends with ShowCapturedElements for both sides. SetBuffBaseUI works
 * apart from that and sets the texts that depend on the phase.
 */
#include "game/squadwar/screens/SquadWarScreen.h"

#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/GameConstants.h"
#include "game/squads/SquadController.h"
#include "game/squadwar/SquadWarManager.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/events/SquadRecords.h"
#include "game/staticdata/records/world/PlanetVO.h"
#include "game/staticdata/text/Lang.h"
#include "game/ui/framework/elements/UXCheckbox.h"
#include "game/ui/framework/elements/UXElement.h"
#include "game/ui/framework/elements/UXLabel.h"
#include "game/ui/framework/elements/UXSprite.h"
#include "game/ui/framework/lists/UXGrid.h"
#include "game/ui/screens/ElementScope.h"
#include "game/views/camera/projectors/GeometryProjector.h"
#include "game/views/camera/projectors/ProjectorConfig.h"
#include "game/views/camera/projectors/ProjectorUtils.h"

namespace kelvos {
namespace {

// The lookups go by string, so these have to match the layout. Grids and templates are looked up
// from the screen, the sprites and labels of an item from within that item's scope.
constexpr const char* GRID_BUFF_PLAYER_PLANETS = "GridBuffPlanetsPlayer";
constexpr const char* GRID_BUFF_PLAYER_TEMPLATE = "BuffPlanetPlayer";
constexpr const char* GRID_BUFF_PLAYER_SPRITE = "SpritePlanetPlayer";
constexpr const char* SPRITE_LOCK_PLAYER = "SpriteLockedPlayer";
constexpr const char* GRID_BUFF_NEUTRAL_PLANETS = "GridBuffPlanetsNeutral";
constexpr const char* GRID_BUFF_NEUTRAL_TEMPLATE = "BuffPlanetNeutral";
constexpr const char* GRID_BUFF_NEUTRAL_SPRITE = "SpritePlanetNeutral";
constexpr const char* SPRITE_BUFF_ICON_NEUTRAL = "SpriteBuffIconNeutral";
constexpr const char* LABEL_BASE_INFO_NEUTRAL = "LabelBaseInfoNeutral";
constexpr const char* SPRITE_LOCK_NEUTRAL = "SpriteLockedNeutral";
constexpr const char* GRID_BUFF_OPPONENT_PLANETS = "GridBuffPlanetsOpponent";
constexpr const char* GRID_BUFF_OPPONENT_TEMPLATE = "BuffPlanetOpponent";
constexpr const char* GRID_BUFF_OPPONENT_SPRITE = "SpritePlanetOpponent";
constexpr const char* SPRITE_BUFF_ICON_OPPONENT = "SpriteBuffIconOpponent";
constexpr const char* LABEL_BASE_INFO_OPPONENT = "LabelBaseInfoOpponent";
constexpr const char* SPRITE_LOCK_OPPONENT = "SpriteLockedOpponent";
// This prefix and the next three are completed with SideWord and an entry of SUFFIXES, so each
// stands for four elements: two sides times two variants.
constexpr const char* CAPTURED_PREFIX = "Captured";
constexpr const char* CAPTURED_GLOW_PREFIX = "CapturedGlow";
constexpr const char* LABEL_CAPTURED_PREFIX = "LabelCaptured";
constexpr const char* SPRITE_CAPTURED_BG_GLOW_PREFIX = "SpriteCapturedBgGlow";
constexpr const char* LABEL_CAPTURED_NEUTRAL = "LabelCapturedNeutral";

constexpr const char* BUFF_BASE_INFO_LEVEL_SHORT = "BUFF_BASE_INFO_LEVEL_SHORT";
constexpr const char* PREP_PHASE_NEUTRAL_BASES = "WAR_BOARD_PREP_PHASE_NEUTRAL_BASES";
constexpr const char* ACTION_PHASE_NEUTRAL_BASES = "WAR_BOARD_NEUTRAL_BASES_ACTION_PHASE";
constexpr const char* ACTION_PHASE_PLAYER_CAPTURED_BASES = "WAR_BOARD_PLAYER_CAPTURED_BASES_ACTION_PHASE";
constexpr const char* ACTION_PHASE_OPPONENT_CAPTURED_BASES = "WAR_BOARD_OPPONENT_CAPTURED_BASES_ACTION_PHASE";
constexpr const char* COOLDOWN_PHASE_NEUTRAL_BASES = "WAR_BOARD_COOLDOWN_PHASE_NEUTRAL_BASES";
constexpr const char* COOLDOWN_PHASE_PLAYER_CAPTURED_BASES = "WAR_BOARD_COOLDOWN_PHASE_PLAYER_CAPTURED_BASES";
constexpr const char* COOLDOWN_PHASE_OPPONENT_CAPTURED_BASES = "WAR_BOARD_COOLDOWN_PHASE_OPPONENT_CAPTURED_BASES";

// The suffixes in the order of the screen's tables of captured-base elements.
constexpr const char* SUFFIXES[] = {"Rov", "Emp"};

// Gives the position of a faction in SUFFIXES. Everything but Empire falls to 0, also the Invalid
// used for a missing squad, so the result is a usable index in every case.
int32_t SuffixIndex(FactionType faction) {
    return faction == FactionType::Empire ? 1 : 0;
}

SquadWarManager* StripWarManager() {
    return Service::SquadController->WarManager;
}

}  // namespace

// ShowCapturedElements and SetCapturedCaption rely on the tables filled here.
void SquadWarScreen::InitBuffBaseUI() {
    const ElementScope ui(this);
    gridBuffPlayerPlanets = ui.Grid(GRID_BUFF_PLAYER_PLANETS, GRID_BUFF_PLAYER_TEMPLATE);
    gridBuffNeutralPlanets = ui.Grid(GRID_BUFF_NEUTRAL_PLANETS, GRID_BUFF_NEUTRAL_TEMPLATE);
    gridBuffOpponentPlanets = ui.Grid(GRID_BUFF_OPPONENT_PLANETS, GRID_BUFF_OPPONENT_TEMPLATE);
    labelBuffNeutralPlanets = ui.Label(LABEL_CAPTURED_NEUTRAL);
    for (const SquadWarSquadType side : {SquadWarSquadType::PLAYER_SQUAD, SquadWarSquadType::OPPONENT_SQUAD}) {
        const int32_t s = ToInt(side);
        for (int32_t f = 0; f < 2; ++f) {
            // The same ending serves all three names below: for f = 1 it is the side's word
            // followed by "Emp".
            const std::string variant = Concat(SideWord(side), SUFFIXES[f]);
            labelCaptured[s][f] = ui.Label(LABEL_CAPTURED_PREFIX + variant);
            spriteCapturedBgGlow[s][f] = ui.Element(SPRITE_CAPTURED_BG_GLOW_PREFIX + variant);
            groupCaptured[s][f] = ui.Element(CAPTURED_PREFIX + variant);
        }
    }
    // The glows have to be in place before the first fill, because UpdateBuffOwnership ends in
    // ShowCapturedElements, which uses groupCapturedGlow. No cleanup is asked for, as the grids
    // have just been looked up and nothing has been added to them here.
    FindCapturedElements();
    UpdateBuffOwnership(false);
}

// The glows of the layout itself. An item of a held base lends its own glows while it lives, and they go
// with the item, so each rebuild starts from these again.
void SquadWarScreen::FindCapturedElements() {
    const ElementScope ui(this);
    for (const SquadWarSquadType side : {SquadWarSquadType::PLAYER_SQUAD, SquadWarSquadType::OPPONENT_SQUAD}) {
        for (int32_t f = 0; f < 2; ++f) {
            groupCapturedGlow[ToInt(side)][f] = ui.Element(Concat(CAPTURED_GLOW_PREFIX, SideWord(side), SUFFIXES[f]));
        }
    }
}

void SquadWarScreen::DestroyOldBuffElements() {
    // The exchange empties the member before the loop starts, so no destroyed projector can be
    // reached through it. The projectors go before the grids because they were made for sprites of
    // the items that Clear removes.
    for (GeometryProjector* projector : std::exchange(projectors, {})) {
        projector->Destroy();
    }
    for (UXGrid* grid : {gridBuffPlayerPlanets.Get(), gridBuffNeutralPlanets.Get(), gridBuffOpponentPlanets.Get()}) {
        if (grid) {
            grid->Clear();
        }
    }
    // After a rebuild with held bases, groupCapturedGlow points at glows of items that were just
    // cleared. It has to point back at the layout's own before ShowCapturedElements runs again.
    if (loaded) {
        FindCapturedElements();
    }
}

// With cleanUp false the items are added to whatever the grids already hold, so that suits only
// grids that are still empty.
void SquadWarScreen::UpdateBuffOwnership(bool cleanUp) {
    if (cleanUp) {
        DestroyOldBuffElements();
    }
    SquadWarManager* war = StripWarManager();
    // The cleanup has already been done at this point, so a call with cleanUp set and no current
    // war leaves the grids empty. The neutral grid stands for all three, as InitBuffBaseUI sets
    // them together.
    if (!war->CurrentSquadWar || !gridBuffNeutralPlanets) {
        return;
    }
    const SquadWarSquadData* opponent = war->GetSquadData(SquadWarSquadType::OPPONENT_SQUAD);
    const SquadWarSquadData* player = war->GetSquadData(SquadWarSquadType::PLAYER_SQUAD);
    // The war may hold fewer buff bases than the most that a war can have.
    const int32_t count = std::min(GameConstants::WAR_MAX_BUFF_BASES, CountOf(war->CurrentSquadWar->BuffBases));
    // With a limit of 5 and a war of 3 bases, count is 3 and i runs from 0 to 2.
    for (int32_t i = 0; i < count; ++i) {
        SquadWarBuffBaseData* buffBase = war->GetBuffBaseData(i);
        if (!buffBase) {
            continue;
        }
        const auto* record = Service::StaticDataController->Get<WarBuffVO>(buffBase->BuffBaseId);
        // An empty OwnerId means that nobody holds the base. Testing for it keeps such a base from
        // matching a squad whose id is empty too.
        const bool held = !buffBase->OwnerId.empty();
        if (held && opponent && buffBase->OwnerId == opponent->SquadId) {
            CreateBuffBaseElement(gridBuffOpponentPlanets, record, GRID_BUFF_OPPONENT_SPRITE, buffBase,
                                  SPRITE_BUFF_ICON_OPPONENT, LABEL_BASE_INFO_OPPONENT, SPRITE_LOCK_OPPONENT,
                                  SquadWarSquadType::OPPONENT_SQUAD);
        } else if (held && player && buffBase->OwnerId == player->SquadId) {
            CreateBuffBaseElement(gridBuffPlayerPlanets, record, GRID_BUFF_PLAYER_SPRITE, buffBase,
                                  SPRITE_BUFF_ICON_NEUTRAL, LABEL_BASE_INFO_NEUTRAL, SPRITE_LOCK_PLAYER,
                                  SquadWarSquadType::PLAYER_SQUAD);
        } else {
            // Besides unheld bases, this takes those whose owner matches neither squad, or whose
            // squad data is absent. Without a side the item lends no glows.
            CreateBuffBaseElement(gridBuffNeutralPlanets, record, GRID_BUFF_NEUTRAL_SPRITE, buffBase,
                                  SPRITE_BUFF_ICON_NEUTRAL, LABEL_BASE_INFO_NEUTRAL, SPRITE_LOCK_NEUTRAL, std::nullopt);
        }
    }
    gridBuffPlayerPlanets->CenterElementsInPanel();
    // This has to follow the loop, because it needs the final count and the glows of the last item
    // added. A missing squad is passed as Invalid, but no base can have matched it, so in a
    // freshly cleared grid its count is 0 and both variants are hidden.
    ShowCapturedElements(SquadWarSquadType::PLAYER_SQUAD, player ? player->Faction : FactionType::Invalid,
                         gridBuffPlayerPlanets->Count());
    gridBuffNeutralPlanets->CenterElementsInPanel();
    gridBuffOpponentPlanets->CenterElementsInPanel();
    ShowCapturedElements(SquadWarSquadType::OPPONENT_SQUAD, opponent ? opponent->Faction : FactionType::Invalid,
                         gridBuffOpponentPlanets->Count());
}

// Shows the variant of the side's faction, and only while the side holds a base. An Empire side
// with 2 bases gives shown = 1, so f = 0 is hidden and f = 1 visible; with 0 bases both are
// hidden.
void SquadWarScreen::ShowCapturedElements(SquadWarSquadType side, FactionType faction, int32_t heldCount) {
    const int32_t s = ToInt(side);
    const int32_t shown = SuffixIndex(faction);
    for (int32_t f = 0; f < 2; ++f) {
        const bool visible = f == shown && heldCount > 0;
        labelCaptured[s][f]->SetVisible(visible);
        spriteCapturedBgGlow[s][f]->SetVisible(visible);
        groupCaptured[s][f]->SetVisible(visible);
        groupCapturedGlow[s][f]->SetVisible(visible);
    }
}

// Clones the grid's template for one base and fills it in. The record's uid names the clone and is
// then the scope in which its parts are found, so the same element names can recur in every item.
void SquadWarScreen::CreateBuffBaseElement(UXGrid* grid, const WarBuffVO* record, const std::string& planetSpriteName,
                                           SquadWarBuffBaseData* buffBase, const std::string& iconName,
                                           const std::string& levelLabelName, const std::string& lockName,
                                           std::optional<SquadWarSquadType> side) {
    const std::string uid = record->Uid();
    auto* item = dynamic_cast<UXCheckbox*>(grid->CloneTemplateItem(uid));
    if (!item) {
        return;
    }
    // The count before adding serves as the order, so the items of a grid keep the sequence in
    // which the war lists its bases.
    grid->AddItem(item, grid->Count());
    // The tag ties the item to its base, so a receiver of the selection event can tell which base
    // was picked.
    item->Tag = Ref<SquadWarBuffBaseData>(buffBase);
    // Items start enabled whatever the phase is. During cooldown, SetBuffBaseUI therefore has to
    // run after a rebuild for the new items to be disabled.
    item->SetEnabled(true);
    item->OnSelected = Bind(this, &SquadWarScreen::OnBuffBaseClicked);

    const ElementScope ui = ElementScope(this).Item(uid);
    ui.Sprite(iconName)->SetSpriteName(record->BuffIcon());
    ui.SetText(levelLabelName, lang->Get(BUFF_BASE_INFO_LEVEL_SHORT, buffBase->GetDisplayBaseLevel()));
    // The lock depends on the planets the current player has unlocked, not on who holds the base.
    ui.Show(lockName, !Service::CurrentPlayer->IsPlanetUnlocked(record->PlanetId()));
    const auto* planet = Service::StaticDataController->Get<PlanetVO>(record->PlanetId());
    ProjectorConfig* config = ProjectorUtils::GenerateGeometryConfig(planet, ui.Sprite(planetSpriteName));
    config->AnimPreference = AnimationPreference::AnimationPreferred;
    // Kept in the member so that DestroyOldBuffElements can destroy it before the item goes.
    projectors.emplace_back(ProjectorUtils::GenerateProjector(config));

    if (!side) {
        return;
    }
    const SquadWarSquadData* owner = StripWarManager()->GetSquadData(*side);
    const bool empire = owner && owner->Faction == FactionType::Empire;
    const int32_t s = ToInt(*side);
    // Each item overwrites the table entries of the one before it, so with several bases only the
    // last item's glows stay in the table. ShowCapturedElements reaches just those, which is why
    // every item sets its own visibility here.
    for (int32_t f = 0; f < 2; ++f) {
        UXElement* glow = ui.Element(Concat(CAPTURED_GLOW_PREFIX, SideWord(*side), SUFFIXES[f]));
        groupCapturedGlow[s][f] = glow;
        // True for f = 1 with an Empire owner, and for f = 0 with any other faction or without
        // owner data, which agrees with SuffixIndex.
        glow->SetVisible((f == 1) == empire);
    }
}

// Both variants get the text and the faction picks the visible one. The number of held bases plays
// no part here, so whichever runs last, this or ShowCapturedElements, decides whether the label is
// seen.
void SquadWarScreen::SetCapturedCaption(SquadWarSquadType side, FactionType faction, const std::string& textId) {
    const int32_t s = ToInt(side);
    const std::string text = lang->Get(textId);
    const int32_t shown = SuffixIndex(faction);
    for (int32_t f = 0; f < 2; ++f) {
        labelCaptured[s][f]->SetText(text);
        labelCaptured[s][f]->SetVisible(f == shown);
    }
}

// The preparation phases change only the neutral caption and leave those of the two sides as they
// were. A phase without a case changes nothing.
void SquadWarScreen::SetBuffBaseUI(SquadWarStatusType phase) {
    SquadWarManager* war = StripWarManager();
    const SquadWarSquadData* player = war->GetSquadData(SquadWarSquadType::PLAYER_SQUAD);
    const SquadWarSquadData* opponent = war->GetSquadData(SquadWarSquadType::OPPONENT_SQUAD);
    const FactionType playerFaction = player ? player->Faction : FactionType::Invalid;
    const FactionType opponentFaction = opponent ? opponent->Faction : FactionType::Invalid;
    switch (phase) {
        case SquadWarStatusType::PhasePrep:
        case SquadWarStatusType::PhasePrepGrace:
            labelBuffNeutralPlanets->SetText(lang->Get(PREP_PHASE_NEUTRAL_BASES));
            break;
        case SquadWarStatusType::PhaseAction:
        case SquadWarStatusType::PhaseActionGrace:
            SetCapturedCaption(SquadWarSquadType::PLAYER_SQUAD, playerFaction, ACTION_PHASE_PLAYER_CAPTURED_BASES);
            SetCapturedCaption(SquadWarSquadType::OPPONENT_SQUAD, opponentFaction,
                               ACTION_PHASE_OPPONENT_CAPTURED_BASES);
            labelBuffNeutralPlanets->SetText(lang->Get(ACTION_PHASE_NEUTRAL_BASES));
            break;
        case SquadWarStatusType::PhaseCooldown:
            DisableAllBuffBaseGrids();
            SetCapturedCaption(SquadWarSquadType::PLAYER_SQUAD, playerFaction, COOLDOWN_PHASE_PLAYER_CAPTURED_BASES);
            SetCapturedCaption(SquadWarSquadType::OPPONENT_SQUAD, opponentFaction,
                               COOLDOWN_PHASE_OPPONENT_CAPTURED_BASES);
            labelBuffNeutralPlanets->SetText(lang->Get(COOLDOWN_PHASE_NEUTRAL_BASES));
            break;
        default:
            break;
    }
}

void SquadWarScreen::DisableAllBuffBaseGrids() {
    DisableBuffBasesInGrid(gridBuffNeutralPlanets);
    DisableBuffBasesInGrid(gridBuffOpponentPlanets);
    DisableBuffBasesInGrid(gridBuffPlayerPlanets);
}

// A null grid is skipped, so calling this before the grids have been found does no harm.
void SquadWarScreen::DisableBuffBasesInGrid(UXGrid* grid) {
    if (!grid) {
        return;
    }
    for (UXElement* item : grid->GetElementList()) {
        item->SetEnabled(false);
    }
}

void SquadWarScreen::DeselectAllBuffBases() {
    DeselectBuffBasesInGrid(gridBuffNeutralPlanets);
    DeselectBuffBasesInGrid(gridBuffOpponentPlanets);
    DeselectBuffBasesInGrid(gridBuffPlayerPlanets);
}

void SquadWarScreen::DeselectBuffBasesInGrid(UXGrid* grid) {
    if (!grid) {
        return;
    }
    // The list hands out plain elements, so the cast is needed to reach the selection.
    for (UXElement* item : grid->GetElementList()) {
        if (auto* checkbox = dynamic_cast<UXCheckbox*>(item)) {
            checkbox->Selected(false);
        }
    }
}

// Only a selection is announced. A call with selected false, as when a choice is cleared, sends no
// event.
void SquadWarScreen::OnBuffBaseClicked(UXCheckbox* item, bool selected) {
    if (selected) {
        Service::EventManager->SendEvent(EventId::WarBoardBuffBaseBuildingSelected, Ref<UXCheckbox>(item));
    }
}

// Repeats the centring of UpdateBuffOwnership without rebuilding any item.
void SquadWarScreen::RecenterBuffGrids() {
    for (UXGrid* grid : {gridBuffPlayerPlanets.Get(), gridBuffNeutralPlanets.Get(), gridBuffOpponentPlanets.Get()}) {
        if (grid) {
            grid->CenterElementsInPanel();
        }
    }
}

}  // namespace kelvos
