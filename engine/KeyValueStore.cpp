/*
 * Keeps typed values by key in a map in memory and saves them as one text file. Each value is held
 * as text beside its type; the typed getters and setters convert it and go through get() and
 * set(), which load the file on first use. Changes reach the disk only through flush(), which
 * rewrites the whole file, and shutdown() calls it when logged changes are waiting. A file that
 * cannot be read or parsed is moved aside if possible, and the store starts empty. load(),
 * ensureOpen() and writeFile() take no lock themselves and expect mu_ to be held.
 */
#include "engine/KeyValueStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/Assets.h"
#include "engine/AtomicFile.h"
#include "engine/Context.h"
#include "engine/Log.h"
#include "engine/ReadFile.h"

namespace ve {

namespace {
constexpr const char* kHeader = "# velmora store 1";
constexpr const char* kEnd = "# end ";

const char* typeName(KeyValueStore::Type t) {
    switch (t) {
    case KeyValueStore::Type::Bool: return "bool";
    case KeyValueStore::Type::Int: return "int";
    case KeyValueStore::Type::Float: return "float";
    case KeyValueStore::Type::String: return "string";
    }
    return "?";
}

bool typeFromName(const std::string& s, KeyValueStore::Type& t) {
    if (s == "bool") t = KeyValueStore::Type::Bool;
    else if (s == "int") t = KeyValueStore::Type::Int;
    else if (s == "float") t = KeyValueStore::Type::Float;
    else if (s == "string") t = KeyValueStore::Type::String;
    else return false;
    return true;
}

// Keeps an entry on one line and the end of its key findable. With key set, a=b becomes a\=b; in a
// value '=' stays as it is, because parse() ends the key at the first bare one.
std::string escape(const std::string& s, bool key) {
    std::string out;
    out.reserve(s.size());
    for (char c : s) {
        if (c == '\\') out += "\\\\";
        else if (c == '\n') out += "\\n";
        else if (c == '\r') out += "\\r";
        else if (c == '=' && key) out += "\\=";
        else out += c;
    }
    return out;
}

bool unescape(std::string_view s, std::string& out) {
    out.clear();
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\\') {
            out += s[i];
            continue;
        }
        if (++i == s.size()) return false;
        switch (s[i]) {
        case '\\': out += '\\'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case '=': out += '='; break;
        default: return false;
        }
    }
    return true;
}

// The canonical text of each type; get() parses it back.
std::string formatFloat(float v) {
    char buf[64];
    // Without a precision, to_chars writes the shortest text that reads back as the same float, so
    // 0.1f is stored as 0.1 and survives the trip exactly.
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}
template <class T>
bool parseNumber(std::string_view s, T& v) {
    if (s.empty()) return false;
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    // The whole text must be used up: 12x stops at the x and fails, and 2147483648 fails as out of
    // range for a 32-bit int.
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}
bool validValue(KeyValueStore::Type t, const std::string& text) {
    switch (t) {
    case KeyValueStore::Type::Bool: return text == "true" || text == "false";
    case KeyValueStore::Type::Int: { int v; return parseNumber(text, v); }
    case KeyValueStore::Type::Float: {
        // Subnormals come back as out of range from some libraries; still a number.
        float v;
        if (text.empty()) return false;
        auto r = std::from_chars(text.data(), text.data() + text.size(), v);
        // from_chars moves ptr past the number even when it is out of range, so trailing junk is
        // still caught; getFloat() reads such a value with strtof.
        return (r.ec == std::errc() || r.ec == std::errc::result_out_of_range) && r.ptr == text.data() + text.size();
    }
    case KeyValueStore::Type::String: return true;
    }
    return false;
}

bool writeAll(int fd, const std::string& data) {
    std::size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // write() may take fewer bytes than offered: of 10 it might take 4, and the next round
        // then offers the 6 from offset 4.
        done += std::size_t(n);
    }
    return true;
}

