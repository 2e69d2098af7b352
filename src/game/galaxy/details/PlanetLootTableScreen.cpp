/*
 * Fills a screen with a planet's labels, its buttons and a grid of cards for its featured loot.
 * Loading creates the grid and hands over to RefreshWithNewPlanet, which redraws everything; each
 * loot entry leads to a supply record, whose type decides how its card is filled. The grid
 * reference doubles as the sign that the screen is live, and late callbacks check it before they
 * touch an element. While a card counts down the screen observes the clock, and once none does the
 * grid is built anew. ClearGrid undoes what a build set up: clock, items and projectors.
 */
#include "game/galaxy/details/PlanetLootTableScreen.h"

#include "game/core/EventId.h"
#include "game/core/EventManager.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/core/time/ViewTimeEngine.h"
#include "game/economy/UnlockController.h"
#include "game/economy/rules/ArmoryUtils.h"
#include "game/economy/rules/GameUtils.h"
#include "game/economy/rules/StoreFlows.h"
#include "game/galaxy/GalaxyPlanetController.h"
#include "game/galaxy/Planet.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/GameConstants.h"
#include "game/player/progress/LevelMap.h"
#include "game/player/progress/UnlockedLevelData.h"
#include "game/server/ServerTime.h"
#include "game/squads/SocialDataController.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/UpgradeCatalogs.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/RecordInterfaces.h"
#include "game/staticdata/records/store/CrateSupplyRecords.h"
#include "game/staticdata/records/store/ShardRecords.h"
#include "game/staticdata/records/units/EquipmentVO.h"
#include "game/staticdata/records/units/SpecialAttackTypeVO.h"
#include "game/staticdata/records/units/TroopTypeVO.h"
#include "game/staticdata/records/world/AssetRecords.h"
#include "game/staticdata/records/world/PlanetLootRecords.h"
#include "game/staticdata/records/world/PlanetVO.h"
#include "game/staticdata/text/Lang.h"
#include "game/store/crates/InventoryCrateRewardController.h"
#include "game/store/shards/DeployableShardUnlockController.h"
#include "game/ui/framework/UXUtils.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/elements/UXElement.h"
#include "game/ui/framework/elements/UXLabel.h"
#include "game/ui/framework/elements/UXSlider.h"
#include "game/ui/framework/lists/AbstractUXList.h"
#include "game/ui/framework/lists/UXGrid.h"
#include "game/ui/framework/screens/ConfirmRelocateScreen.h"
#include "game/views/camera/projectors/GeometryProjector.h"
#include "game/views/camera/projectors/ProjectorUtils.h"
#include "runtime/widgets/Label.h"

