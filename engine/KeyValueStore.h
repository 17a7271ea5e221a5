#pragma once
// Typed key-value store kept in a text file in the writable folder.
// Safe from any thread (internally locked).
//
// File "UserDefault.txt", UTF-8 text, one entry a line:
//     <type> <key>=<value>
// with type one of "bool", "int", "float", "string". bool is "true"/"false",
// int is decimal, float is the shortest text that reads back as the same float
// (std::to_chars: "0.5", "1e+20", "inf", "nan"). In keys and values a backslash,
// a newline and a carriage return are written as "\\", "\n", "\r"; in keys '='
// is written as "\=". The first line is "# velmora store 1", the last
// "# end <number of entries>", so a truncated file is recognised.
// A file that does not parse, or is larger than kMaxFileBytes (not read at all),
// is set aside as "UserDefault.txt.corrupt" and the store starts empty; later
// ones become "UserDefault.txt.corrupt.1", ".2", ... so no copy replaces another.
#include <cstdint>
#include <mutex>
#include <string>
#include <map>
#include <vector>

#include "engine/Record.h"

namespace ve {

class KeyValueStore {
public:
    static KeyValueStore* getInstance();

    enum class Type { Bool, Int, Float, String };

    // Missing keys, and keys written as another type, give the default.
    bool getBool(const std::string& key, bool def = false);
    int getInt(const std::string& key, int def = 0);
    float getFloat(const std::string& key, float def = 0.f);
    std::string getString(const std::string& key, const std::string& def = "");
    void setBool(const std::string& key, bool value);
    void setInt(const std::string& key, int value);
    void setFloat(const std::string& key, float value);
    void setString(const std::string& key, const std::string& value);
    bool contains(const std::string& key);

    // Temp file, fsync, rename, fsync of the folder. Returns success.
    bool flush();
    // Flushes if anything changed since the last flush (orderly shutdown).
    void shutdown();

    // (Re)loads from the writable folder's file, dropping unsaved changes.
    void open();
    // Same, from an explicit file (tests, other hosts).
    void openFile(const std::string& path);
    std::string filePath();
    static constexpr const char* kFileName = "UserDefault.txt";
    // A real store holds a handful of short keys; a file beyond this is not a store.
    static constexpr std::size_t kMaxFileBytes = 16u << 20;
    // Set-aside copies kept; beyond them a bad file is left for the next flush to replace.
    static constexpr int kMaxSetAside = 20;

    // ---- test access ----
    struct LogEntry {
        enum Op { Set, Flush } op = Set;
        Type type = Type::Bool;  // Set only
        std::string key;         // Set only
        std::string value;       // Set only: the value as written to the file
    };
    // Kept while records are (see Record.h), the recent ones.
    std::vector<LogEntry> log();
    // The entries numbered from next on (0 the first ever written); next moves past them.
    std::vector<LogEntry> logSince(uint64_t& next);
    void clearLog();
    std::size_t flushCount();
    // Seeds a key without logging a write (the host's values before a run).
    void seedBool(const std::string& key, bool value);
    void seedInt(const std::string& key, int value);
    void seedFloat(const std::string& key, float value);
    void seedString(const std::string& key, const std::string& value);
    // Empties memory and the log without reading or touching any file; later
    // flushes go to the writable folder's file.
    void reset();

    // The file format, exposed for tests and tools. parse() returns false on any malformed line.
    struct Value {
        Type type = Type::Bool;
        std::string text;  // canonical text form
    };
    static std::string serialize(const std::map<std::string, Value>& values);
    // Every entry held now, as the next flush would save it.
    std::map<std::string, Value> snapshot();
    static bool parse(const std::string& text, std::map<std::string, Value>& out);

private:
    friend class Context;
    KeyValueStore() = default;
    void set(const std::string& key, Type type, const std::string& text, bool logged);
    bool get(const std::string& key, Type type, std::string& text);
    void ensureOpen();
    void load(const std::string& path);
    // Logs why the file is no store and moves it out of the way.
    void setAside(const std::string& path, const std::string& why);
    bool writeFile();
    static std::size_t entryBytes(const LogEntry& e);

    std::mutex mu_;
    std::map<std::string, Value> values_;
    Record<LogEntry> log_{&entryBytes};
    std::string path_;
    bool opened_ = false;
    bool dirty_ = false;
    std::size_t flushes_ = 0;
};

}  // namespace ve
