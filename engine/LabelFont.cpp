/*
 * Turns a UTF-8 text into a coverage mask that fits a pixel box, using one scalable font. layout()
 * gets the path from fontFile(), decodes the text, then holds the font lock while a Setter
 * measures, wraps and renders it. Faces, advances and rendered glyphs sit in one process-wide
 * cache, whereas the choice of font file belongs to the current Context. fontFile() takes the same
 * non-recursive lock through usable(), so it has to run before layout() locks.
 */
#include "engine/LabelFont.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "engine/Context.h"
#include "engine/Log.h"

namespace ve {

namespace LabelFont {

namespace {

const char* const kDebianFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* const kFontName = "DejaVu Sans:style=Book";

struct Glyph {
    // left runs from the pen to the first column, top from the baseline upwards to the first row.
    // Empty bits mean there is nothing to draw: a space, or a glyph that failed to render.
    int left = 0, top = 0, w = 0, h = 0;
    std::vector<uint8_t> bits;
};

struct Face {
    FT_Face ft = nullptr;
    double unitsPerEm = 0;
    int ascender = 0, descender = 0;  // font units; descender below zero
    int pixels = 0;                   // the size set on ft
    // Kept unscaled, so one entry serves every size and plan() can try many sizes without
    // rendering a glyph.
    std::unordered_map<uint32_t, int32_t> advances;  // font units
    std::unordered_map<uint64_t, Glyph> glyphs;      // by size << 32 | code point
};

// Faces and glyphs are the process's, not a context's: every harness would otherwise
// read the font and render the same glyphs again. Never destroyed, like the faces.
struct Fonts {
    std::mutex m;
    FT_Library lib = nullptr;
    bool libTried = false;
    std::map<std::string, std::unique_ptr<Face>> faces;  // null: unreadable
};

Fonts& fonts() {
    static auto* f = new Fonts;
    return *f;
}

// Called with fonts().m held.
Face* openFace(const std::string& path) {
    Fonts& f = fonts();
    auto it = f.faces.find(path);
    // A null entry is a remembered failure and is returned as such, without trying the file again.
    if (it != f.faces.end()) return it->second.get();
    if (!f.libTried) {
        f.libTried = true;
        if (FT_Init_FreeType(&f.lib) != 0) f.lib = nullptr;
    }
    std::unique_ptr<Face> face;
    FT_Face ft = nullptr;
    if (f.lib && FT_New_Face(f.lib, path.c_str(), 0, &ft) == 0) {
        // plan() and render() divide by units_per_EM, so a bitmap-only font or a zero value must
        // not become a Face.
        if (FT_IS_SCALABLE(ft) && ft->units_per_EM > 0) {
            face = std::make_unique<Face>();
            face->ft = ft;
            face->unitsPerEm = ft->units_per_EM;
            face->ascender = ft->ascender;
            face->descender = ft->descender;
        } else {
            FT_Done_Face(ft);
        }
    }
    Face* out = face.get();
    // Entries are never erased, so the raw pointer returned here stays valid after the lock is
    // released.
    f.faces[path] = std::move(face);
    return out;
}

bool usable(const std::string& path) {
    struct stat st;
    // Rejects directories and other non-regular files before FreeType sees the path. An empty
    // path, which is what a failed fontconfig search gives, ends here too.
    if (path.empty() || ::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    std::lock_guard<std::mutex> lock(fonts().m);
    return openFace(path) != nullptr;
}

std::string fontconfigMatch() {
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return {};
    std::string out;
    if (FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(kFontName))) {
        // FcFontMatch expects a pattern that has been through both substitutions. It picks the
        // closest font installed, so the result may be another family than the one asked for.
        FcConfigSubstitute(config, pat, FcMatchPattern);
        FcDefaultSubstitute(pat);
        FcResult res = FcResultNoMatch;
        if (FcPattern* match = FcFontMatch(config, pat, &res)) {
            FcChar8* file = nullptr;
            // The string belongs to the match pattern, so it is copied into out before that
            // pattern is destroyed.
            if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file)
                out = reinterpret_cast<const char*>(file);
            FcPatternDestroy(match);
        }
        FcPatternDestroy(pat);
    }
    FcConfigDestroy(config);
    return out;
}

struct Choice {
    bool searched = false;
    bool forced = false;
    std::string forcedPath;
    std::string path;
};

Choice& choice() { return Context::current().get<Choice>(); }

std::vector<uint32_t> decodeUtf8(const std::string& s) {
    std::vector<uint32_t> out;
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    const std::size_t n = s.size();
    for (std::size_t i = 0; i < n;) {
        unsigned c = p[i];
        // The lead byte's high bits give the number of bytes that follow, or -1 for a byte that
        // cannot start a character. 0xC3 >> 5 is 6, so one follows; with 0xA9 the result is (3 <<
        // 6) | 0x29 = 0xE9.
        int more = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        uint32_t cp = more == 0 ? c : more == 1 ? (c & 0x1f) : more == 2 ? (c & 0x0f) : (c & 0x07);
        // Checks that the whole sequence lies inside the string before the loop reads it; more is
        // tested for -1 first because the cast would make it huge.
        bool ok = more >= 0 && std::size_t(more) < n - i;
        for (int k = 1; ok && k <= more; ++k) {
            unsigned b = p[i + std::size_t(k)];
            if ((b >> 6) != 2) ok = false;
            else cp = (cp << 6) | (b & 0x3f);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            // Only the bad byte is skipped, so decoding picks up at the next one: 0xC3 0x41 gives
            // U+FFFD and then 'A'.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += std::size_t(more) + 1;
    }
    return out;
}

bool breakAfter(uint32_t c) { return c == '_' || c == '-' || c == '.' || c == ',' || c == ' '; }

// A line may break before cps[i].
bool canBreak(const std::vector<uint32_t>& cps, std::size_t i) {
    if (i == 0 || i >= cps.size()) return false;
    // Camel case means an ASCII lower-case letter followed by an upper-case one: "playButton" may
    // break before 'B', "HTML" nowhere.
    uint32_t a = cps[i - 1], b = cps[i];
    return breakAfter(a) || b == '(' || (a >= 'a' && a <= 'z' && b >= 'A' && b <= 'Z');
}

// Called with fonts().m held.
const Glyph& glyphOf(Face& f, int pixels, uint32_t cp) {
    const uint64_t key = uint64_t(pixels) << 32 | cp;
    auto it = f.glyphs.find(key);
    if (it != f.glyphs.end()) return it->second;
    Glyph g;
    // If the size cannot be set, f.pixels keeps its old value, the next test fails and an empty
    // glyph is cached for this key.
    if (f.pixels != pixels && FT_Set_Pixel_Sizes(f.ft, 0, FT_UInt(pixels)) == 0) f.pixels = pixels;
    if (f.pixels == pixels && FT_Load_Char(f.ft, cp, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) == 0) {
        const FT_GlyphSlot slot = f.ft->glyph;
        const FT_Bitmap& bm = slot->bitmap;
        if (bm.pixel_mode == FT_PIXEL_MODE_GRAY && bm.buffer && bm.width > 0 && bm.rows > 0) {
            g.left = slot->bitmap_left;
            g.top = slot->bitmap_top;
            g.w = int(bm.width);
            g.h = int(bm.rows);
            g.bits.resize(std::size_t(g.w) * std::size_t(g.h));
            const int pitch = bm.pitch;
            for (int y = 0; y < g.h; ++y) {
                // With a negative pitch the top row is the last in the buffer: for 3 rows and
                // pitch -4, row 0 starts at byte 8. Only the width is copied, which drops the row
                // padding.
                const unsigned char* src = pitch >= 0 ? bm.buffer + std::ptrdiff_t(y) * pitch
                                                      : bm.buffer + std::ptrdiff_t(g.h - 1 - y) * -pitch;
                std::memcpy(g.bits.data() + std::size_t(y) * std::size_t(g.w), src, std::size_t(g.w));
            }
        }
    }
    // Failures are cached as well. References to unordered_map elements survive a rehash, which
    // render() relies on when it keeps Glyph pointers while adding more glyphs.
    return f.glyphs.emplace(key, std::move(g)).first->second;
}

// Called with fonts().m held.
int32_t advanceOf(Face& f, uint32_t cp) {
    auto it = f.advances.find(cp);
    if (it != f.advances.end()) return it->second;
    FT_Fixed adv = 0;
    // A character the font lacks gets index 0, the font's missing-glyph shape, and is measured
    // with that shape's advance.
    FT_UInt index = FT_Get_Char_Index(f.ft, cp);
    if (FT_Get_Advance(f.ft, index, FT_LOAD_NO_SCALE, &adv) != 0) adv = 0;
    int32_t units = int32_t(std::max<FT_Fixed>(adv, 0));
    f.advances.emplace(cp, units);
    return units;
}

}  // namespace

const std::string& fontFile() {
    Choice& c = choice();
    if (!c.searched) {
        // Set before the search, so a failure is remembered too and is logged once rather than on
        // each call.
        c.searched = true;
        std::string tried;
        auto consider = [&](const std::string& path) {
            if (!tried.empty()) tried += ", ";
            tried += path.empty() ? "(nothing from fontconfig)" : path;
            if (!usable(path)) return false;
            c.path = path;
            return true;
        };
        // A forced file has no fallback. Otherwise fontconfig, which has to load its
        // configuration, is asked only when the fixed path is not usable.
        bool found = c.forced ? consider(c.forcedPath) : consider(kDebianFont) || consider(fontconfigMatch());
        if (!found) {
            c.path.clear();
            VE_LOG("Placeholder: no font for the picture names (tried %s); placeholders show no name",
                   tried.c_str());
        }
    }
    return c.path;
}

// Only resets the choice; the next fontFile() does the search. The string behind a reference
// returned earlier by fontFile() is cleared here.
void useFontFile(const std::string& path) {
    Choice& c = choice();
    c.forced = !path.empty();
    c.forcedPath = path;
    c.searched = false;
    c.path.clear();
}

namespace {

struct Line {
    std::size_t a, b;  // letters [a, b)
    int width;
};

// How a text sits in a box of aw x ah: its size, its lines, and what it gave up.
struct Plan {
    // pixels == 0 marks a plan that found no room; render() then returns an empty mask.
    int pixels = 0, pitch = 0, ascent = 0;
    std::vector<Line> lines;
    bool dropped = false;  // lines left out for want of room
    bool split = false;    // a word broken inside
    // Clearly better to read: nothing left out, then words whole, then a quarter larger.
    bool betterThan(const Plan& o) const {
        // A plan without a size never wins, and one with a size beats any plan without.
        if (pixels == 0 || o.pixels == 0) return pixels != 0;
        if (dropped != o.dropped) return !dropped;
        if (split != o.split) return !split;
        // In whole numbers: against 12 pixels, 15 wins (60 >= 60) and 14 does not (56 < 60).
        return 4 * pixels >= 5 * o.pixels;
    }
};

// Called with fonts().m held.
class Setter {
public:
    // Keeps references to the face and the letters, so both must outlive the Setter. Advances are
    // fetched once here and reused for every size tried.
    Setter(Face& face, const std::vector<uint32_t>& cps) : face_(face), cps_(cps), adv_(cps.size()) {
        for (std::size_t i = 0; i < cps.size(); ++i) adv_[i] = advanceOf(face, cps[i]);
    }

