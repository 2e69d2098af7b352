/*
 * Builds one table row for each logged transmission and answers the clicks on its button. On
 * creation the whole log is read once and each entry goes through AddTransmission, which asks
 * TextsOf for the title and body and skips entries it cannot address. The uid ties the parts
 * together: the row is cloned under it, and the row's elements are found through it again after a
 * click. A click takes its transmission from the button's Tag, hands the action to the feed
 * controller, then redraws the button. The table lives until the tab is destroyed.
 */
#include "game/events/newsfeed/TransmissionsTelvaneTab.h"

#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/events/TelvaneScreen.h"
#include "game/player/CurrentPlayer.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/events/NewsFeedRecords.h"
#include "game/staticdata/records/events/TournamentRecords.h"
#include "game/staticdata/records/store/CrateRecords.h"
#include "game/staticdata/records/units/EquipmentVO.h"
#include "game/staticdata/records/units/SpecialAttackTypeVO.h"
#include "game/staticdata/records/units/TroopTypeVO.h"
#include "game/staticdata/text/Lang.h"
#include "game/staticdata/text/LangUtils.h"
#include "game/ui/framework/GameUtilsInterface.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/elements/UXLabel.h"
#include "game/ui/framework/elements/UXTexture.h"
#include "game/ui/framework/lists/UXTable.h"

