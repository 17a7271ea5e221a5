#pragma once
// A record of text settings behind one lock: the host's threads and the frame
// loop meet here, a field at a time or the whole record at once.
#include <mutex>
#include <string>
#include <utility>

template <class Record>
class LockedRecord {
public:
    explicit LockedRecord(Record initial = Record()) : record_(std::move(initial)) {}

    std::string get(std::string Record::*field) const {
        std::lock_guard<std::mutex> lock(mu_);
        return record_.*field;
    }
    void put(std::string Record::*field, const std::string& value) {
        std::lock_guard<std::mutex> lock(mu_);
        record_.*field = value;
    }
    Record copy() const {
        std::lock_guard<std::mutex> lock(mu_);
        return record_;
    }
    void replace(Record record) {
        std::lock_guard<std::mutex> lock(mu_);
        record_ = std::move(record);
    }

private:
    mutable std::mutex mu_;
    Record record_;
};
