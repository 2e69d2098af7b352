/*
 * Shows one buff base of the current war, lets the player page through the others and starts
 * scouting. Loading collects the widgets and then calls Refresh, which fills the whole screen from
 * the latest war record, the static buff record and the owning squad. The arrows only pick another
 * entry from the war's list and call Refresh again. Whether scouting is possible is asked twice,
 * once to draw the button and once when it is pressed.
 */
#include "game/squadwar/board/SquadWarBuffBaseDetails.h"

#include "game/core/Service.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/GameConstants.h"
#include "game/squads/SquadController.h"
#include "game/squadwar/SquadWarData.h"
#include "game/squadwar/SquadWarManager.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/staticdata/records/events/SquadRecords.h"
#include "game/staticdata/records/world/AssetRecords.h"
#include "game/staticdata/text/Lang.h"
#include "game/staticdata/text/LangUtils.h"
#include "game/ui/framework/UXUtils.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/elements/UXLabel.h"
#include "game/ui/framework/elements/UXSprite.h"
#include "game/ui/framework/elements/UXTexture.h"
#include "game/ui/framework/screens/UXController.h"
#include "game/ui/hud/overlays/MiscElementsManager.h"
#include "game/ui/screens/ElementScope.h"

namespace kelvos {
namespace {

SquadWarManager* BuffDetailsWarManager() {
    return Service::SquadController->WarManager;
}

// The picture of the base's planet, for the planets that have one.
const char* PlanetPictureFor(const std::string& planetId) {
    // Holds pointers to the configured ids, so they are compared with the values they have at the
    // time of the call.
    const std::pair<const std::string*, const char*> pictures[] = {
        {&GameConstants::QUENARA_PLANET_UID, SquadWarBuffBaseDetails::TEXTURE_BASE_DETAIL_QUENARA},
        {&GameConstants::YIRDUN_PLANET_UID, SquadWarBuffBaseDetails::TEXTURE_BASE_DETAIL_YIRDUN},
        {&GameConstants::MIRIKTA_PLANET_UID, SquadWarBuffBaseDetails::TEXTURE_BASE_DETAIL_MIRIKTA},
        {&GameConstants::TUBRAK_PLANET_UID, SquadWarBuffBaseDetails::TEXTURE_BASE_DETAIL_TUBRAK},
        {&GameConstants::ZQE_PLANET_UID, SquadWarBuffBaseDetails::TEXTURE_BASE_DETAIL_ZQE},
        {&GameConstants::VESK_PLANET_UID, SquadWarBuffBaseDetails::TEXTURE_BASE_DETAIL_VESK},
    };
    for (const auto& [planet, picture] : pictures) {
        if (*planet == planetId) {
            return picture;
        }
    }
    // Null tells Refresh that there is no picture to load for this planet.
    return nullptr;
}

}  // namespace

SquadWarBuffBaseDetails::SquadWarBuffBaseDetails(SquadWarBuffBaseData* buffBaseData)
    : ClosableScreen(ASSET_NAME), buffBaseData(buffBaseData) {}

// The widgets are fetched once and reused by every Refresh, also when the player pages to another
// base.
void SquadWarBuffBaseDetails::OnScreenLoaded() {
    InitButtons();
    const ElementScope ui(this);
    labelBuffBaseName = ui.Label(LABEL_BUFF_BASE_NAME);
    labelBuffBaseLevel = ui.Label(LABEL_BUFF_BASE_LEVEL);
    labelCaptureRequirement = ui.Label(LABEL_CAPTURE_REQUIREMENT);
    spriteFactionIcon = ui.Sprite(SPRITE_FACTION_ICON);
    spriteBuffBaseIcon = ui.Sprite(SPRITE_BUFF_BASE_ICON);
    labelProduces = ui.Label(LABEL_PRODUCES);
    labelBuffDescription = ui.Label(LABEL_BUFF_DESCRIPTION);
    spriteBuffIcon = ui.Sprite(SPRITE_BUFF_ICON);
    textureBaseDetail = ui.Texture(TEXTURE_BASE_DETAIL);
    labelLocked = ui.Label(LABEL_PLANET_LOCKED);
    btnPlayerPrev = ui.OnClick(BTN_PLAYER_PREV, Bind(this, &SquadWarBuffBaseDetails::OnPlayerButtonPrevious));
    btnPlayerNext = ui.OnClick(BTN_PLAYER_NEXT, Bind(this, &SquadWarBuffBaseDetails::OnPlayerButtonNext));
    btnScout = ui.OnClick(BTN_SCOUT, Bind(this, &SquadWarBuffBaseDetails::OnScoutButton));
    labelScout = ui.SetText(LABEL_SCOUT, lang->Get(SCOUT));
    // Set only after all widgets are fetched, as Refresh uses them unchecked, and before the call
    // below, which would otherwise return at once.
    loaded = true;
    Refresh();
}

// Can be called at any time: before loading has finished, or without a base, it does nothing.
void SquadWarBuffBaseDetails::Refresh() {
    if (!loaded || !buffBaseData) {
        return;
    }
    SquadWarManager* war = BuffDetailsWarManager();
    // Every war fetch brings new records; show the base as the latest one has it.
    if (SquadWarBuffBaseData* latest = war->FindBuffBaseData(buffBaseData->BuffBaseId)) {
        // If the latest war no longer has this base, the record already held stays on show.
        buffBaseData = latest;
    }
    // The base's id is also the key of its static record, which supplies the names, planet, icons
    // and building ids.
    const auto* buff = Service::StaticDataController->Get<WarBuffVO>(buffBaseData->BuffBaseId);
    // An empty OwnerId means nobody holds the base. An owner whose squad can't be found gives null
    // as well, and the base is then shown as unowned.
    const SquadWarSquadData* owner = buffBaseData->OwnerId.empty() ? nullptr : war->GetSquadData(buffBaseData->OwnerId);
    const std::string level = Concat(buffBaseData->GetDisplayBaseLevel());

    // Starts from the neutral look, and the branches below replace it only for the two factions
    // with a building of their own.
    std::string buildingUid = buff->MasterNeutralBuildingUid();
    std::string factionName = lang->Get(BUFF_BASE_UNOWNED_FACTION_NAME);
    FactionType emblem = FactionType::Neutral;
    if (owner && owner->Faction == FactionType::Rovuz) {
        buildingUid = buff->MasterRovuzBuildingUid();
        factionName = LangUtils::GetFactionName(FactionType::Rovuz);
        emblem = FactionType::Rovuz;
    } else if (owner && owner->Faction == FactionType::Empire) {
        buildingUid = buff->MasterEmpireBuildingUid();
        factionName = LangUtils::GetFactionName(FactionType::Empire);
        emblem = FactionType::Empire;
    } else if (owner) {
        // An owner of any other faction changes just the emblem; the building and the faction name
        // stay those of an unowned base.
        emblem = owner->Faction;
    }
    spriteFactionIcon->SetSpriteName(UXUtils::GetIconNameFromFactionType(emblem));
    labelBuffBaseName->SetText(lang->Get(WAR_BOARD_BUFF_BASE_TITLE, lang->Get(buff->BuffBaseName()),
                                         LangUtils::GetPlanetDisplayName(buff->PlanetId())));
    labelBuffBaseLevel->SetText(lang->Get(WAR_BOARD_BUFF_BASE_LEVEL, level, factionName));
    labelCaptureRequirement->SetText(lang->Get(WAR_BOARD_BUFF_BASE_CAPTURE_REQUIREMENT));
    labelProduces->SetText(lang->Get(BUFF_BASE_PRODUCES));
    labelBuffDescription->SetText(lang->Get(buff->BuffStringDesc()));
    labelLocked->SetText(lang->Get(PLANET_LOCKED_REQUIREMENT));
    // Visible only while the player has not unlocked the base's planet.
    labelLocked->SetVisible(!Service::CurrentPlayer->IsPlanetUnlocked(buff->PlanetId()));
    if (const char* picture = PlanetPictureFor(buff->PlanetId())) {
        if (const auto* texture = Service::StaticDataController->GetOptional<TextureVO>(picture)) {
            textureBaseDetail->LoadTexture(texture->AssetName());
        }
    }
    if (auto* building = Service::StaticDataController->GetOptional<BuildingTypeVO>(buildingUid)) {
        UXUtils::SetupGeometryForIcon(spriteBuffBaseIcon, building);
    }
    spriteBuffIcon->SetSpriteName(buff->BuffIcon());

    // Filled by the check but not shown here; OnScoutButton asks again and shows it when the
    // button is pressed.
    std::string reason;
    if (war->CanScoutBuffBase(buffBaseData, reason)) {
        btnScout->VisuallyEnableButton();
        // Puts back the colour that a previously shown base may have greyed out.
        labelScout->SetTextColor(labelScout->OriginalTextColor);
    } else {
        // Only the look changes, so a press still reaches OnScoutButton and the player learns why
        // scouting is refused.
        btnScout->VisuallyDisableButton();
        labelScout->SetTextColor(UXUtils::COLOR_LABEL_DISABLED);
    }
}

void SquadWarBuffBaseDetails::OnPlayerButtonNext(UXButton*) {
    SwitchToAnotherBuffBase(1);
}

void SquadWarBuffBaseDetails::OnPlayerButtonPrevious(UXButton*) {
    SwitchToAnotherBuffBase(-1);
}

// Steps through the war's list in its own order and wraps at both ends.
void SquadWarBuffBaseDetails::SwitchToAnotherBuffBase(int32_t relativeIndex) {
    const SquadWarData* war = BuffDetailsWarManager()->CurrentSquadWar;
    if (!war) {
        return;
    }
    const auto& list = war->BuffBases;
    const int32_t count = CountOf(list);
    int32_t i = -1;
    for (int32_t k = 0; k < count && i < 0; ++k) {
        // Compares ids as well as pointers, because after a war fetch the list holds new records
        // for the same bases.
        if (list[k] == buffBaseData || list[k]->BuffBaseId == buffBaseData->BuffBaseId) {
            i = k;
        }
    }
    // Without a match there is no place to step from, so the screen keeps its base.
    if (i < 0 || count == 0) {
        return;
    }
    // With 3 bases, next from index 2 gives 3 and wraps to 0, while previous from 0 gives -1 and
    // wraps to 2. A larger step would still land on the first or last entry, so this suits steps
    // of one.
    int32_t j = i + relativeIndex;
    if (j >= count) {
        j = 0;
    }
    if (j < 0) {
        j = count - 1;
    }
    buffBaseData = list[j];
    Refresh();
}

void SquadWarBuffBaseDetails::OnScoutButton(UXButton*) {
    if (!buffBaseData) {
        return;
    }
    SquadWarManager* war = BuffDetailsWarManager();
    std::string reason;
    // Asked afresh, since the war may have moved on since the button was last drawn.
    if (!war->CanScoutBuffBase(buffBaseData, reason)) {
        Service::UXController->MiscElementsManager->ShowPlayerInstructions(reason);
        return;
    }
    // Closes only if scouting started; otherwise the screen stays open on the same base.
    if (war->ScoutBuffBase(buffBaseData->BuffBaseId)) {
        Close({});
    }
}

}  // namespace kelvos
