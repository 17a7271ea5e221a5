/*
 * Plain value types for 2D layout, drawing and hit tests, with no shared state. Points and rects
 * hold floats, while Affine keeps its matrix in double so that long chains of transforms lose
 * little precision, and narrows to float when a point is applied. Transforms are joined with
 * then() and undone with inverse(); a transform that can't be undone turns into NaNs, which the
 * rect's point test rejects.
 */
#pragma once
// Points, sizes, rects, colours and 2D affine transforms.
#include <cmath>
#include <cstdint>

namespace ve {

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
    Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
    Vec2 operator-() const { return {-x, -y}; }
    Vec2 operator*(float s) const { return {x * s, y * s}; }
    Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(const Vec2& o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(const Vec2& o) { x -= o.x; y -= o.y; return *this; }
    // Exact comparison with no tolerance, so a vector holding a NaN is not equal even to itself.
    bool operator==(const Vec2& o) const { return x == o.x && y == o.y; }
    bool operator!=(const Vec2& o) const { return !(*this == o); }
    float length() const { return std::sqrt(x * x + y * y); }
    float distance(const Vec2& o) const { return (*this - o).length(); }
};

struct Size {
    float width = 0, height = 0;
    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    bool operator==(const Size& o) const { return width == o.width && height == o.height; }
    bool operator!=(const Size& o) const { return !(*this == o); }
};

// The origin is the minimum corner and the size is taken as non-negative. A width of -5 at x 10
// gives a minimum of 10 and a maximum of 5, so no point is inside.
struct Rect {
    Vec2 origin;
    Size size;
    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(Vec2 o, Size s) : origin(o), size(s) {}
    float getMinX() const { return origin.x; }
    float getMaxX() const { return origin.x + size.width; }
    float getMidX() const { return origin.x + size.width / 2; }
    float getMinY() const { return origin.y; }
    float getMaxY() const { return origin.y + size.height; }
    float getMidY() const { return origin.y + size.height / 2; }
    // Edges count as inside; a NaN point is never inside.
    bool containsPoint(const Vec2& p) const {
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    // Touching edges or corners count as intersecting.
    bool intersectsRect(const Rect& r) const {
        // Written as "not apart": rects (0,0,10,10) and (10,10,5,5) meet because 10 < 10 is false.
        // For the same reason NaN edges count as intersecting, the opposite of containsPoint().
        return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() ||
                 r.getMaxY() < getMinY());
    }
    bool operator==(const Rect& o) const { return origin == o.origin && size == o.size; }
};

// Defaults to white, whereas Color4B defaults to transparent black.
struct Color3B {
    uint8_t r = 255, g = 255, b = 255;
    constexpr Color3B() = default;
    constexpr Color3B(uint8_t r_, uint8_t g_, uint8_t b_) : r(r_), g(g_), b(b_) {}
    bool operator==(const Color3B& o) const { return r == o.r && g == o.g && b == o.b; }
};

struct Color4B {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr Color4B() = default;
    constexpr Color4B(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
    bool operator==(const Color4B& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};

// GL blend factor numbers, stored as given.
namespace GLBlend {
constexpr unsigned ZERO = 0;
constexpr unsigned ONE = 1;
constexpr unsigned SRC_COLOR = 0x0300;
constexpr unsigned ONE_MINUS_SRC_COLOR = 0x0301;
constexpr unsigned SRC_ALPHA = 0x0302;
constexpr unsigned ONE_MINUS_SRC_ALPHA = 0x0303;
constexpr unsigned DST_ALPHA = 0x0304;
constexpr unsigned ONE_MINUS_DST_ALPHA = 0x0305;
constexpr unsigned DST_COLOR = 0x0306;
constexpr unsigned ONE_MINUS_DST_COLOR = 0x0307;
}  // namespace GLBlend

// The default is ordinary alpha blending: a source alpha of 0.25 gives a quarter source and three
// quarters destination.
struct BlendFunc {
    unsigned src = GLBlend::SRC_ALPHA;
    unsigned dst = GLBlend::ONE_MINUS_SRC_ALPHA;
    bool operator==(const BlendFunc& o) const { return src == o.src && dst == o.dst; }
};

// Row-vector affine transform in double: x' = a x + c y + tx, y' = b x + d y + ty.
struct Affine {
    // The defaults form the identity, so the factories below set just the fields that differ.
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    static Affine identity() { return {}; }
    static Affine translate(double x, double y) { Affine t; t.tx = x; t.ty = y; return t; }
    static Affine scale(double sx, double sy) { Affine t; t.a = sx; t.d = sy; return t; }
    // Clockwise-positive degrees.
    static Affine rotate(double degrees) {
        double r = degrees * M_PI / 180.0, cs = std::cos(r), sn = std::sin(r);
        // For 90 degrees a and d are about 0, b is -1 and c is 1, so (1,0) goes to (0,-1):
        // clockwise with y pointing up.
        Affine t; t.a = cs; t.b = -sn; t.c = sn; t.d = cs; return t;
    }
    // this applied first, then o.
    Affine then(const Affine& o) const {
        // Order matters: scale(2,2).then(translate(5,0)) sends x 1 to 7, while the reverse order
        // sends it to 12.
        Affine t;
        t.a = a * o.a + b * o.c;
        t.b = a * o.b + b * o.d;
        t.c = c * o.a + d * o.c;
        t.d = c * o.b + d * o.d;
        t.tx = tx * o.a + ty * o.c + o.tx;
        t.ty = tx * o.b + ty * o.d + o.ty;
        return t;
    }
    Affine inverse() const {
        double det = a * d - b * c;
        double nan = std::nan("");
        // Only an exact zero determinant, such as a scale of 0 on one axis, gives NaNs. Points
        // mapped through the result then fail containsPoint().
        if (det == 0) return {nan, nan, nan, nan, nan, nan};
        Affine t;
        t.a = d / det; t.b = -b / det; t.c = -c / det; t.d = a / det;
        // Undoes the offset in the inverted axes: scale (2,4) with offset (6,8) has determinant 8
        // and inverts to scale (0.5,0.25) with offset (-3,-2).
        t.tx = (c * ty - d * tx) / det;
        t.ty = (b * tx - a * ty) / det;
        return t;
    }
    bool invertible() const { return a * d - b * c != 0; }
    Vec2 apply(const Vec2& p) const {
        return {float(a * p.x + c * p.y + tx), float(b * p.x + d * p.y + ty)};
    }
    Rect applyRect(const Rect& r) const;
};

inline Rect Affine::applyRect(const Rect& r) const {
    // All four corners are needed, since a rotation can make any of them the extreme one. Rect
    // (0,0,2,1) turned by 90 degrees gives the upright box (0,-2,1,2).
    Vec2 p[4] = {apply({r.getMinX(), r.getMinY()}), apply({r.getMaxX(), r.getMinY()}),
                 apply({r.getMinX(), r.getMaxY()}), apply({r.getMaxX(), r.getMaxY()})};
    float minx = p[0].x, maxx = p[0].x, miny = p[0].y, maxy = p[0].y;
    for (auto& q : p) {
        // fmin and fmax prefer a number over a NaN, so a coordinate ends up NaN only if it is NaN
        // in all four corners.
        minx = std::fmin(minx, q.x); maxx = std::fmax(maxx, q.x);
        miny = std::fmin(miny, q.y); maxy = std::fmax(maxy, q.y);
    }
    return {minx, miny, maxx - minx, maxy - miny};
}

}  // namespace ve