    Plan plan(int aw, int ah, int maxPixels) const {
        Plan p;
        if (aw <= 0 || ah <= 0) return p;
        // The largest size that keeps words whole, else the largest that fits at all.
        Plan broken;
        // Sizes go downwards, so the first fit with whole words is the largest one. A fit that
        // splits a word is only remembered, the first being the largest, while smaller sizes are
        // still tried for whole words.
        for (int s = std::min(maxPixels, kMaxPixels); s >= kMinPixels; --s) {
            const double scale = s / face_.unitsPerEm;
            const int pitch = ascentOf(scale) + descentOf(scale);
            if (pitch > ah || !wrap(scale, aw, p) || int(p.lines.size()) * pitch > ah) continue;
            p.pixels = s, p.pitch = pitch, p.ascent = ascentOf(scale);
            if (!p.split) return p;
            if (!broken.pixels) broken = p;
        }
        if (broken.pixels) return broken;
        // The smallest size, with the lines there is room for.
        const double scale = kMinPixels / face_.unitsPerEm;
        // Reached when no size in the loop fitted, or when maxPixels is below kMinPixels and the
        // loop never ran; the text is then still set at kMinPixels.
        const int pitch = ascentOf(scale) + descentOf(scale);
        if (pitch > ah || !wrap(scale, aw, p)) return Plan();
        p.dropped = int(p.lines.size()) * pitch > ah;
        // pitch <= ah holds here, so at least one line stays. With ah 25 and pitch 10, five lines
        // are cut to two.
        p.lines.resize(std::min(p.lines.size(), std::size_t(ah / pitch)));
        p.pixels = kMinPixels, p.pitch = pitch, p.ascent = ascentOf(scale);
        return p;
    }