// Moves path to the first free name of "<path>.corrupt", "<path>.corrupt.1", ... without
// ever replacing one: every set-aside copy is kept, the oldest under the plain name.
bool moveAside(const std::string& path, std::string& aside) {
    for (int n = 0; n < KeyValueStore::kMaxSetAside; ++n) {
        aside = path + ".corrupt" + (n ? "." + std::to_string(n) : std::string());
        // link() fails on an existing name, so nothing is overwritten even in a race.
        if (::link(path.c_str(), aside.c_str()) == 0) {
            // Between link() and unlink() the file has both names, so it is at no moment without
            // one. If the old name cannot be removed, the new one is taken away again and the
            // first errno is kept for the log.
            if (::unlink(path.c_str()) == 0) return true;
            int err = errno;
            ::unlink(aside.c_str());
            errno = err;
            return false;
        }
        if (errno == EEXIST) continue;
        // Folders, and file systems without hard links: rename, but only onto a free name.
        struct stat st;
        // lstat, not stat, so that a dangling symbolic link counts as a taken name.
        if (::lstat(aside.c_str(), &st) == 0) continue;
        if (errno != ENOENT) return false;
        return std::rename(path.c_str(), aside.c_str()) == 0;
    }
    errno = EEXIST;
    return false;
}
}  // namespace

KeyValueStore* KeyValueStore::getInstance() {
    // An orderly exit flushes what the live context's store holds.
    static const bool flushAtExit = std::atexit([] { KeyValueStore::getInstance()->shutdown(); }) == 0;
    (void)flushAtExit;
    return &Context::current().get<KeyValueStore>();
}

// A single Int entry n with the value 5 gives the header line, then int n=5, then # end 1. The map
// is sorted by key, so equal contents give equal text.
std::string KeyValueStore::serialize(const std::map<std::string, Value>& values) {
    std::string out = kHeader;
    out += '\n';
    for (const auto& [key, v] : values) {
        out += typeName(v.type);
        out += ' ';
        out += escape(key, true);
        out += '=';
        out += escape(v.text, false);
        out += '\n';
    }
    // The count lets parse() notice missing entries, and a file cut short lacks this line or its
    // newline.
    out += kEnd + std::to_string(values.size()) + "\n";
    return out;
}

// Strict: one bad line fails the whole text, and out may then hold the entries read so far, so a
// caller must not use it. An empty text fails too, as it has no header.
bool KeyValueStore::parse(const std::string& text, std::map<std::string, Value>& out) {
    out.clear();
    std::size_t pos = 0;
    bool header = false, ended = false;
    while (pos < text.size()) {
        std::size_t nl = text.find('\n', pos);
        if (nl == std::string::npos) return false;  // every line, the last included, ends in a newline
        std::string_view line(text.data() + pos, nl - pos);
        pos = nl + 1;
        if (ended) return false;
        if (!header) {
            if (line != kHeader) return false;
            header = true;
            continue;
        }
        if (line.starts_with(kEnd)) {
            std::size_t n;
            // Compared with the map, not with the lines read: the same key twice followed by # end
            // 2 leaves one entry and fails.
            if (!parseNumber(line.substr(std::strlen(kEnd)), n) || n != out.size()) return false;
            ended = true;
            continue;
        }
        std::size_t sp = line.find(' ');
        if (sp == std::string_view::npos) return false;
        Value v;
        if (!typeFromName(std::string(line.substr(0, sp)), v.type)) return false;
        // The key ends at the first '=' not escaped.
        std::size_t eq = std::string_view::npos;
        for (std::size_t i = sp + 1; i < line.size(); ++i) {
            // Steps over the escaped character as well. In int a\=b=5 the first '=' is skipped and
            // the second ends the key, giving key a=b and value 5.
            if (line[i] == '\\') { ++i; continue; }
            if (line[i] == '=') { eq = i; break; }
        }
        if (eq == std::string_view::npos) return false;
        std::string key;
        if (!unescape(line.substr(sp + 1, eq - sp - 1), key)) return false;
        if (!unescape(line.substr(eq + 1), v.text)) return false;
        if (!validValue(v.type, v.text)) return false;
        out[key] = std::move(v);
    }
    return header && ended;
}

std::string KeyValueStore::filePath() {
    std::lock_guard<std::mutex> lock(mu_);
    return path_.empty() ? Assets::writableFolder() + "/" + kFileName : path_;
}

