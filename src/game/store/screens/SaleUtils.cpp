/*
 * Finds the running sale and the items for given uids by scanning the static data on each call, so
 * nothing is cached here.
 */
#include "game/store/screens/SaleUtils.h"

#include "game/core/Service.h"
#include "game/economy/rules/TimedEventUtils.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/store/OfferRecords.h"

namespace kelvos {

namespace SaleUtils {

// If several sales are active at once, the first in static data order wins.
SaleTypeVO* GetCurrentActiveSale() {
    for (SaleTypeVO* sale : Service::StaticDataController->GetAll<SaleTypeVO>()) {
        if (TimedEventUtils::IsTimedEventActive(sale)) {
            return sale;
        }
    }
    return nullptr;
}

// Unknown uids are passed over, so the result may be shorter than the request.
std::vector<SaleItemTypeVO*> GetSaleItems(const std::vector<std::string>& uids) {
    std::vector<SaleItemTypeVO*> items;
    for (SaleItemTypeVO* item : Service::StaticDataController->GetAll<SaleItemTypeVO>()) {
        if (Contains(uids, item->Uid())) {
            items.push_back(item);
        }
    }
    return items;
}

}  // namespace SaleUtils

}  // namespace kelvos