    // The plan's text centred in [x0, x0 + aw) x [y0, y0 + ah), inside the clip only.
    Mask render(const Plan& p, int x0, int y0, int aw, int ah, int clipX0, int clipY0, int clipX1,
                int clipY1) const {
        Mask out;
        if (!p.pixels) return out;
        const double scale = p.pixels / face_.unitsPerEm;
        // Where each glyph goes, then the box they cover inside the clip.
        struct Placed {
            const Glyph* g;
            int x, y;
        };
        std::vector<Placed> placed;
        const int blockTop = y0 + (ah - int(p.lines.size()) * p.pitch) / 2;
        // Starts inside out, so that the first visible glyph sets all four edges.
        int bx0 = clipX1, by0 = clipY1, bx1 = clipX0, by1 = clipY0;
        for (std::size_t l = 0; l < p.lines.size(); ++l) {
            const Line& line = p.lines[l];
            const int baseline = blockTop + int(l) * p.pitch + p.ascent;
            const int left = x0 + (aw - line.width) / 2;
            double pen = 0;
            for (std::size_t i = line.a; i < line.b; ++i) {
                const Glyph& g = glyphOf(face_, p.pixels, cps_[i]);
                // The pen stays in font units and is rounded afresh for each glyph, so rounding
                // errors do not add up along the line.
                const int gx = left + int(std::lround(pen * scale)) + g.left, gy = baseline - g.top;
                // Moves before the skips below, so spaces and clipped glyphs still take up their
                // width.
                pen += adv_[i];
                if (g.bits.empty()) continue;
                const int cx0 = std::max(gx, clipX0), cy0 = std::max(gy, clipY0);
                const int cx1 = std::min(gx + g.w, clipX1), cy1 = std::min(gy + g.h, clipY1);
                if (cx0 >= cx1 || cy0 >= cy1) continue;
                placed.push_back({&g, gx, gy});
                bx0 = std::min(bx0, cx0), by0 = std::min(by0, cy0);
                bx1 = std::max(bx1, cx1), by1 = std::max(by1, cy1);
            }
        }
        if (placed.empty()) return out;
        out.x = bx0, out.y = by0, out.w = bx1 - bx0, out.h = by1 - by0;
        out.coverage.assign(std::size_t(out.w) * std::size_t(out.h), 0);
        for (const Placed& pl : placed) {
            const Glyph& g = *pl.g;
            const int cx0 = std::max(pl.x, bx0), cy0 = std::max(pl.y, by0);
            const int cx1 = std::min(pl.x + g.w, bx1), cy1 = std::min(pl.y + g.h, by1);
            for (int y = cy0; y < cy1; ++y) {
                const uint8_t* src = g.bits.data() + std::size_t(y - pl.y) * std::size_t(g.w);
                uint8_t* dst = out.coverage.data() + std::size_t(y - by0) * std::size_t(out.w);
                // Where neighbouring glyphs overlap the stronger coverage wins; a sum could
                // overflow the byte.
                for (int x = cx0; x < cx1; ++x) dst[x - bx0] = std::max(dst[x - bx0], src[x - pl.x]);
            }
        }
        return out;
    }

private:
    // The 1e-9 absorbs floating-point noise: a product of 12.0000000001 stays 12 instead of
    // becoming 13.
    int ascentOf(double scale) const { return int(std::ceil(face_.ascender * scale - 1e-9)); }
    int descentOf(double scale) const { return int(std::ceil(-face_.descender * scale - 1e-9)); }
    int widthOf(std::size_t a, std::size_t b, double scale) const {
        double units = 0;
        for (std::size_t i = a; i < b; ++i) units += adv_[i];
        return int(std::ceil(units * scale - 1e-9));
    }
    // Greedy, at this scale; false when a single letter is wider than the line.
    bool wrap(double scale, int aw, Plan& p) const {
        p.lines.clear();
        p.split = false;
        const std::size_t n = cps_.size();
        std::size_t i = 0;
        while (i < n && cps_[i] == ' ') ++i;
        while (i < n) {
            double units = 0;
            // j runs to the first letter that does not fit. lastBreak is the latest allowed break
            // seen on this line, 0 if none.
            std::size_t j = i, lastBreak = 0;
            while (j < n) {
                const double next = units + adv_[j];
                // Spaces at the end of a line do not count.
                if (cps_[j] != ' ' && std::ceil(next * scale - 1e-9) > aw) break;
                units = next;
                ++j;
                if (canBreak(cps_, j)) lastBreak = j;
            }
            // Takes the rest if it fits, else cuts at the last break, else in mid-word. With room
            // for six equal letters, "BlueButton" stops at j = 6 but cuts at 4, giving "Blue" and
            // "Button".
            const std::size_t end = j == n ? n : lastBreak > i ? lastBreak : j;
            // Not even one letter fits. Without this return i would never advance.
            if (end == i) return false;
            if (end != n && end != lastBreak) p.split = true;
            // Trailing spaces are left out of the line and its width, so they do not push centred
            // text to the left.
            std::size_t e = end;
            while (e > i && cps_[e - 1] == ' ') --e;
            p.lines.push_back({i, e, widthOf(i, e, scale)});
            i = end;
            while (i < n && cps_[i] == ' ') ++i;
        }
        // Text made only of spaces yields no lines and counts as a failure.
        return !p.lines.empty();
    }

