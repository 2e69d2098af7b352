/*
 * Asks the player to confirm cancelling the contract that runs on a building. The constructor
 * finds the contract by the building's key and words the title and message by its delivery type;
 * SetupControls then offers yes and no. Yes closes with the building as the result and no with
 * nullptr, and the caller's callback does the rest, as nothing here cancels the contract. If the
 * contract completes while the question is open, OnEvent closes the dialog.
 */
#include "game/ui/framework/screens/CancelScreen.h"

#include "game/board/SmartEntity.h"
#include "game/board/components/BuildingComponent.h"
#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/economy/contracts/Contract.h"
#include "game/economy/contracts/ContractEventData.h"
#include "game/economy/contracts/ISupportController.h"
#include "game/player/Building.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/staticdata/records/units/TroopTypeVO.h"
#include "game/staticdata/text/Lang.h"
#include "game/staticdata/text/LangUtils.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/elements/UXLabel.h"
#include "game/ui/framework/screens/ContractNames.h"
#include "game/ui/framework/screens/ScreenController.h"

namespace kelvos {

namespace {

// Champion and building contracts are named here because ResearchedProductName returns an empty
// string for them.
std::string CancelledProductName(const Contract& contract) {
    switch (contract.DeliveryType) {
        case DeliveryType::Champion:
            return LangUtils::GetTroopDisplayName(Service::StaticDataController->Get<TroopTypeVO>(contract.ProductUid));
        case DeliveryType::UpgradeBuilding:
        case DeliveryType::SwapBuilding:
        case DeliveryType::UpgradeBuildingPrestige:
        case DeliveryType::SwapBuildingPrestige:
            return LangUtils::GetBuildingDisplayName(
                Service::StaticDataController->Get<BuildingTypeVO>(contract.ProductUid));
        default:
            return ResearchedProductName(contract);
    }
}

}  // namespace

CancelScreen::CancelScreen(SmartEntity* building)
    : AlertScreen(false, std::nullopt, "", "", false),
      building(building),
      contract(Service::ISupportController->FindCurrentContract(building->BuildingComp->BuildingTO->Key)) {
    // Registered before the early return, so OnDestroyElement has a registration to undo with or
    // without a contract.
    Service::EventManager->RegisterObserver(this, EventId::ContractCompleted);
    if (!contract) {
        return;
    }
    const bool isRepair = contract->DeliveryType == DeliveryType::Champion;
    const std::string name = CancelledProductName(*contract);
    // A contract without a known name gets an empty title rather than a sentence with a gap; the
    // message needs no name.
    title = name.empty() ? "" : lang->Get(isRepair ? "CANCEL_REPAIR_TITLE" : "CANCEL_UPGRADE_TITLE", name);
    message = lang->Get(isRepair ? "CANCEL_REPAIR_MESSAGE" : "CANCEL_UPGRADE_MESSAGE");
}

void CancelScreen::ShowModal(SmartEntity* building, OnScreenModalResult onModalResult,
                             const Cookie& modalResultCookie) {
    auto* dialog = New<CancelScreen>(building);
    dialog->OnModalResult = std::move(onModalResult);
    dialog->ModalResultCookie = modalResultCookie;
    Service::ScreenController->AddScreen(dialog);
}

void CancelScreen::SetupControls() {
    AlertScreen::SetupControls();
    primaryButton->SetVisible(false);
    // Both buttons share CloseWithTag, so the tag alone tells yes from no.
    primary2OptionButton->Tag = building;
    secondary2OptionButton->Tag = nullptr;
    ShowButton(primary2OptionButton, Bind(this, &CancelScreen::CloseWithTag));
    ShowButton(secondary2OptionButton, Bind(this, &CancelScreen::CloseWithTag));
    titleLabel->SetText(title.value_or(""));
}

// The id goes unchecked because this class registers for ContractCompleted alone; another event
// would need a check before the cookie is read as ContractEventData. Contracts are compared by
// identity, so completions elsewhere are ignored.
EatResponse CancelScreen::OnEvent(EventId, const Cookie& cookie) {
    if (cookie.As<ContractEventData>()->Contract.Get() == contract.Get()) {
        Close(nullptr);
    }
    return EatResponse::NotEaten;
}

void CancelScreen::OnDestroyElement() {
    if (Service::EventManager) {
        Service::EventManager->UnregisterObserver(this, EventId::ContractCompleted);
    }
    AlertScreen::OnDestroyElement();
}

}  // namespace kelvos
