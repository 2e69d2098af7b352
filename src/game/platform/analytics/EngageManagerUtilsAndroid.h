#pragma once

namespace kelvos {

// The device facts as the host application's device-facts plugin answers them. Each answer falls back, with an
// error line, when the host has no such plugin.
namespace EngageManagerUtilsAndroid {

// The plugin's jailbreak test, "1" or "0"; "-1" without the plugin.
std::string GetIsJailBroken();
// Whether the player limits ad tracking, "1" or "0"; "2" without the plugin.
std::string GetIsLat();
// The advertising id, empty where the device has none or without the plugin.
std::string GetGIDA();

// Forgets the plugin that was found, as a new run would.
void ResetForTests();

}  // namespace EngageManagerUtilsAndroid

}  // namespace kelvos
