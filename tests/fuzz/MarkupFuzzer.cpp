#include "fuzz/Fuzzing.h"
#include "runtime/widgets/text/Markup.h"

namespace kelvos::fuzzing {

// Other players' names and chat lines reach labels with their colour tags.
std::vector<std::string> Prepare() {
    return {"[ff0000]red [00ff00]green[-] red[-] [s]struck[/s] [url=http://x]link[/url] [b]plain[/b] [",
            "\xe2\x82\xac [fF00aA] [-][-][-] [url=][/url][/s]"};
}

void Read(std::string_view input) {
    const widgets::StyledText text = widgets::StyledText::Parse(input);
    for (const widgets::StyledText::Character& character : text.characters) {
        if (character.link >= static_cast<int32_t>(text.links.size())) {
            __builtin_trap();
        }
    }
}

}  // namespace kelvos::fuzzing
