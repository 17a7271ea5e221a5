#pragma once
// The player's script: one command a line, '#' starts a comment.
//   tap X Y                      a still tap at a design point (origin bottom-left)
//   press PICTURE                a still tap on the centre of the topmost visible node showing PICTURE
//   press PICTURE @N             the same on the N-th such node, counted from the first drawn (N >= 1)
//   drag X1 Y1 X2 Y2 [STEPS]     a drag, STEPS moves (default 8)
//   down X Y                     a finger goes down and stays down
//   move X Y [STEPS]             the finger that is down moves there in STEPS moves (default 8)
//   up                           the finger that is down is lifted where it is
//   wait SECONDS                 let virtual time pass
//   back                         the back key
//   shot NAME                    a screenshot saved as NAME.png
//   expect SCREEN                fail unless SCREEN is the running screen's class
// Between down and up only move, wait, shot, expect and back may come, so a held
// finger can paint for a while, or stay on a tool while time passes; a script
// ends with its finger lifted. Numbers are plain decimals: an optional sign, digits,
// an optional fraction.
#include <cstddef>
#include <string>
#include <vector>

namespace player {

struct Command {
    enum class Kind { Tap, Press, Drag, Down, Move, Up, Wait, Back, Shot, Expect } kind = Kind::Wait;
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int steps = 8;
    int nth = 0;  // press: 0 the topmost node, else the n-th from the first drawn
    double seconds = 0;
    std::string name;
    int line = 0;
};

struct ParseResult {
    std::vector<Command> commands;
    std::string error;  // "line N: ..." when the script is bad
    bool ok() const { return error.empty(); }
};

ParseResult parseScript(const std::string& text);

// Reads a script file; false with a message when path is not a readable regular file of at
// most kMaxScriptBytes.
constexpr std::size_t kMaxScriptBytes = std::size_t(64) << 20;
bool readScriptFile(const std::string& path, std::string& text, std::string& error);

// Text from a script or the command line as a message may show it: control characters
// escaped ("\n", "\t", "\r", "\xHH"; C1 controls "\u0085"; bytes that are no UTF-8 "\xHH"),
// and cut after kEchoedChars characters with "..." to say so.
constexpr std::size_t kEchoedChars = 200;
std::string echoed(const std::string& text);

}  // namespace player
