#pragma once

namespace kelvos {

// A window of the player's own in which a flow begins: a crate until it expires, an offer or a limited edition until
// it ends, a raid's night, a period of the shard shop. The server judges the flow's command by the time that it
// carries, the game's clock when the player began the flow, so the game lets a flow begin only while its window is
// open by that clock. Where the player reaches a window that has closed meanwhile (a dialog still up in the end's
// second, a question answered after it), the game ends the flow itself and tells him so in words, where the command
// went out, was refused and the game reloaded.
class PlayerWindow {
public:
    // `end` is the window's first closed second, by the game's clock: the time that a command queued now carries.
    static bool IsOpen(int64_t end);
    // IsOpen, or tells the player that the window has closed, in the text of `closedTextId`.
    static bool IsOpenOrTell(int64_t end, const std::string& closedTextId);
    static void TellClosed(const std::string& closedTextId);
};

}  // namespace kelvos
