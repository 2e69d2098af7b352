#pragma once

namespace kelvos {

class SaleItemTypeVO;
class SaleTypeVO;

// The timed sales that add a bonus to crystal packs.
namespace SaleUtils {

// Null when there is none.
SaleTypeVO* GetCurrentActiveSale();
// In the order of the static data, not of `uids`.
std::vector<SaleItemTypeVO*> GetSaleItems(const std::vector<std::string>& uids);

}  // namespace SaleUtils

}  // namespace kelvos