namespace kelvos {

namespace {

// The display name of what a research transmission names: a troop, else a starship, else an equipment.
std::string ResearchName(const std::string& uid) {
    // Without a uid there is nothing to look up, and the texts are built with an empty name.
    if (uid.empty()) {
        return {};
    }
    StaticDataController* data = Service::StaticDataController;
    // The lookups are optional, so a uid that is not a troop falls through to the next kind. The
    // first match wins, and a uid that none of the three knows ends as an empty name.
    if (const TroopTypeVO* troop = data->GetOptional<TroopTypeVO>(uid)) {
        return LangUtils::GetTroopDisplayName(troop);
    }
    if (const SpecialAttackTypeVO* starship = data->GetOptional<SpecialAttackTypeVO>(uid)) {
        return LangUtils::GetStarshipDisplayName(starship);
    }
    if (const EquipmentVO* equipment = data->GetOptional<EquipmentVO>(uid)) {
        return LangUtils::GetEquipmentDisplayName(equipment);
    }
    return {};
}

// A crate that this content does not know has no name.
std::string CrateName(const std::string& uid) {
    const CrateVO* crate = Service::StaticDataController->GetOptional<CrateVO>(uid);
    return crate ? LangUtils::GetCrateDisplayName(crate) : std::string();
}

// The faction is part of the key, so each war text needs an entry for every faction that a player
// can have.
std::string Factioned(const Lang* lang, const char* id) {
    return lang->Get(LangUtils::AppendPlayerFactionToKey(id));
}

}  // namespace

TransmissionsTelvaneTab::TransmissionsTelvaneTab(TelvaneScreen* screen)
    : AbstractTelvaneTab(screen, TelvaneControllerType::Transmissions) {}

void TransmissionsTelvaneTab::OnCreated() {
    AbstractTelvaneTab::OnCreated();
    InitializeTab("TransmissionsLogTab", "tq_transmissions_tab");
    table = Ui().Table("TransmissionsLogTable", "TransmissionsLogItem");
    // The list holds its own references, so the entries stay alive while the rows are made from
    // them.
    const std::vector<Ref<TransmissionVO>> log = Service::TelvaneController->TransmissionsController->Transmissions();
    for (size_t order = 0; order < log.size(); ++order) {
        // The order is the place in the log, not the number of rows so far. If the second of three
        // entries is skipped, the rows have the orders 0 and 2, which still sort correctly.
        AddTransmission(log[order], static_cast<int32_t>(order));
    }
    // Laid out once, after the last row is in, rather than for each row.
    table->RepositionItems();
}

TransmissionsTelvaneTab::Texts TransmissionsTelvaneTab::TextsOf(const TransmissionVO* vo) {
    const Lang* lang = Service::Lang;
    switch (vo->Type()) {
        case TransmissionType::Research: {
            const std::string name = ResearchName(vo->TransData());
            // The prestige body takes only the name; the ordinary one also takes the button data
            // as its second argument.
            return {lang->Get("tq_transmission_research_title", name),
                    vo->Prestige() ? lang->Get("tq_transmission_research_body_prestige", name)
                                   : lang->Get("tq_transmission_research_body", name, vo->Btn1Data())};
        }
        case TransmissionType::HqUpgrade:
            return {lang->Get("tq_transmission_hqupgrade_title"),
                    vo->Prestige() ? lang->Get("tq_transmission_hqupgrade_body_prestige")
                                   : lang->Get("tq_transmission_hqupgrade_body", vo->Btn1Data())};
        case TransmissionType::NavigationCenterUpgrade:
            return {lang->Get("tq_transmission_pcupgrade_title"),
                    lang->Get("tq_transmission_pcupgrade_body", vo->Btn1Data())};
        case TransmissionType::Conflict: {
            StaticDataController* data = Service::StaticDataController;
            const TournamentVO* tournament = data->GetOptional<TournamentVO>(vo->TransData());
            const TournamentTierVO* tier = data->GetOptional<TournamentTierVO>(vo->Btn1Data());
            std::string planet;
            std::string tierText;
            // Both records are needed. If either is unknown, planet and tier stay empty together
            // and the sentence is still built, without a null record being read.
            if (tournament && tier) {
                planet = LangUtils::GetPlanetDisplayName(tournament->PlanetId());
                tierText = Concat(lang->Get(tier->RankName()), " ", lang->Get(tier->Division()));
            }
            return {lang->Get("tq_transmission_conflict_title"),
                    lang->Get("tq_transmission_conflict_body", planet, tierText)};
        }
        case TransmissionType::WarPreparation:
            return {Factioned(lang, "transm_war_prep_title"), Factioned(lang, "transm_war_prep_body")};
        case TransmissionType::WarStart:
            return {Factioned(lang, "transm_war_start_title"), Factioned(lang, "transm_war_start_body")};
        case TransmissionType::WarEnded:
            return {Factioned(lang, "transm_war_end_title"), Factioned(lang, "transm_war_end_body")};
        case TransmissionType::SquadChange: {
            // The data is "name\squad"; what is missing is left empty rather than taken from another entry.
            std::vector<std::string> parts = Text::Split(vo->TransData(), '\\');
            // At least two parts are needed because the title reads parts[1]. "Ann\Reds" gives the
            // title "Reds"; "Ann" alone is grown by an empty second part, so the index stays in
            // range. Further parts are kept and go to the body too.
            parts.resize(std::max<size_t>(parts.size(), 2));
            std::vector<FormatArg> arguments(parts.begin(), parts.end());
            return {lang->Get("tq_squad_application_accepted_title", parts[1]),
                    lang->GetWithList("tq_squad_application_accepted_body", arguments)};
        }
        case TransmissionType::GuildLevelUp:
            return {lang->Get("tq_perks_squad_level_up_title"),
                    lang->Get("tq_perks_squad_level_up_body", vo->SquadLevel())};
        case TransmissionType::DailyCrateReward:
            return {lang->Get("tq_daily_crate_reward_title"),
                    lang->Get("tq_daily_crate_reward_body", CrateName(vo->CrateId()))};
        // Types without a case above, Generic and Battle among them, bring their own text keys.
        default:
            return {lang->Get(vo->TitleText()), lang->Get(vo->BodyText())};
    }
}

void TransmissionsTelvaneTab::AddTransmission(TransmissionVO* vo, int32_t order) {
    // Custom entries take their picture from the player's faction and planet; Generic and Battle
    // entries bring an image of their own.
    const bool custom = vo->Type() != TransmissionType::Generic && vo->Type() != TransmissionType::Battle;
    // An empty uid could not tell this row's elements from another's, so a custom entry without
    // one gets no row.
    if (custom && vo->Uid().empty()) {
        return;
    }
    const Texts texts = TextsOf(vo);
    UXElement* item = table->CloneTemplateItem(vo->Uid());
    const ElementScope ui = Ui(vo->Uid());
    UXTexture* thumbnail = ui.Texture("TransmissionsLogItemTexture");
    if (custom) {
        const CurrentPlayer* player = Service::CurrentPlayer;
        thumbnail->LoadTexture(GameUtils::GetServerTransmissionMessageImage(player->Faction(), player->PlanetId()));
    } else if (!vo->Image().empty()) {
        thumbnail->LoadTexture(vo->Image());
    }
    ui.SetText("TransmissionsLogItemLabelTitle", texts.title);
    // The template has two body labels, one laid out for a row with a button and one for a row
    // without. Exactly one is shown, and the other is also emptied.
    const bool hasButton = !vo->Btn1().empty();
    ui.ShowText("TransmissionsLogItemLabelBodyNoBtn", hasButton ? std::string() : texts.body, !hasButton);
    ui.ShowText("TransmissionsLogItemLabelBody", hasButton ? texts.body : std::string(), hasButton);
    PrepareButton(vo, 1, ui.Button("TransmissionsItemBtnAction"), ui.Label("TransmissionsItemBtnActionLabel"));
    table->AddItem(item, order);
}

void TransmissionsTelvaneTab::FeaturedButton1Clicked(UXButton* button) {
    auto* transmission = button->Tag.TryAs<TransmissionVO>();
    if (!transmission) {
        return;
    }
    // Action and uid are copied before the controller runs, because both are used again after it
    // returns.
    const std::string action = transmission->Btn1Action();
    const std::string uid = transmission->Uid();
    Service::TelvaneController->HandleCallToActionButton(action, transmission->Btn1Data(), uid);
    // The action may have closed the feed; a reward just claimed shows as received.
    PrepareButton(transmission, 1, button, Ui(uid).Label("TransmissionsItemBtnActionLabel"));
    SendCallToActionBI(action, uid, EventId::TelvaneTransmissionLog);
}

void TransmissionsTelvaneTab::SetVisibleByTabButton(UXCheckbox* button, bool selected) {
    // Worked out before the base call, so that nothing the base does while switching tabs can
    // change the answer. A selection that the tab is making itself sends no event.
    const bool chosen = selected && !IsSelectingOwnButton();
    AbstractTelvaneTab::SetVisibleByTabButton(button, selected);
    if (chosen) {
        eventManager->SendEvent(EventId::TelvaneTransmissionLog);
    }
}

void TransmissionsTelvaneTab::OnDestroyTab() {
    AbstractTelvaneTab::OnDestroyTab();
    // The table is null if the tab was never created or has been destroyed already, so a second
    // call does nothing here.
    if (table) {
        table->Clear();
        table = nullptr;
    }
}

}  // namespace kelvos