namespace kelvos {
namespace {

// A pattern and not an element name: UXUtils receives it together with a quality number, so
// quality 3 stands for RewardItemCardQ3.
constexpr const char* LOOT_QUALITY_CARD = "RewardItemCardQ{0}";
constexpr const char* LOOT_IMAGE = "SpriteRewardItemImage";
constexpr const char* LOOT_SHARD_BAR = "pBarRewardItemFrag";
constexpr const char* LOOT_SHARD_ICON = "SpriteIconFragmentLootTable";
constexpr const char* LOOT_TIMER = "LabelRewardTypeLootTimer";
constexpr const char* SOCIAL_BUTTON = "BtnFacebookGoogle";

// The window includes its start and excludes its end. With show at 100 and hide at 200, the answer
// is true at 100 and at 199, but false at 99 and at 200. A hide stamp of zero or less means no
// countdown at all.
bool DoesLootEntryHaveCountdown(const PlanetLootEntryVO* entry) {
    const int64_t now = ServerTime::Time();
    return entry->HideDateTimeStamp() > 0 && now >= entry->ShowDateTimeStamp() && now < entry->HideDateTimeStamp();
}

// Null for a kind of supply that has no picture.
IGeometryVO* PlainLootPreviewOf(const CrateSupplyVO* supply) {
    // Shard supplies don't come this way, because AddFeaturedRewardItemToGrid sends them to
    // methods of their own.
    switch (supply->Type()) {
        case SupplyType::Currency:
            return UXUtils::GetDefaultCurrencyIconVO(supply->RewardUid());
        case SupplyType::Troop:
        case SupplyType::Hero:
            return Service::StaticDataController->Get<TroopTypeVO>(supply->RewardUid());
        case SupplyType::SpecialAttack:
            return Service::StaticDataController->Get<SpecialAttackTypeVO>(supply->RewardUid());
        default:
            return nullptr;
    }
}

// Finds the record of the shard's target at the player's level plus an offset: at level 4, offset
// 0 asks for level 4 and offset 1 for level 5. Special attacks and troops have separate catalogs
// and level maps, and every target type other than "specialAttack" is looked up as a troop. The
// caller takes null at offset 1 to mean that there is no higher level.
IDeployableVO* LevelOfShardTarget(const ShardVO* shard, int levelsAbovePlayers) {
    const UnlockedLevelData* levels = Service::CurrentPlayer->UnlockedLevels;
    const std::string& group = shard->TargetGroupId();
    if (shard->TargetType() == "specialAttack") {
        return Service::StarshipUpgradeCatalog->GetByLevel(group,
                                                           levels->Starships->GetLevel(group) + levelsAbovePlayers);
    }
    return Service::TroopUpgradeCatalog->GetByLevel(group, levels->Troops->GetLevel(group) + levelsAbovePlayers);
}

}  // namespace

PlanetLootTableScreen::PlanetLootTableScreen(Planet* planet)
    : ClosableScreen("gui_loot_table"), currentPlanet(planet) {}

// Items are cloned under the uid of their loot entry, so a scope on that uid finds the template's
// element names within that one card.
ElementScope PlanetLootTableScreen::Card(const std::string& itemUID) {
    return ElementScope(this, itemUID);
}

void PlanetLootTableScreen::OnScreenLoaded() {
    // The grid has to exist before the next call, which stores the planet and returns early
    // without one.
    rewardsGrid = ElementScope(this).Grid("RewardGrid", "RewardItemTemplate");
    RefreshWithNewPlanet(currentPlanet);
}

// May be called before the screen has loaded: the planet is then just remembered, and
// OnScreenLoaded draws it later.
void PlanetLootTableScreen::RefreshWithNewPlanet(Planet* planet) {
    currentPlanet = planet;
    if (!rewardsGrid) {
        return;
    }
    InitLabels();
    InitButtons();
    ElementScope(this).Show("SpriteIconTitleLockedPlanet",
                            !Service::CurrentPlayer->IsPlanetUnlocked(planet->VO->Uid()));
    RefreshGrid();
}

void PlanetLootTableScreen::OnDestroyElement() {
    // ClearGrid uses the grid, so it must run before the reference is dropped. The null left
    // behind tells callbacks that arrive later to keep away from the elements.
    if (rewardsGrid) {
        ClearGrid();
        rewardsGrid = nullptr;
    }
    ClosableScreen::OnDestroyElement();
}

void PlanetLootTableScreen::InitLabels() {
    const ElementScope ui(this);
    ui.SetText("LabelTitlePlanetName", lang->Get(currentPlanet->VO->LoadingScreenText()));
    // The string id is derived from the planet: one with the uid "planet1" needs a text named
    // "planet1_desc".
    ui.SetText("LabelPlanetDescription", lang->Get(currentPlanet->VO->Uid() + "_desc"));
    ui.SetText("LabelFeaturedRewards", lang->Get("PLANET_INFO_FEATURED_REWARDS"));
    ui.SetText("LabelForces", lang->Get("s_PlanetStats"));
    // A first value; OnViewClockTime writes this label again on each tick.
    ui.SetText("LabelForcesValue", Concat(currentPlanet->ThrashingPopulation()));
    ui.SetText("LabelSquadmates", lang->Get("s_SquadmatesHere"));
    ui.SetText("LabelSquadmatesValue", Concat(currentPlanet->NumSquadmatesOnPlanet));
}

void PlanetLootTableScreen::InitButtons() {
    CurrentBackButton = ElementScope(this).OnClick("BtnBack", Bind(this, &PlanetLootTableScreen::HandleClose));
    SetupRelocateButton();
    SetupFacebookConnectButton();
}

void PlanetLootTableScreen::SetupRelocateButton() {
    const ElementScope ui(this);
    const std::string uid = currentPlanet->VO->Uid();
    const bool unlocked = Service::CurrentPlayer->IsPlanetUnlocked(uid);
    UXButton* button = ui.OnClick("BtnRelocate", Bind(this, &PlanetLootTableScreen::OnRelocateClicked));
    // Three cases result. A locked planet shows the button but disables it, an unlocked one where
    // the player is not shows it enabled, and the planet where the player already is hides it.
    button->SetVisible(!unlocked || !Service::CurrentPlayer->IsCurrentPlanet(uid));
    button->SetEnabled(unlocked);
    ui.SetText("LabelBtnRelocate", lang->Get("Planets_Relocate_Button"));
}

// Also the callback of a login, which may outlast the screen.
void PlanetLootTableScreen::SetupFacebookConnectButton() {
    if (!rewardsGrid) {
        return;
    }
    const ElementScope ui(this);
    const bool loggedIn = Service::ISocialDataController->IsLoggedIn();
    // With invites switched off, the button has nothing to offer a player who is logged in.
    // Without a login it stays, because then it starts one.
    if (loggedIn && !GameConstants::FACEBOOK_INVITES_ENABLED) {
        ui.Hide(SOCIAL_BUTTON);
        return;
    }
    ui.SetText("LabelFindOrdanes",
               lang->Get(loggedIn ? "PLANETS_FACEBOOK_RECRUIT_ORDANES" : "PLANETS_FACEBOOK_FIND_ORDANES"));
    ui.SetText("LabelBtnFacebookGoogle", lang->Get(loggedIn ? "INVITE_FRIENDS" : "SETTINGS_NOTCONNECTED"));
    // Text and handler follow the same login state, so they have to change together. When this
    // method runs again after a login, it replaces the connect handler with the invite one.
    ui.OnClick(SOCIAL_BUTTON,
               Bind(this, loggedIn ? &PlanetLootTableScreen::OnInvite : &PlanetLootTableScreen::OnConnectToFacebook));
}

// Also the first step of each rebuild. Leaving the clock first means that no tick reaches cards
// that are being removed, and that InitFeaturedRewardsGrid can register again without doing so
// twice.
void PlanetLootTableScreen::ClearGrid() {
    Service::ViewTimeEngine->UnregisterClockTimeObserver(this);
    rewardsGrid->Clear();
    // The exchange empties the member before the first Destroy, so the screen's own list never
    // holds a destroyed projector.
    for (GeometryProjector* projector : std::exchange(projectors, {})) {
        projector->Destroy();
    }
}

void PlanetLootTableScreen::RefreshGrid() {
    ClearGrid();
    InitFeaturedRewardsGrid();
}

void PlanetLootTableScreen::InitFeaturedRewardsGrid() {
    const std::vector<PlanetLootEntryVO*> entries =
        Service::InventoryCrateRewardController->GetFeaturedLootEntriesForPlanet(currentPlanet->VO);
    // The index serves as the sort order, which keeps the controller's sequence. An entry that is
    // skipped leaves a gap, such as 0 and 2, and the others still sort correctly.
    for (int order = 0; order < CountOf(entries); ++order) {
        AddFeaturedRewardItemToGrid(entries[order], order);
    }
    // The scroll to the start is passed as a callback because the new items get their places only
    // in the delayed repositioning.
    rewardsGrid->RepositionItemsFrameDelayed([](AbstractUXList* grid) { grid->Scroll(0); });
    // This call does two jobs: it writes the timer texts at once, so that they don't stay blank
    // until the first tick, and it tells whether a clock is needed at all.
    if (UpdateCountdowns()) {
        Service::ViewTimeEngine->RegisterClockTimeObserver(this, 1.0f);
    }
}

void PlanetLootTableScreen::AddFeaturedRewardItemToGrid(PlanetLootEntryVO* lootEntry, int order) {
    const std::string uid = lootEntry->Uid();
    // Checked before anything is cloned, so an entry without a supply record is logged and leaves
    // no empty card behind.
    auto* supply = Service::StaticDataController->GetOptional<CrateSupplyVO>(lootEntry->SupplyDataUid());
    if (!supply) {
        Service::Logger->ErrorFormat("Couldn't find CrateSupplyVO: {0} specified in PlanetLootEntryVO: {1}",
                                     lootEntry->SupplyDataUid(), uid);
        return;
    }
    UXElement* item = rewardsGrid->CloneTemplateItem(uid);
    // UpdateCountdowns reads the entry back from this tag, so each item in the grid must carry
    // one.
    item->Tag = lootEntry;

    const ElementScope card = Card(uid);
    const std::string notes = lootEntry->NotesString().empty() ? "" : lang->Get(lootEntry->NotesString());
    for (UXLabel* label :
         {card.SetText("LabelRewardName", Service::InventoryCrateRewardController->GetCrateSupplyRewardName(supply)),
          card.SetText("LabelGate", notes), card.Label(LOOT_TIMER)}) {
        UXUtils::ClampUILabelWidth(label, MAX_TIMER_LABEL_WIDTH, 0);
    }
    UXUtils::HideGridQualityCards(rewardsGrid, uid, LOOT_QUALITY_CARD);
    // The optional parts all start hidden, and the methods called below show the ones that their
    // kind of reward needs.
    card.HideAll({"RewardItemDefault", LOOT_SHARD_BAR, LOOT_SHARD_ICON, "IconUpgrade"});
    SetupInfoButtons(uid, supply);

    // The supply's reward uid means something different in each branch: the first resolves it to a
    // ShardVO, the second to a piece of equipment, and the last according to the supply type.
    if (supply->Type() == SupplyType::ShardTroop || supply->Type() == SupplyType::ShardSpecialAttack) {
        SetupShardRewardItemElements(uid, supply);
    } else if (supply->Type() == SupplyType::Shard) {
        SetupEquipmentShardRewardItemElements(uid, supply);
    } else {
        SetupPlainRewardItemElements(uid, supply);
    }
    // The lock and the timer depend on the loot entry rather than on the kind of supply alone, so
    // they are set for every card after the branches.
    SetupLockedRewardItemElements(uid, lootEntry);
    SetupTypeAndTimerLabels(lootEntry, supply);
    rewardsGrid->AddItem(item, order);
}

void PlanetLootTableScreen::SetupInfoButtons(const std::string& itemUID, CrateSupplyVO* crateSupply) {
    const ElementScope card = Card(itemUID);
    // Currency has nothing further to explain, so its card gets neither an info button nor a click
    // handler.
    const bool hasInfo = crateSupply->Type() != SupplyType::Currency && crateSupply->Type() != SupplyType::Invalid;
    card.Show("BtnRewardInfo", hasInfo);
    UXButton* face = card.Button("BtnRewardItemCard");
    // The tween is initialized in both cases, since the branch below works on it when it turns it
    // off.
    face->InitTweenComponent();
    if (!hasInfo) {
        face->DisablePlayTween();
        return;
    }
    // The info button and the card's face do the same thing. The supply passed here is what
    // OnInfoButtonClicked takes from the button's Tag.
    for (const char* button : {"BtnRewardInfo", "BtnRewardItemCard"}) {
        card.OnClick(button, Bind(this, &PlanetLootTableScreen::OnInfoButtonClicked), crateSupply);
    }
}

// Projectors for cards have to be made through this method, because ClearGrid destroys just the
// ones that are in the list.
void PlanetLootTableScreen::Project(ProjectorConfig* config, AnimationPreference animation) {
    config->AnimPreference = animation;
    projectors.emplace_back(ProjectorUtils::GenerateProjector(config));
}

void PlanetLootTableScreen::SetupPlainRewardItemElements(const std::string& itemUID, CrateSupplyVO* crateSupply) {
    const ElementScope card = Card(itemUID);
    card.Show("RewardItemDefault");
    // A plain reward has no shard count, so the template's progress text is blanked.
    card.SetText("LabelFragProgress", "");
    // Without a preview the card stays in the grid with its texts and simply gets no projector.
    if (const IGeometryVO* preview = PlainLootPreviewOf(crateSupply)) {
        Project(ProjectorUtils::GenerateGeometryConfig(preview, card.Sprite(LOOT_IMAGE)),
                AnimationPreference::NoAnimation);
    }
}

void PlanetLootTableScreen::SetupShardRewardItemElements(const std::string& itemUID, CrateSupplyVO* crateSupply) {
    const ElementScope card = Card(itemUID);
    auto* shard = Service::StaticDataController->Get<ShardVO>(crateSupply->RewardUid());
    UXUtils::SetupFragmentIconSprite(card.Sprite(LOOT_SHARD_ICON), ToInt(shard->Quality()));
    // If no unit is found, the card keeps its fragment icon but gets no picture, progress bar or
    // quality frame. The caller still sets its lock and labels and adds it to the grid.
    const IDeployableVO* unit = Service::DeployableShardUnlockController->GetDeployableVOFromShard(shard);
    if (!unit) {
        Service::Logger->Error("SetupShardRewardItemElements Unable to find deployable");
        return;
    }
    Project(ProjectorUtils::GenerateGeometryConfig(unit, card.Sprite(LOOT_IMAGE)),
            AnimationPreference::AnimationPreferred);
    SetupDeployableShardProgress(itemUID, shard);
    UXUtils::SetCardQuality(this, rewardsGrid, itemUID, ToInt(shard->Quality()), LOOT_QUALITY_CARD);
}

void PlanetLootTableScreen::SetupEquipmentShardRewardItemElements(const std::string& itemUID,
                                                                  CrateSupplyVO* crateSupply) {
    const ElementScope card = Card(itemUID);
    EquipmentVO* equipment = ArmoryUtils::GetCurrentEquipmentDataByID(crateSupply->RewardUid());
    const int quality = ToInt(equipment->Quality());
    // One quality number selects the background, the fragment icon and the card frame; for quality
    // 2 the background is SpriteTroopImageBkgGridQ2.
    card.Show(Concat("SpriteTroopImageBkgGridQ", quality));
    UXUtils::SetupFragmentIconSprite(card.Sprite(LOOT_SHARD_ICON), quality);
    SetupEquipmentShardProgress(itemUID, equipment);
    Project(ProjectorUtils::GenerateEquipmentConfig(equipment, card.Sprite(LOOT_IMAGE)),
            AnimationPreference::AnimationPreferred);
    UXUtils::SetCardQuality(this, rewardsGrid, itemUID, quality, LOOT_QUALITY_CARD);
}

void PlanetLootTableScreen::SetupLockedRewardItemElements(const std::string& itemUID, PlanetLootEntryVO* lootEntry) {
    const ElementScope card = Card(itemUID);
    // Both conditions are needed: an entry that doesn't require the armory is open to a player
    // without one. The three elements below are set for either result, so they agree with each
    // other.
    const bool locked = lootEntry->ReqArmory() && !ArmoryUtils::PlayerHasArmory();
    card.Show("SpriteLockIcon", locked);
    card.Show("SpriteDimLock", locked);
    card.ShowText("LabelEquipmentRequirement", lang->Get("EQUIPMENT_ARMORY_REQUIRED"), locked);
}

// The two labels share one place; where there are both, their tweens make them take turns.
void PlanetLootTableScreen::SetupTypeAndTimerLabels(PlanetLootEntryVO* lootEntry, CrateSupplyVO* crateSupply) {
    const ElementScope card = Card(lootEntry->Uid());
    // Currency cards show no type, even where the entry names one.
    const bool hasType = crateSupply->Type() != SupplyType::Currency && !lootEntry->TypeStringID().empty();
    const bool hasTimer = DoesLootEntryHaveCountdown(lootEntry);
    UXLabel* type =
        card.ShowText("LabelRewardTypeLootTable", hasType ? lang->Get(lootEntry->TypeStringID()) : "", hasType);
    // Only the visibility is decided here. The text stays blank until UpdateCountdowns runs, after
    // all cards have been added.
    UXLabel* timer = card.ShowText(LOOT_TIMER, "", hasTimer);
    for (UXLabel* label : {type, timer}) {
        label->InitTweenComponent();
        if (hasType && hasTimer) {
            label->PlayTween(true);
        } else {
            // With fewer than two labels there is nothing to alternate, so the tween is reset and
            // the text is set to plain white.
            label->ResetPlayTweenTarget();
            label->SetTextColor(Color::White());
        }
    }
}

void PlanetLootTableScreen::SetupEquipmentShardProgress(const std::string& itemUID, EquipmentVO* equipment) {
    // No next level means that the equipment is at its top, where a shard count would have no
    // goal.
    const EquipmentVO* next = Service::EquipmentUpgradeCatalog->GetNextLevel(equipment);
    if (!next) {
        ShowMaxLevel(itemUID);
        return;
    }
    // Until the equipment is unlocked, shards count towards its first level.
    const bool unlocked = Service::CurrentPlayer->UnlockedLevels->Equipment->Has(equipment);
    const int owned = Service::CurrentPlayer->GetShards(equipment->EquipmentID());
    // For example, equipment that is still locked and has an own price of 10 shows 4 owned shards
    // as 4 of 10. Once it is unlocked, the price of the next level takes over.
    const int needed = unlocked ? next->UpgradeShards() : equipment->UpgradeShards();
    ShowShardProgress(itemUID, owned, needed, next->Uid());
    // Enough shards for locked equipment would unlock it rather than upgrade it, so the icon needs
    // both conditions.
    Card(itemUID).Show("IconUpgrade", unlocked && owned >= needed);
}

// Works like the equipment version, but the target is a troop or special attack and both the shard
// uid and the price come from the target's level record.
void PlanetLootTableScreen::SetupDeployableShardProgress(const std::string& itemUID, ShardVO* shard) {
    IDeployableVO* next = LevelOfShardTarget(shard, 1);
    if (!next) {
        ShowMaxLevel(itemUID);
        return;
    }
    const bool unlocked = Service::UnlockController->IsMinLevelUnlocked(next);
    // An unlocked unit saves for its next level. For one that is still locked, the record at the
    // player's own level sets the price.
    const IDeployableVO* target = unlocked ? next : LevelOfShardTarget(shard, 0);
    const int owned = Service::DeployableShardUnlockController->GetShardAmount(target->UpgradeShardUid());
    const int needed = target->UpgradeShardCount();
    ShowShardProgress(itemUID, owned, needed, target->Uid());
    // The test for zero matters because any owned amount is at least zero, so a record without a
    // price would otherwise light the icon.
    Card(itemUID).Show("IconUpgrade", unlocked && needed != 0 && owned >= needed);
}

// The progress bar is filled completely, and a text takes the place of the fraction.
void PlanetLootTableScreen::ShowMaxLevel(const std::string& itemUID) {
    const ElementScope card = Card(itemUID);
    card.Show(LOOT_SHARD_BAR);
    card.Slider(LOOT_SHARD_BAR)->SetValue(1);
    card.SetText("LabelFragProgress", lang->Get("MAX_LEVEL"));
}

void PlanetLootTableScreen::ShowShardProgress(const std::string& itemUID, int owned, int needed,
                                              const std::string& recordUid) {
    const ElementScope card = Card(itemUID);
    card.Show(LOOT_SHARD_BAR);
    card.SetText("LabelFragProgress", lang->Get("FRACTION", owned, needed));
    // Stops before the division below. The record's uid goes into the log so that the faulty entry
    // can be found in the data.
    if (needed == 0) {
        Service::Logger->ErrorFormat("CMS Error: Shards required for {0} is zero", recordUid);
        return;
    }
    // The casts keep the fraction: 5 of 20 gives 0.25, where integer division would give 0.
    UXUtils::SetShardProgressBarValue(card.Slider(LOOT_SHARD_BAR), card.Sprite("SpriteRewardItempBarFrag"),
                                      static_cast<float>(owned) / static_cast<float>(needed));
}

// Answers whether any card still counts down.
bool PlanetLootTableScreen::UpdateCountdowns() {
    bool counting = false;
    for (const UXElement* item : rewardsGrid->GetElementList()) {
        // The entry comes from the tag that was set when the card was made. Cards outside their
        // time window are passed over and keep their text.
        const auto* entry = item->Tag.As<PlanetLootEntryVO>();
        if (!DoesLootEntryHaveCountdown(entry)) {
            continue;
        }
        const int secondsLeft = GameUtils::GetTimeDifferenceSafe(entry->HideDateTimeStamp(), ServerTime::Time());
        Card(entry->Uid())
            .SetText(LOOT_TIMER, lang->Get("PLANET_INFO_ITEM_TIMER", GameUtils::GetTimeLabelFromSeconds(secondsLeft)));
        counting = true;
    }
    return counting;
}

void PlanetLootTableScreen::OnViewClockTime(float dt) {
    // No running countdown means that the last one has ended, so the list is fetched again.
    // RefreshGrid leaves the clock and joins it again only if a new card counts down.
    if (!UpdateCountdowns()) {
        RefreshGrid();
    }
    currentPlanet->UpdateThrashingPopulation(dt);
    ElementScope(this).SetText("LabelForcesValue", Concat(currentPlanet->ThrashingPopulation()));
}

void PlanetLootTableScreen::OnRelocateClicked() {
    // Sent on the tap itself, before the confirmation opens, so it goes out even if the player
    // then declines.
    Service::EventManager->SendEvent(EventId::LootTableRelocateTapped, currentPlanet->VO->Uid());
    ConfirmRelocateScreen::ShowModal(currentPlanet->VO, nullptr, nullptr);
}

void PlanetLootTableScreen::OnConnectToFacebook() {
    Service::EventManager->SendEvent(EventId::SquadFB);
    // The callback gets no result to look at; SetupFacebookConnectButton asks for the login state
    // again and sets the button accordingly.
    Service::ISocialDataController->Login(Bind(this, &PlanetLootTableScreen::SetupFacebookConnectButton));
}

void PlanetLootTableScreen::OnInvite() {
    Service::EventManager->SendEvent(EventId::SquadFB);
    Service::ISocialDataController->InviteFriends(Bind(this, &PlanetLootTableScreen::InviteFriendsCallback));
}

void PlanetLootTableScreen::InviteFriendsCallback() {
    // The friend data belongs to the controller and is brought up to date even when the screen is
    // gone. Only the label needs the grid check.
    Service::GalaxyPlanetController->UpdatePlanetsFriendData();
    if (rewardsGrid) {
        ElementScope(this).SetText("LabelSquadmatesValue", Concat(currentPlanet->NumSquadmatesOnPlanet));
    }
}

void PlanetLootTableScreen::OnInfoButtonClicked(UXButton* button) {
    GameUtils::HandleCrateSupplyRewardClicked(button->Tag.As<CrateSupplyVO>());
}

}  // namespace kelvos
