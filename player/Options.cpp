/*
 * Reads the command line from left to right into an Options, stopping at the first flag it can't
 * accept. Numbers go through one strict digit parser, with the range given by the caller. A
 * repeated flag overwrites the earlier value, and values from flags before a bad one stay in opt
 * when the parse fails.
 */
#include "Options.h"

#include "Script.h"

namespace player {

namespace {
// Plain digits only (no sign, space or base prefix) giving a value from lo to hi.
bool parseWhole(const std::string& text, unsigned long long lo, unsigned long long hi, unsigned long long& out) {
    // Nineteen digits reach 9999999999999999999 at most, which fits in 64 bits, so the sum below
    // can't wrap. Leading zeros count towards the nineteen. out may hold a partial value after a
    // false result.
    if (text.empty() || text.size() > 19) return false;
    out = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        out = out * 10 + unsigned(c - '0');
    }
    return out >= lo && out <= hi;
}
}  // namespace

bool parseSize(const std::string& text, int& w, int& h) {
    // The first x splits the text: "720x1280x2" leaves "1280x2" as the height, which the digit
    // check refuses. w and h change only when both sides are good.
    const std::size_t x = text.find('x');
    unsigned long long a = 0, b = 0;
    if (x == std::string::npos || !parseWhole(text.substr(0, x), 1, kMaxSide, a) ||
        !parseWhole(text.substr(x + 1), 1, kMaxSide, b))
        return false;
    w = int(a);
    h = int(b);
    return true;
}

bool parseOptions(int argc, const char* const* argv, Options& opt, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        std::string v;
        auto value = [&](std::string& into) {
            if (i + 1 >= argc) {
                error = flag + " needs a value";
                return false;
            }
            // Takes the next argument whatever it looks like, so "--out --verbose" sets out to
            // "--verbose".
            into = argv[++i];
            return true;
        };
        // Quotes v, so call it only after value(v) has filled it.
        auto bad = [&](const std::string& wants) {
            error = flag + " takes " + wants + ", not \"" + echoed(v) + "\"";
            return false;
        };
        if (flag == "--out") {
            if (!value(opt.out)) return false;
        } else if (flag == "--script") {
            if (!value(opt.script)) return false;
        } else if (flag == "--tour") {
            if (!value(opt.tour)) return false;
        } else if (flag == "--size") {
            if (!value(v)) return false;
            if (!parseSize(v, opt.width, opt.height))
                return bad("WxH with each side a whole number from 1 to " + std::to_string(kMaxSide));
        } else if (flag == "--list-tours") {
            opt.list = true;
        } else if (flag == "--monkey") {
            opt.monkey = true;
        } else if (flag == "--verbose") {
            opt.monkeyOpt.verbose = true;
        } else if (flag == "--seed" || flag == "--events") {
            const bool seed = flag == "--seed";
            const unsigned long long lo = seed ? 0 : 1, hi = seed ? (1ULL << 62) : 100000000;
            unsigned long long n = 0;
            if (!value(v)) return false;
            if (!parseWhole(v, lo, hi, n))
                return bad("a whole number from " + std::to_string(lo) + " to " + std::to_string(hi));
            if (seed) opt.monkeyOpt.seed = n;
            else opt.monkeyOpt.events = long(n);
        } else {
            error = "unknown flag \"" + echoed(flag) + "\"";
            return false;
        }
    }
    return true;
}

}  // namespace player
