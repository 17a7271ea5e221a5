/*
 * Turns script text into a list of commands, and makes quoted text fit to print in messages.
 * parseScript goes line by line: the first word picks the command, its arguments come from the
 * same stream, and whatever is left over is an error. It also tracks whether a finger is down, so
 * in a list returned without an error each down has a later up. The first bad line ends the parse
 * with a numbered message and no commands.
 */
#include "Script.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <sstream>

#include "engine/Decimal.h"
#include "engine/ReadFile.h"

namespace player {

namespace {
bool readNumber(std::istringstream& in, double& out) {
    std::string tok;
    // The text is checked before strtod, which by itself would also take "inf", "nan" or hex and
    // stop silently at trailing letters.
    if (!(in >> tok) || !ve::isPlainDecimal(tok)) return false;
    out = std::strtod(tok.c_str(), nullptr);
    // Points are floats: a long run of digits must still be one.
    return std::isfinite(out) && std::fabs(out) <= double(std::numeric_limits<float>::max());
}

// An optional whole number of moves at the end of a line; false when one is there but bad.
bool readOptionalSteps(std::istringstream& in, int& steps) {
    std::string tok;
    if (!(in >> tok)) return true;
    char* end = nullptr;
    // strtol saturates on overflow, so a huge number still lands outside 1 to 10000; "8x" leaves
    // end on the x and is refused.
    long n = std::strtol(tok.c_str(), &end, 10);
    if (!end || *end != '\0' || n < 1 || n > 10000) return false;
    steps = int(n);
    return true;
}

bool atEnd(std::istringstream& in) {
    std::string rest;
    return !(in >> rest);
}
}  // namespace

ParseResult parseScript(const std::string& text) {
    ParseResult result;
    std::istringstream lines(text);
    std::string raw;
    int lineNo = 0;
    int downLine = 0;  // the line whose finger is still down
    auto fail = [&](const std::string& why) {
        result.error = "line " + std::to_string(lineNo) + ": " + why;
        result.commands.clear();
        return result;
    };
    while (std::getline(lines, raw)) {
        ++lineNo;
        // Without a # find gives npos and the whole line is kept. A picture name can't contain #,
        // since the cut comes before the command is looked at.
        std::string line = raw.substr(0, raw.find('#'));
        std::istringstream in(line);
        std::string word;
        if (!(in >> word)) continue;
        Command c;
        c.line = lineNo;
        double a = 0, b = 0, d = 0, e = 0;
        // Words allowed while a finger is down. play sends every touch as finger 1, so a tap,
        // press, drag or second down would begin it again before it was lifted.
        bool held = word == "move" || word == "up" || word == "wait" || word == "shot" || word == "expect" ||
                    word == "back";
        if (downLine && !held)
            return fail("'" + echoed(word) + "' while the finger from line " + std::to_string(downLine) + " is down");
        if (word == "tap") {
            if (!readNumber(in, a) || !readNumber(in, b)) return fail("tap needs X Y");
            c.kind = Command::Kind::Tap;
            c.x1 = float(a);
            c.y1 = float(b);
        } else if (word == "drag") {
            if (!readNumber(in, a) || !readNumber(in, b) || !readNumber(in, d) || !readNumber(in, e))
                return fail("drag needs X1 Y1 X2 Y2 [STEPS]");
            c.kind = Command::Kind::Drag;
            c.x1 = float(a); c.y1 = float(b); c.x2 = float(d); c.y2 = float(e);
            double steps = 8;
            // A word that is no number is put back for the atEnd check: "drag 0 0 9 9 fast" fails
            // there as unexpected text instead of running with 8 steps.
            std::streampos pos = in.tellg();
            if (readNumber(in, steps)) {
                if (steps < 1 || steps > 10000 || steps != std::floor(steps))
                    return fail("drag steps must be a whole number from 1 to 10000");
            } else {
                in.clear();
                in.seekg(pos);
            }
            c.steps = int(steps);
        } else if (word == "down") {
            if (!readNumber(in, a) || !readNumber(in, b)) return fail("down needs X Y");
            c.kind = Command::Kind::Down;
            c.x1 = float(a);
            c.y1 = float(b);
            downLine = lineNo;
        } else if (word == "move") {
            if (!downLine) return fail("move needs a finger down first");
            if (!readNumber(in, a) || !readNumber(in, b)) return fail("move needs X Y [STEPS]");
            if (!readOptionalSteps(in, c.steps)) return fail("move steps must be a whole number from 1 to 10000");
            c.kind = Command::Kind::Move;
            c.x1 = float(a);
            c.y1 = float(b);
        } else if (word == "up") {
            if (!downLine) return fail("up needs a finger down first");
            c.kind = Command::Kind::Up;
            downLine = 0;
        } else if (word == "wait") {
            if (!readNumber(in, a) || a < 0 || a > 3600) return fail("wait needs SECONDS (0 to 3600)");
            c.kind = Command::Kind::Wait;
            c.seconds = a;
        } else if (word == "press") {
            // The picture name is the rest of the line: names hold spaces.
            std::string rest;
            std::getline(in, rest);
            // The trailing trim also takes the carriage return of a CRLF line, which would
            // otherwise become part of the name and stop it from matching.
            std::size_t a0 = rest.find_first_not_of(" \t"), a1 = rest.find_last_not_of(" \t\r");
            if (a0 == std::string::npos) return fail("press needs a PICTURE");
            c.kind = Command::Kind::Press;
            c.name = rest.substr(a0, a1 - a0 + 1);
            // "NAME @N" picks the n-th node showing NAME.
            if (std::size_t at = c.name.rfind('@'); at != std::string::npos && (at == 0 || c.name[at - 1] == ' ')) {
                // "star @2" gives nth 2 and the name "star"; in "a@2" the @ follows no space and
                // stays in the name.
                std::string n = c.name.substr(at + 1);
                char* end = nullptr;
                long v = std::strtol(n.c_str(), &end, 10);
                if (n.empty() || !std::isdigit(static_cast<unsigned char>(n[0])) || *end != '\0' || v < 1 ||
                    v > 10000)
                    return fail("press PICTURE @N needs N from 1 to 10000");
                c.nth = int(v);
                // Drops the blanks before the @: in "star @2" the @ is at 5 and the last other
                // character at 3, so four characters are kept. A bare "@2" leaves no name and is
                // refused.
                c.name = at == 0 ? "" : c.name.substr(0, c.name.find_last_not_of(" \t", at - 1) + 1);
                if (c.name.empty()) return fail("press needs a PICTURE");
            }
        } else if (word == "back") {
            c.kind = Command::Kind::Back;
        } else if (word == "shot" || word == "expect") {
            if (!(in >> c.name)) return fail(word + " needs a NAME");
            if (word == "shot") {
                // With no slash or dot allowed, the name can't carry a directory or an extension
                // into the shot hook.
                for (char ch : c.name)
                    if (!(std::isalnum(static_cast<unsigned char>(ch)) || ch == '-' || ch == '_'))
                        return fail("shot NAME may hold only letters, digits, '-' and '_'");
            }
            c.kind = word == "shot" ? Command::Kind::Shot : Command::Kind::Expect;
        } else {
            return fail("unknown command '" + echoed(word) + "'");
        }
        if (!atEnd(in)) return fail("unexpected text after '" + word + "'");
        result.commands.push_back(c);
    }
    if (downLine) {
        // fail prints lineNo, so it is moved back from the last line to the line of the down.
        lineNo = downLine;
        return fail("the finger that goes down here is never lifted");
    }
    return result;
}

bool readScriptFile(const std::string& path, std::string& text, std::string& error) {
    switch (ve::readWholeFile(path, kMaxScriptBytes, text)) {
    case ve::ReadResult::Ok: return true;
    case ve::ReadResult::Failed: error = "cannot read " + echoed(path) + ": " + std::strerror(errno); break;
    case ve::ReadResult::NotRegular: error = "cannot read " + echoed(path) + ": not a regular file"; break;
    case ve::ReadResult::Oversized:
        error = "cannot read " + echoed(path) + ": larger than " + std::to_string(kMaxScriptBytes) + " bytes";
        break;
    }
    text.clear();
    return false;
}

namespace {
// The length of the UTF-8 sequence at s[i], 0 when it is none.
std::size_t utf8Length(const std::string& s, std::size_t i) {
    // Past the end this gives 0, which is no continuation byte, so a sequence cut short by the end
    // of the text counts as none.
    const auto at = [&](std::size_t k) { return k < s.size() ? static_cast<unsigned char>(s[k]) : 0u; };
    const unsigned b = at(i);
    std::size_t n;
    // Narrowed for four lead bytes: e0 and f0 would allow overlong forms, ed the surrogates, and
    // f4 values above U+10FFFF. Leads c0, c1 and f5 upwards are refused outright.
    unsigned lo = 0x80, hi = 0xbf;  // the second byte's range
    if (b >= 0xc2 && b <= 0xdf) n = 2;
    else if (b >= 0xe0 && b <= 0xef) { n = 3; if (b == 0xe0) lo = 0xa0; if (b == 0xed) hi = 0x9f; }
    else if (b >= 0xf0 && b <= 0xf4) { n = 4; if (b == 0xf0) lo = 0x90; if (b == 0xf4) hi = 0x8f; }
    else return 0;
    if (at(i + 1) < lo || at(i + 1) > hi) return 0;
    for (std::size_t k = 2; k < n; ++k)
        if (at(i + k) < 0x80 || at(i + k) > 0xbf) return 0;
    return n;
}
}  // namespace

std::string echoed(const std::string& text) {
    static const char hex[] = "0123456789abcdef";
    auto escape = [&](std::string& out, const char* prefix, unsigned byte) {
        out += prefix;
        out += hex[byte >> 4];
        out += hex[byte & 15];
    };
    std::string out;
    std::size_t i = 0;
    // Counts characters of the input, not bytes or output: a three-byte character and an escape
    // such as \x1b each use up one.
    for (std::size_t shown = 0; i < text.size() && shown < kEchoedChars; ++shown) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const std::size_t n = c >= 0x80 ? utf8Length(text, i) : 1;
        if (c == '\n') out += "\\n";
        else if (c == '\t') out += "\\t";
        else if (c == '\r') out += "\\r";
        else if (c < 0x20 || c == 0x7f || n == 0) escape(out, "\\x", c);
        // U+0080..U+009F, the C1 controls.
        else if (c == 0xc2 && static_cast<unsigned char>(text[i + 1]) < 0xa0)
            escape(out, "\\u00", static_cast<unsigned char>(text[i + 1]));
        else out.append(text, i, n);
        i += n ? n : 1;
    }
    if (i < text.size()) out += "...";
    return out;
}

}  // namespace player
