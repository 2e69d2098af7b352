#pragma once

namespace kelvos {

// Which currencies the tray under a screen shows. Default is all of them but reputation.
enum class CurrencyTrayType { Default, Reputation, All };

}  // namespace kelvos