// Lets the store be used without a call to open() or openFile().
void KeyValueStore::ensureOpen() {
    if (opened_) return;
    load(path_.empty() ? Assets::writableFolder() + "/" + kFileName : path_);
}

void KeyValueStore::load(const std::string& path) {
    // Set before anything is read, so a load that fails still counts as open and is not tried
    // again on each access.
    opened_ = true;
    dirty_ = false;
    values_.clear();
    AtomicFile::removeStale(path);
    struct stat st;
    if (::stat(path.c_str(), &st) != 0 && errno == ENOENT) return;  // first run
    // From here on a file that cannot be read counts as corrupt.
    std::string text;
    // Parsed into a map of its own, so a file that fails halfway leaves values_ empty.
    std::map<std::string, Value> parsed;
    switch (readWholeFile(path, kMaxFileBytes, text)) {
    case ReadResult::Ok:
        if (parse(text, parsed)) {
            values_ = std::move(parsed);
            return;
        }
        setAside(path, "does not parse");
        return;
    case ReadResult::Failed: setAside(path, std::string("cannot be read (") + std::strerror(errno) + ")"); return;
    case ReadResult::NotRegular: setAside(path, "is not a regular file"); return;
    case ReadResult::Oversized:
        setAside(path, "is oversized (over " + std::to_string(kMaxFileBytes) + " bytes)");
        return;
    }
}

void KeyValueStore::setAside(const std::string& path, const std::string& why) {
    std::string aside;
    if (moveAside(path, aside)) {
        VE_LOG("KeyValueStore: file %s %s; set aside as %s; starting empty", path.c_str(), why.c_str(),
               aside.c_str());
    } else if (errno == EEXIST) {
        // Every slot is taken: the earlier copies stay, this one is replaced by the next flush.
        VE_LOG("KeyValueStore: file %s %s; not set aside, %d copies are kept already; starting empty",
               path.c_str(), why.c_str(), kMaxSetAside);
    } else {
        VE_LOG("KeyValueStore: file %s %s; could not be set aside (%s); starting empty", path.c_str(), why.c_str(),
               std::strerror(errno));
    }
}

void KeyValueStore::open() {
    std::lock_guard<std::mutex> lock(mu_);
    // With path_ empty, the writable folder is asked for anew at each use. load() drops unflushed
    // changes, so a caller who wants to keep them flushes first.
    path_.clear();
    load(Assets::writableFolder() + "/" + kFileName);
}

void KeyValueStore::openFile(const std::string& path) {
    std::lock_guard<std::mutex> lock(mu_);
    path_ = path;
    load(path);
}

// Setting replaces the old type along with the value: after setInt, a setString on the same key
// makes getInt return its default.
void KeyValueStore::set(const std::string& key, Type type, const std::string& text, bool logged) {
    std::lock_guard<std::mutex> lock(mu_);
    ensureOpen();
    values_[key] = Value{type, text};
    // The seed functions pass false: their values can be read at once but make no log entry and
    // leave dirty_ alone, so shutdown() does not write for their sake. A flush still saves them,
    // since it writes all of values_.
    if (logged) {
        dirty_ = true;
        log_.add(LogEntry{LogEntry::Set, type, key, text});
    }
}

bool KeyValueStore::get(const std::string& key, Type type, std::string& text) {
    std::lock_guard<std::mutex> lock(mu_);
    ensureOpen();
    auto it = values_.find(key);
    if (it == values_.end() || it->second.type != type) return false;
    text = it->second.text;
    return true;
}

bool KeyValueStore::getBool(const std::string& key, bool def) {
    std::string t;
    return get(key, Type::Bool, t) ? t == "true" : def;
}
int KeyValueStore::getInt(const std::string& key, int def) {
    std::string t;
    int v;
    return get(key, Type::Int, t) && parseNumber(t, v) ? v : def;
}
float KeyValueStore::getFloat(const std::string& key, float def) {
    std::string t;
    if (!get(key, Type::Float, t)) return def;
    float v;
    if (parseNumber(t, v)) return v;
    return std::strtof(t.c_str(), nullptr);  // subnormals some libraries report as out of range
}
std::string KeyValueStore::getString(const std::string& key, const std::string& def) {
    std::string t;
    return get(key, Type::String, t) ? t : def;
}

