#pragma once
// The software renderer: draws a node tree into an RGBA image and keeps the draw list.
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Placeholder.h"
#include "engine/Ref.h"
#include "engine/Texture.h"

namespace ve {

class Node;

struct DrawItem {
    std::string type;     // the node's typeName()
    int tag = -1;
    RefPtr<Texture> texture;  // null for fills
    Rect rect;            // texture rect, or the filled size
    Affine world;         // node space to target pixels (origin lower-left)
    Color3B color;
    uint8_t opacity = 255;
    BlendFunc blend;
    bool clipped = false;
    Rect clip;            // in target pixels
    const Node* node = nullptr;
    // The drawn texture's name; empty for fills.
    const std::string& textureName() const;
};

// Pixels are kept premultiplied while drawing (textures keep a premultiplied drawing copy;
// images and PNGs stay straight). The blend pair is the GL equation
// result = src * sf + dst * df on the premultiplied colours, where a source factor of
// SRC_ALPHA counts as ONE because the source already carries its alpha: so the default
// (SRC_ALPHA, ONE_MINUS_SRC_ALPHA) is exact source-over, alpha included, and equals
// (ONE, ONE_MINUS_SRC_ALPHA). Results are clamped to valid premultiplied values.
// Sampling is nearest-neighbour at pixel centres.
class Renderer {
public:
    // What the target holds when drawing starts: its pixels, or nothing worth reading
    // because the caller clears it at once (the pixels are then not converted).
    enum class Start { Keep, Cleared };
    // Draws into target (width x height, row 0 at the top; GL origin at the lower-left).
    // The image gets the pixels back (straight) at publish() or destruction.
    explicit Renderer(Image& target, Start start = Start::Keep);
    // Draws straight into the texture's drawing copy.
    explicit Renderer(Texture& target);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;
    int width() const { return w_; }
    int height() const { return h_; }
    // Sets every pixel (straight colour), ignoring the clip.
    void clear(const Color4B& c);
    void drawTexture(const Node* node, const Texture* tex, const Rect& texRect, const Size& contentSize,
                     const Affine& world, const Color3B& color, uint8_t opacity, const BlendFunc& blend,
                     bool flipX, bool flipY);
    void fillRect(const Node* node, const Size& size, const Affine& world, const Color4B& color);
    // Deferred, draws are queued and painted at publish() (or target()) band by band, every
    // draw of a band while it sits in the cache: the pixels are the same as painting at once.
    void setDeferred(bool on);
    // A queue this long is painted at once (a stroke of many thousand stamps stays in bounded room).
    static constexpr std::size_t kQueuedMost = 4096;
    // Intersected with the current clip.
    void pushClip(const Rect& targetRect);
    void popClip();
    const std::vector<DrawItem>& drawList() const { return list_; }
    // The picture so far (read-only for a texture target).
    Image& target();

    // The draw list of the last finished render (screenshot or render texture). A record:
    // kept only while records are (Record.h), so a device builds none.
    static const std::vector<DrawItem>& lastDrawList();
    void publish();
    // Forgets the draw list and the clips (keeping their room) for the next pass.
    void restart();

private:
    struct Command {
        enum Kind { Texture, Fill, Clear } kind = Texture;
        RefPtr<ve::Texture> tex;           // held while the command waits for its flush
        Rect rect;                          // texture rect, or the filled size
        Affine world;
        Color3B color;
        uint8_t opacity = 255;
        BlendFunc blend;
        bool flipX = false, flipY = false;
        Color4B fill;
        bool clipped = false;
        Rect clip;
    };
    // Where a command lands on the whole target, worked out once, before any band paints:
    // every band then only reads it, so bands may paint at once on several threads.
    struct Placed {
        bool draws = false;  // false: the command paints nothing
        int box[4] = {};  // target pixels [x0, x1) x [y0, y1), inside the target and the clip
        Affine inv;       // target pixels to texture pixels (or to the filled size)
        Affine sub;       // inv from the rect's corner, for the axis-aligned paths
        double cx0 = 0, cy0 = 0, cx1 = 0, cy1 = 0;  // the sampled part of the rect (a fill: its size at cx1, cy1)
        int sx1 = 0, sy1 = 0;
        int sf = 0, df = 0;  // blend factor codes
        bool over = false, add = false, white = false;  // over: a fill is translucent
        bool straight = false;  // upright, untinted, whole pixels: pixman or placeholder rows
        const Placeholder* look = nullptr;
        uint32_t fill = 0;        // a fill's or a clear's premultiplied colour
        bool axisAligned = false;  // a fill
    };
    // The rows one band paints, and its scratch room.
    struct Band {
        int y0 = 0, y1 = 0;
        // Other bands paint at the same time: pixman images of its own (pixman changes an
        // image as it uses it), never the texture's shared ones.
        bool apart = false;
        void* dst = nullptr;  // with apart: its own pixman image over the target
        std::vector<int> colX, colU;
        std::vector<uint32_t> rowPx;
    };
    // Rows of a band: a band of a window-size target stays in the cache.
    static constexpr int kBandRows = 96;
    // Below this many queued draws, bands are painted one after another on this thread.
    static constexpr std::size_t kSharedFrom = 64;
    // A draw list's room kept for the next render; a render beyond it gives its room back.
    static constexpr std::size_t kRoomKept = 16384;
    void run(Command& c);
    // False when the command paints nothing. Makes the drawn texture's lazy state (its
    // premultiplied pixels, a placeholder's text) now, so that painting only reads it.
    bool place(const Command& c, Placed& p);
    bool placeTexture(const Command& c, Placed& p);
    bool placeFill(const Command& c, Placed& p);
    void paint(const Command& c, const Placed& p, Band& b) const;
    void paintTexture(const Command& c, const Placed& p, Band& b) const;
    void paintFill(const Placed& p, const Band& b) const;
    void flush();
    void addItem(const Node* node, const Texture* texture, const Rect& rect, const Affine& world,
                 const Color3B& color, uint8_t opacity, const BlendFunc& blend);
    // A placeholder's axis-aligned, untinted draw, pixel for pixel what compositing its
    // built pixels would give, made from its look alone. sub maps target pixels to the
    // rect's pixels, which start at (rx, ry) on the texture and are rw x rh.
    void drawPlaceholder(const Placeholder& look, const Affine& sub, const int box[4], int rx, int ry, int rw,
                         int rh, bool over, uint8_t opacity, Band& b) const;
    // The pixel box [x0, x1) x [y0, y1) a target-space box covers, inside the target and the clip.
    bool pixelBox(const Command& c, double minx, double miny, double maxx, double maxy, int box[4]) const;
    void touched();
    void writeBack();

    Image* image_ = nullptr;
    Texture* texture_ = nullptr;
    std::vector<uint32_t> own_;  // an image target's premultiplied pixels
    uint32_t* px_ = nullptr;
    int w_ = 0, h_ = 0;
    void* dst_ = nullptr;  // pixman image over px_
    bool dirty_ = false;
    std::vector<DrawItem> list_;
    std::vector<Rect> clips_;
    bool deferred_ = false;
    std::vector<Command> commands_;
    std::vector<Placed> placed_;  // one per queued command, at the flush
    // Band scratch: one for drawing at once, one per worker slot for a flush.
    Band whole_;
    std::vector<Band> bands_;
};

// The running scene drawn at window size.
Image screenshot();

}  // namespace ve
