#pragma once
// The records kept for tests and the player (log lines, audio calls, requests sent,
// store writes, host calls, notifications, message boxes). A run keeps them only
// while something reads them: off by default, so a device keeps none; a harness
// switches them on. Kept records stay bounded in bytes over a long session (past
// the cap the older half goes), and a reader can take only what is new.
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace ve {

namespace Records {
// Whether this engine context keeps its records. Thread-safe.
void setKept(bool on);
bool kept();
}  // namespace Records

// The bytes a record may hold before its older half goes.
constexpr std::size_t kRecordBytes = std::size_t(4) << 20;

// Heap bytes a string holds beyond its own object (nothing when its text fits inside).
inline std::size_t heapBytes(const std::string& s) {
    return s.capacity() > std::string().capacity() ? s.capacity() + 1 : 0;
}
inline std::size_t recordBytes(const std::string& s) { return sizeof s + heapBytes(s); }

// One record. Not locked: its owner locks it where threads meet.
template <class T>
class Record {
public:
    using BytesOf = std::size_t (*)(const T&);
    explicit Record(BytesOf bytesOf = nullptr, std::size_t cap = kRecordBytes) : bytesOf_(bytesOf), cap_(cap) {}

    // Adds the entry when records are kept (nothing is copied otherwise).
    template <class U>
    void add(U&& entry) {
        if (!Records::kept()) return;
        items_.emplace_back(std::forward<U>(entry));
        bytes_ += bytesOf(items_.back());
        while (bytes_ > cap_) dropOlderHalf();
    }
    const std::vector<T>& items() const { return items_; }
    // Forgets what is kept; numbering carries on.
    void clear() {
        dropped_ += items_.size();
        items_.clear();
        bytes_ = 0;
    }
    // Entries ever added; the kept ones are the last items().size() of them.
    uint64_t total() const { return dropped_ + items_.size(); }
    std::size_t bytes() const { return bytes_; }
    // The entry of that number while it is kept, else null.
    T* find(uint64_t number) {
        return number >= dropped_ && number < total() ? &items_[std::size_t(number - dropped_)] : nullptr;
    }

    // The entries numbered from next on (0 is the first ever added); next moves past them.
    // Entries that went before they were read are skipped.
    std::vector<T> since(uint64_t& next) const {
        std::vector<T> out;
        for (std::size_t i = firstIndex(next); i < items_.size(); ++i) out.push_back(items_[i]);
        next = total();
        return out;
    }

private:
    std::size_t bytesOf(const T& entry) const { return bytesOf_ ? bytesOf_(entry) : sizeof(T); }
    std::size_t firstIndex(uint64_t next) const { return next <= dropped_ ? 0 : std::size_t(next - dropped_); }
    void dropOlderHalf() {
        const std::size_t n = items_.size() / 2 + (items_.size() == 1);
        std::size_t freed = 0;
        for (std::size_t i = 0; i < n; ++i) freed += bytesOf(items_[i]);
        items_.erase(items_.begin(), items_.begin() + std::ptrdiff_t(n));
        dropped_ += n;
        bytes_ -= freed;
    }

    std::vector<T> items_;
    BytesOf bytesOf_;
    std::size_t cap_;
    std::size_t bytes_ = 0;
    uint64_t dropped_ = 0;
};

}  // namespace ve
