/*
 * Turns asset names into paths, image sizes and lengths, and hands out paths for files to be
 * written. A name is looked for on disk first, then among the listed entries, so a listed asset
 * without a file resolves as a placeholder. The manifest is read on first use or by
 * setAssetFolder(). Folders and entries share one State taken from the current Context, and
 * lookups read its merged map, which must be rebuilt whenever manifest or extras change.
 */
#include "engine/Assets.h"

#include <sys/stat.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/Context.h"
#include "engine/Decimal.h"
#include "engine/Log.h"
#include "engine/Placeholder.h"

namespace ve {

namespace Assets {
namespace {

struct State {
    std::string assets;
    std::string writable;
    std::map<std::string, Entry> manifest, extras, merged;
    bool loaded = false;
};

State& state() { return Context::current().get<State>(); }

// Extras overwrite the manifest: a sound listed with 2 seconds and added with 5 reads 5 until the
// extras are cleared, then 2 again.
void rebuildMerged() {
    State& s = state();
    s.merged = s.manifest;
    for (auto& kv : s.extras) s.merged[kv.first] = kv.second;
}

bool parseNumber(std::istringstream& in, double& out) {
    std::string tok;
    if (!(in >> tok)) return false;
    // A lone dash gives -1, endless or unknown as a duration; as an image size it fails the w >= 1
    // test.
    if (tok == "-") { out = -1; return true; }
    // Plain decimals: "0x10" is no size of 16, "nan" and "inf" no length.
    if (!isPlainDecimal(tok)) return false;
    out = std::strtod(tok.c_str(), nullptr);
    return std::isfinite(out);
}

// Format: see the header of assets/manifest.txt.
void readManifest() {
    State& s = state();
    s.manifest.clear();
    // Set before the file is opened, so a folder without a manifest is tried once, not at every
    // lookup.
    s.loaded = true;
    std::string path = s.assets + "/manifest.txt";
    std::ifstream f(path);
    if (!f) {
        VE_LOG("assets: no manifest at %s", path.c_str());
        rebuildMerged();
        return;
    }
    std::string line;
    int lineNo = 0;
    std::map<std::string, int> listedAt;  // the line of each name's first entry
    while (std::getline(f, line)) {
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#') continue;
        std::istringstream in(line);
        std::string kind;
        in >> kind;
        Entry e;
        bool ok = true;
        if (kind == "image") {
            double w = 0, h = 0;
            // A placeholder is made at this size, so it keeps to the decoder's pixel budget.
            ok = parseNumber(in, w) && parseNumber(in, h) && w >= 1 && h >= 1 && w <= 16384 && h <= 16384 &&
                 w == int(w) && h == int(h) && w * h <= double(Image::kMaxPixels);
            e.kind = Kind::Image;
            e.width = int(w);
            e.height = int(h);
        } else if (kind == "particle" || kind == "sound") {
            ok = parseNumber(in, e.duration);
            e.kind = kind == "particle" ? Kind::Particle : Kind::Sound;
        } else {
            ok = false;
        }
        // The name is the rest of the line after the fields, spaces and all.
        std::string name;
        if (ok) {
            // In "image 64 32 ui/my button.png" the stream stands at 11, just after 32, and the
            // name starts at 12. When the fields end the line, tellg() gives -1, no name is found
            // and the line counts as bad.
            std::streampos pos = in.tellg();
            std::size_t at = pos < 0 ? line.size() : std::size_t(pos);
            at = line.find_first_not_of(" \t", at);
            if (at == std::string::npos) ok = false;
            else name = line.substr(at);
        }
        // A rejected line never reaches listedAt, so a later good line for the same name still
        // counts.
        if (!ok) {
            VE_LOG("assets: %s:%d: bad line \"%s\"", path.c_str(), lineNo, line.c_str());
            continue;
        }
        // A second entry for a name would silently change its size or length: the first holds.
        if (auto [at, fresh] = listedAt.emplace(name, lineNo); !fresh) {
            VE_LOG("assets: %s:%d: bad line \"%s\" (%s is listed on line %d already)", path.c_str(), lineNo,
                   line.c_str(), name.c_str(), at->second);
            continue;
        }
        s.manifest[name] = e;
    }
    rebuildMerged();
}

void ensureLoaded() {
    State& s = state();
    if (s.assets.empty()) s.assets = VE_SOURCE_ASSETS;
    if (!s.loaded) readManifest();
}

// Checks part by part: "a/../b" is refused, while "a..b" passes because its dots are not a whole
// part.
bool safeName(const std::string& name) {
    if (name.empty() || name[0] == '/') return false;
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        if (name.compare(start, end - start, "..") == 0 && end - start == 2) return false;
        start = end + 1;
    }
    return true;
}

}  // namespace

void setAssetFolder(const std::string& dir) {
    state().assets = dir.empty() ? std::string(VE_SOURCE_ASSETS) : dir;
    readManifest();
}

const std::string& assetFolder() {
    ensureLoaded();
    return state().assets;
}

void setWritableFolder(const std::string& dir) { state().writable = dir; }

const std::string& writableFolder() {
    State& s = state();
    if (s.writable.empty()) {
        const char* tmp = std::getenv("TMPDIR");
        std::string templ = std::string(tmp && *tmp ? tmp : "/tmp") + "/velmora-XXXXXX";
        // mkdtemp fills in the XXXXXX in place, so it needs a writable, null-terminated copy.
        // Success and failure both store a folder, so later calls do not try again.
        std::vector<char> buf(templ.begin(), templ.end());
        buf.push_back('\0');
        if (mkdtemp(buf.data())) {
            s.writable = buf.data();
        } else {
            VE_LOG("assets: cannot make a writable folder: %s", std::strerror(errno));
            s.writable = ".";
        }
    }
    return s.writable;
}

// The name is checked first, so a refused one creates no temp folder. For "a/b.txt" the folder "a"
// is not made here.
std::string writablePath(const std::string& name) {
    if (!safeName(name)) return {};
    return writableFolder() + "/" + name;
}

void addEntry(const std::string& name, const Entry& e) {
    ensureLoaded();
    state().extras[name] = e;
    rebuildMerged();
}

void clearExtraEntries() {
    ensureLoaded();
    state().extras.clear();
    rebuildMerged();
}

// Null when unlisted. The pointer goes into merged, so use it before the next rebuild.
const Entry* find(const std::string& name) {
    ensureLoaded();
    auto& m = state().merged;
    auto it = m.find(name);
    return it == m.end() ? nullptr : &it->second;
}

std::string fullPath(const std::string& name) {
    if (!safeName(name)) return {};
    return assetFolder() + "/" + name;
}

// A regular file wins over an entry of the same name. A directory falls through to the entries,
// and a refused name is Missing even when listed.
Resolution resolve(const std::string& name) {
    std::string path = fullPath(name);
    if (path.empty()) return Resolution::Missing;
    struct stat st;
    if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) return Resolution::File;
    return find(name) ? Resolution::Placeholder : Resolution::Missing;
}

const std::map<std::string, Entry>& entries() {
    ensureLoaded();
    return state().merged;
}

Image placeholderImage(const std::string& name, int w, int h) { return Placeholder(name, w, h).image(); }

}  // namespace Assets

}  // namespace ve
