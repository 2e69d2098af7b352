#pragma once

namespace kelvos {

// Amounts by uid or by building key. The order reaches the JSON.
using CountMap = OrderedMap<std::string, int32_t>;

// A CountMap that a battle, its description and its record all refer to. Null means absent, which
// the record's JSON tells apart from empty.
using SharedCounts = std::shared_ptr<CountMap>;

}  // namespace kelvos
