#pragma once
// Numbers in the text files people write (the asset manifest, the player's scripts):
// plain decimals only, so "0x10", "1e3", "inf" and "nan" are refused, not read as numbers.
#include <cctype>
#include <string_view>

namespace ve {

// [+-] digits [. digits] or [+-] . digits.
inline bool isPlainDecimal(std::string_view tok) {
    std::size_t i = 0;
    if (i < tok.size() && (tok[i] == '+' || tok[i] == '-')) ++i;
    std::size_t digits = 0;
    for (; i < tok.size() && std::isdigit(static_cast<unsigned char>(tok[i])); ++i) ++digits;
    if (i < tok.size() && tok[i] == '.')
        for (++i; i < tok.size() && std::isdigit(static_cast<unsigned char>(tok[i])); ++i) ++digits;
    return digits > 0 && i == tok.size();
}

}  // namespace ve
