#pragma once
// The records kept for tests and the player (log lines, audio calls, requests,
// store writes) stay bounded over a long session: past the cap the older half goes.
#include <cstddef>

namespace ve {

constexpr std::size_t kRecordCap = std::size_t(1) << 17;

template <class Vector>
void keepRecent(Vector& records, std::size_t cap = kRecordCap) {
    if (records.size() > cap) records.erase(records.begin(), records.begin() + records.size() / 2);
}

}  // namespace ve
