#pragma once

// What a player types that other players' games show him by: his call sign, his squad's name and description, the
// message of an application or a troop request. The game checks it before it sends it, and the local server before
// it keeps it, by the same rule.
namespace kelvos::ShownText {

// Whether the text is one line of what a game can show as it is: no control character, NUL and line breaks among
// them, and none of the invisible characters that reorder or hide what follows them (the overrides, embeddings and
// isolates of direction, zero-width spaces and word joiners). The joiners that emoji and some scripts need, and the
// plain marks of direction, are taken.
bool MayBeShown(std::string_view text);

}  // namespace kelvos::ShownText
