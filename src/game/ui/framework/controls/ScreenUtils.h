#pragma once

namespace kelvos {
class ClosableScreen;
}  // namespace kelvos

// Questions about what is on the screen stack.
namespace kelvos::ScreenUtils {

// The screen from which a unit's or an equipment's info screen was opened, or
// null.
ClosableScreen* GetDeployableInfoParentScreen();
bool IsAnySquadScreenOpen();

}  // namespace kelvos::ScreenUtils