    Face& face_;
    const std::vector<uint32_t>& cps_;
    std::vector<int32_t> adv_;
};

}  // namespace

Mask layout(const std::string& text, int x0, int y0, int x1, int y1, int maxPixels, int clipX0, int clipY0,
            int clipX1, int clipY1) {
    Mask out;
    const int aw = x1 - x0, ah = y1 - y0;
    if (aw <= 0 || ah <= 0 || text.empty() || clipX1 <= clipX0 || clipY1 <= clipY0) return out;
    const std::string& file = fontFile();
    if (file.empty()) return out;
    const std::vector<uint32_t> cps = decodeUtf8(text);

    std::lock_guard<std::mutex> lock(fonts().m);
    Face* face = openFace(file);
    if (!face) return out;
    const Setter setter(*face, cps);
    const Plan across = setter.plan(aw, ah, maxPixels);
    // A box much taller than wide may read better turned a quarter, bottom to top.
    const Plan up = ah >= 2 * aw ? setter.plan(ah, aw, maxPixels) : Plan();
    if (!up.betterThan(across)) return setter.render(across, x0, y0, aw, ah, clipX0, clipY0, clipX1, clipY1);

    // Laid out along u = y0 + y1 - 1 - y (rows upwards) and v = x, then turned back.
    const int flip = y0 + y1 - 1;
    Mask m = setter.render(up, y0, x0, ah, aw, flip + 1 - clipY1, clipX0, flip + 1 - clipY0, clipX1);
    if (m.empty()) return out;
    // Width and height change places. With flip 59, m.x 20 and m.w 12, columns 20 to 31 come from
    // rows 39 to 28, so out.y is 28.
    out.x = m.y, out.y = flip + 1 - m.x - m.w, out.w = m.h, out.h = m.w;
    out.coverage.resize(m.coverage.size());
    for (int y = 0; y < out.h; ++y) {
        // The bottom row gives u = 0, the first column of the text, which is why it reads upwards.
        const int u = flip - (out.y + y) - m.x;
        for (int x = 0; x < out.w; ++x)
            out.coverage[std::size_t(y) * std::size_t(out.w) + std::size_t(x)] =
                m.coverage[std::size_t(x) * std::size_t(m.w) + std::size_t(u)];
    }
    return out;
}

}  // namespace LabelFont

}  // namespace ve
