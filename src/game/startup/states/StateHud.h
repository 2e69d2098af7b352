#pragma once

namespace kelvos {

// Shows exactly these elements of the HUD.
void ConfigureHud(std::vector<std::string> elementNames);

}  // namespace kelvos
