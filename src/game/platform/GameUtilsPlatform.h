#pragma once

// What the game asks of the device and the host application.
namespace kelvos::GameUtils {

// The list is of country codes, separated by "|".
bool IsDeviceCountryInList(const std::string& countryList);
std::string GetDeviceInfo();
// Asks the player before leaving the game.
void OpenURL(const std::string& url);
void OnOpenURLModalResult(const Cookie& result, const Cookie& cookie);

}  // namespace kelvos::GameUtils