void KeyValueStore::setBool(const std::string& key, bool v) { set(key, Type::Bool, v ? "true" : "false", true); }
void KeyValueStore::setInt(const std::string& key, int v) { set(key, Type::Int, std::to_string(v), true); }
void KeyValueStore::setFloat(const std::string& key, float v) { set(key, Type::Float, formatFloat(v), true); }
void KeyValueStore::setString(const std::string& key, const std::string& v) { set(key, Type::String, v, true); }
void KeyValueStore::seedBool(const std::string& key, bool v) { set(key, Type::Bool, v ? "true" : "false", false); }
void KeyValueStore::seedInt(const std::string& key, int v) { set(key, Type::Int, std::to_string(v), false); }
void KeyValueStore::seedFloat(const std::string& key, float v) { set(key, Type::Float, formatFloat(v), false); }
void KeyValueStore::seedString(const std::string& key, const std::string& v) { set(key, Type::String, v, false); }

bool KeyValueStore::contains(const std::string& key) {
    std::lock_guard<std::mutex> lock(mu_);
    ensureOpen();
    return values_.count(key) != 0;
}

bool KeyValueStore::writeFile() {
    const std::string path = path_.empty() ? Assets::writableFolder() + "/" + kFileName : path_;
    const std::string data = serialize(values_);
    AtomicFile file(path);
    if (!file.open()) {
        VE_LOG("KeyValueStore: cannot write %s: %s", path.c_str(), std::strerror(errno));
        return false;
    }
    if (!writeAll(file.fd(), data) || !file.commit()) {
        VE_LOG("KeyValueStore: cannot save %s: %s", path.c_str(), std::strerror(errno));
        return false;
    }
    return true;
}

bool KeyValueStore::flush() {
    std::lock_guard<std::mutex> lock(mu_);
    ensureOpen();
    // Logged and counted before the write, so failed flushes show up too. The type and the empty
    // strings carry no meaning for a flush entry.
    log_.add(LogEntry{LogEntry::Flush, Type::Bool, "", ""});
    ++flushes_;
    bool ok = writeFile();
    // Left set after a failure, so shutdown() tries again.
    if (ok) dirty_ = false;
    return ok;
}

void KeyValueStore::shutdown() {
    bool dirty;
    {
        std::lock_guard<std::mutex> lock(mu_);
        // Copied out so that the lock can be dropped first: flush() takes mu_ itself and would
        // deadlock.
        dirty = opened_ && dirty_;
    }
    if (dirty) flush();
}

std::map<std::string, KeyValueStore::Value> KeyValueStore::snapshot() {
    std::lock_guard<std::mutex> lock(mu_);
    ensureOpen();
    return values_;
}

std::size_t KeyValueStore::entryBytes(const LogEntry& e) { return sizeof e + heapBytes(e.key) + heapBytes(e.value); }

std::vector<KeyValueStore::LogEntry> KeyValueStore::log() {
    std::lock_guard<std::mutex> lock(mu_);
    return log_.items();
}
std::vector<KeyValueStore::LogEntry> KeyValueStore::logSince(uint64_t& next) {
    std::lock_guard<std::mutex> lock(mu_);
    return log_.since(next);
}
void KeyValueStore::clearLog() {
    std::lock_guard<std::mutex> lock(mu_);
    // dirty_ is left alone, so changes whose entries are cleared here are still written by
    // shutdown().
    log_.clear();
    flushes_ = 0;
}
std::size_t KeyValueStore::flushCount() {
    std::lock_guard<std::mutex> lock(mu_);
    return flushes_;
}

void KeyValueStore::reset() {
    std::lock_guard<std::mutex> lock(mu_);
    values_.clear();
    log_.clear();
    path_.clear();
    flushes_ = 0;
    dirty_ = false;
    // Counts as open, so the next access starts from the empty map and does not read the file.
    // With path_ empty, a later flush goes to the default file.
    opened_ = true;
}

}  // namespace ve
