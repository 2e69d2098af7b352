/*
 * Asks the label for the address at the tapped position; a label that is gone counts as an empty
 * address, which opens nothing.
 */
#include "game/ui/screens/notices/LabelLinkOpener.h"

#include "game/ui/framework/elements/UXLabel.h"
#include "runtime/engine/Application.h"

namespace kelvos {

LabelLinkOpener::LabelLinkOpener(UXLabel* label) : label(label) {}

void LabelLinkOpener::OnClick() {
    const std::string url = label ? label->GetURLAtPosition() : "";
    if (!url.empty()) {
        engine::Application::OpenUrl(url);
    }
}

}  // namespace kelvos
