#pragma once
// The player's command line.
#include <string>

#include "Monkey.h"

namespace player {

struct Options {
    std::string out = "out";
    std::string script;
    std::string tour = "main";
    int width = 720, height = 1280;
    bool list = false;
    bool monkey = false;
    MonkeyOptions monkeyOpt;
};

// False with a message naming the flag (and echoing its value) when a flag is unknown,
// lacks its value or has a bad one.
bool parseOptions(int argc, const char* const* argv, Options& opt, std::string& error);

// "WxH", each side a whole number from 1 to kMaxSide written in plain digits.
constexpr int kMaxSide = 8192;
bool parseSize(const std::string& text, int& w, int& h);

}  // namespace player
