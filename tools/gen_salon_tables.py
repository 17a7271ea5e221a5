#!/usr/bin/env python3
"""Writes Classes/salon/HairSalonTables.cpp: the salon's anchor points and default hair.

Run it from anywhere (Python 3, standard library only):

    python3 tools/gen_salon_tables.py              # rewrites Classes/salon/HairSalonTables.cpp
    python3 tools/gen_salon_tables.py OUT.cpp      # writes OUT.cpp instead

and commit the output with the script; tools/check_generated.sh (run by CI)
fails when the committed file is not what the script writes. The output is
deterministic: every random choice comes from one generator with a fixed seed.

The artwork's real hairlines are not available, so each girl's lists are traced
from the rows the salon is known by (temples, crown, arc ends, extremes):

- Hairlines are monotone cubic curves (per coordinate, over the strand index)
  through those rows and a few shoulder points, so every stated extreme sits on
  a knot, nothing overshoots a bound and no point is pinned out of line.
- The filling rows zigzag across the band between the inner arc and the outer
  hairline, short rows back and forth along it.
- The default hair starts from the stated rows and runs: the back fan first,
  then plateaus of the girl's recurring values, side by side of the face, with
  short fans between them; block lengths are then traded inside each stretch
  until every stated count holds exactly.

Every property is checked before anything is written (see check()).
"""
import math
import os
import random
import sys

SEED = 20240613
CENTRE_X = 384.0

# ---------------------------------------------------------------- anchors: stated rows

# Front lists: outer hairline 0..oe, inner arc ia, filling after it.
FRONT = {
    1: dict(n=198, oe=45, oep=(558.79, 593.91), ia=(46, 74), ias=(202.40, 642.76), iae=(553.71, 649.67),
            first=(195.38, 596.94), hi=21, hip=(365.14, 850.45), last=(199.38, 662.64),
            xr=(186.41, 564.73), yr=(593.91, 850.45)),
    2: dict(n=205, oe=41, oep=(555.77, 539.02), ia=(42, 68), ias=(551.77, 563.87), iae=(229.31, 567.98),
            first=(221.31, 547.01), hi=20, hip=(388.05, 779.56), last=(550.79, 597.80),
            xr=(217.31, 562.79), yr=(539.02, 779.56)),
    3: dict(n=229, oe=47, oep=(544.74, 532.96), ia=(48, 78), ias=(533.83, 550.04), iae=(204.35, 556.95),
            first=(203.37, 531.88), hi=21, hip=(354.12, 806.58), last=(205.43, 596.94),
            xr=(191.38, 554.79), yr=(531.88, 806.58)),
    4: dict(n=193, oe=39, oep=(555.77, 540.96), ia=(40, 69), ias=(216.34, 553.93), iae=(551.77, 552.85),
            first=(210.40, 529.07), hi=18, hip=(359.09, 755.57), last=(215.37, 581.81),
            xr=(199.38, 560.74), yr=(529.07, 755.57)),
    5: dict(n=192, oe=40, oep=(549.71, 537.93), ia=(41, 71), ias=(229.31, 555.87), iae=(541.83, 561.92),
            first=(222.39, 539.02), hi=19, hip=(383.08, 792.53), last=(227.36, 576.84),
            xr=(213.32, 555.77), yr=(537.93, 792.53)),
    6: dict(n=148, oe=34, oep=(539.77, 592.83), ia=(35, 60), ias=(530.80, 605.80), iae=(239.36, 601.91),
            first=(231.36, 592.83), hi=17, hip=(380.06, 779.56), last=(541.83, 583.97),
            xr=(225.31, 544.74), yr=(583.97, 779.56)),
}
BACK = {
    1: dict(n=94, first=(193.43, 637.78), lo=25, lop=(382.00, 306.25), hi=73, hip=(384.05, 850.45),
            last=(188.46, 651.83), xr=(185.44, 567.76), yr=(306.25, 850.45)),
    2: dict(n=74, first=(217.31, 597.80), lo=24, lop=(384.05, 263.46), hi=59, hip=(405.02, 779.56),
            last=(216.34, 617.90), xr=(216.34, 561.71), yr=(263.46, 779.56)),
    3: dict(n=73, first=(196.35, 572.95), lo=19, lop=(379.08, 264.32), hi=55, hip=(374.11, 806.58),
            last=(193.43, 590.89), xr=(193.43, 553.71), yr=(264.32, 806.58)),
    4: dict(n=67, first=(205.43, 566.90), lo=18, lop=(404.05, 266.48), hi=52, hip=(391.08, 756.65),
            last=(201.43, 589.80), xr=(198.40, 557.71), yr=(266.48, 756.65)),
    5: dict(n=69, first=(222.39, 537.93), lo=15, lop=(372.06, 281.39), hi=52, hip=(370.11, 790.59),
            last=(219.37, 560.84), xr=(213.32, 554.79), yr=(281.39, 790.59)),
    6: dict(n=63, first=(235.36, 565.82), lo=17, lop=(393.02, 323.32), hi=47, hip=(386.11, 776.54),
            last=(230.28, 585.91), xr=(226.39, 541.83), yr=(323.32, 776.54)),
}

# Our choices for the shape of each girl's lists:
# - drop: how far the inner arc's peak lies below the crown;
# - front_knots, back_knots: index -> x (the point of the curve with that x moves
#   to the index) or (x, y), where a stated range of roots needs the point there;
# - outer_p, u_left_p, u_right_p: exponents of the superellipse quarters of the
#   outer hairline's left side and the back U's sides (lower is more slanted);
# - front_repeat, back_repeat: whether the list repeats a root (ten lists do;
#   girl 1's back repeats her stated 54-56);
# - left_density: rows of the band filled on the left against the right, where
#   her left-hand values need more room.
SHAPE = {
    1: dict(drop=95.0, front_knots={}, back_knots={}, outer_p=2.2, u_left_p=2.0, u_right_p=1.8,
            front_repeat=True, back_repeat=False, left_density=1.45),
    2: dict(drop=76.4, front_knots={}, back_knots={}, u_right_p=1.8,
            front_repeat=True, back_repeat=True, left_density=0.92),
    3: dict(drop=113.6, front_knots={45: 550.62, 49: (529.58, 563.5)}, back_knots={4: 213.48, 20: 399.46},
            u_left_p=1.6, front_repeat=True, back_repeat=True, left_density=1.0),
    4: dict(drop=88.2, front_knots={1: 208.57, 41: (221.64, 567.0)}, back_knots={2: (211.27, 530.0)},
            u_right_p=1.8, front_repeat=True, back_repeat=True, left_density=1.0),
    5: dict(drop=104.3, front_knots={}, back_knots={17: 406.71},
            front_repeat=False, back_repeat=True, left_density=1.25),
    6: dict(drop=82.7, front_knots={}, back_knots={},
            front_repeat=False, back_repeat=True, left_density=1.0),
}


def r2(v):
    return round(v + 0.0, 2)


def pchip(ts, vs):
    """Monotone cubic interpolation (Fritsch-Carlson): no overshoot between knots."""
    n = len(ts)
    h = [ts[i + 1] - ts[i] for i in range(n - 1)]
    d = [(vs[i + 1] - vs[i]) / h[i] for i in range(n - 1)]
    m = [0.0] * n
    if n == 2:
        m = [d[0], d[0]]
    else:
        for i in range(1, n - 1):
            if d[i - 1] * d[i] <= 0:
                m[i] = 0.0
            else:
                w1, w2 = 2 * h[i] + h[i - 1], h[i] + 2 * h[i - 1]
                m[i] = (w1 + w2) / (w1 / d[i - 1] + w2 / d[i])

        def end(h0, h1, d0, d1):
            e = ((2 * h0 + h1) * d0 - h0 * d1) / (h0 + h1)
            if e * d0 <= 0:
                return 0.0
            if d0 * d1 <= 0 and abs(e) > abs(3 * d0):
                return 3 * d0
            return e
        m[0] = end(h[0], h[1], d[0], d[1])
        m[-1] = end(h[-1], h[-2], d[-1], d[-2])

    def f(t):
        k = 0
        while k < n - 2 and t > ts[k + 1]:
            k += 1
        s = (t - ts[k]) / h[k]
        h00, h10 = 2 * s ** 3 - 3 * s ** 2 + 1, s ** 3 - 2 * s ** 2 + s
        h01, h11 = -2 * s ** 3 + 3 * s ** 2, s ** 3 - s ** 2
        return h00 * vs[k] + h10 * h[k] * m[k] + h01 * vs[k + 1] + h11 * h[k] * m[k + 1]
    return f


def quarter(a, b, centre, p=2.3, steps=(22.5, 45.0, 67.5)):
    """Points of a superellipse quarter between two knots that lie on its axes, from a to b."""
    cx, cy = centre
    if abs(a[1] - cy) < abs(a[0] - cx):      # a on the horizontal axis
        ax, by, rev = a[0] - cx, b[1] - cy, False
    else:
        ax, by, rev = b[0] - cx, a[1] - cy, True
    out = []
    for deg in steps:
        t = math.radians(deg)
        c, s = math.cos(t) ** (2.0 / p), math.sin(t) ** (2.0 / p)
        out.append((cx + ax * c, cy + by * s))
    return out[::-1] if rev else out


def place_knots(points, i0, i1):
    """Indexes for knots between two fixed indexes, by chord length."""
    lens = [math.dist(points[k], points[k + 1]) for k in range(len(points) - 1)]
    total = sum(lens)
    out, acc = [i0], 0.0
    for k in range(1, len(points) - 1):
        acc += lens[k - 1]
        out.append(max(out[-1] + 1, min(i1 - (len(points) - 1 - k), round(i0 + (i1 - i0) * acc / total))))
    out.append(i1)
    return out


def trace(knots, count, extra=None):
    """Samples a curve through (index, point) knots at every index 0..count-1.

    extra: {index: x or (x, y)}; for x alone the point of the first curve with that x nearest to the
    index becomes a knot at the index, so the curve moves along itself.
    """
    def run(ks):
        ks = sorted(ks)
        ts = [k for k, _ in ks]
        assert all(t1 > t0 for t0, t1 in zip(ts, ts[1:])), ts
        return pchip(ts, [p[0] for _, p in ks]), pchip(ts, [p[1] for _, p in ks])
    fx, fy = run(knots)
    if extra:
        ks = dict(knots)
        for i, x in extra.items():
            if isinstance(x, tuple):
                ks[i] = x
                continue
            best = None
            for k in range(-400, 400):          # the crossing of x nearest to the index
                t0, t1 = i + k / 100.0, i + (k + 1) / 100.0
                if t0 < 0 or t1 > count - 1 or (fx(t0) - x) * (fx(t1) - x) > 0:
                    continue
                for _ in range(50):
                    tm = (t0 + t1) / 2
                    if (fx(t0) - x) * (fx(tm) - x) <= 0:
                        t1 = tm
                    else:
                        t0 = tm
                if best is None or abs(t0 - i) < abs(best - i):
                    best = t0
            assert best is not None and abs(fx(best) - x) < 1e-6, (i, x)
            ks[i] = (x, fy(best))
        fx, fy = run(list(ks.items()))
    return [(fx(i), fy(i)) for i in range(count)]


def front_outer(g):
    d, s = FRONT[g], SHAPE[g]
    F, H, E = d['first'], d['hip'], d['oep']
    hi, oe = d['hi'], d['oe']
    xl, xr = d['xr']
    yl = F[1] + 0.30 * (H[1] - F[1])
    yr_ = E[1] + 0.30 * (H[1] - E[1])
    XL, XR = (xl, yl), (xr, yr_)
    left = [F, XL] + quarter(XL, H, (H[0], yl), s.get('outer_p', 2.3)) + [H]
    right = [H] + quarter(H, XR, (H[0], yr_)) + [XR, E]
    il = place_knots(left, 0, hi)
    ir = place_knots(right, hi, oe)
    knots = list(zip(il, left)) + list(zip(ir[1:], right[1:]))
    extra = {i: x for i, x in s['front_knots'].items() if i <= oe}
    return trace(knots, oe + 1, extra)


def front_inner(g):
    d, s = FRONT[g], SHAPE[g]
    a0, a1 = d['ia']
    S, E, H = d['ias'], d['iae'], d['hip']
    py = H[1] - s['drop']
    px = 0.5 * (0.5 * (S[0] + E[0])) + 0.5 * H[0]
    P = (px, py)
    pts = [S] + quarter(S, P, (px, S[1]), 2.2) + [P] + quarter(P, E, (px, E[1]), 2.2) + [E]
    idx = place_knots(pts, 0, a1 - a0)
    extra = {i - a0: x for i, x in s['front_knots'].items() if a0 <= i <= a1}
    return trace(list(zip(idx, pts)), a1 - a0 + 1, extra)


def arc_param(poly):
    cum = [0.0]
    for a, b in zip(poly, poly[1:]):
        cum.append(cum[-1] + math.dist(a, b))
    total = cum[-1]

    def at(u):
        t = u * total
        k = 0
        while k < len(cum) - 2 and cum[k + 1] < t:
            k += 1
        seg = cum[k + 1] - cum[k]
        f = 0 if seg == 0 else (t - cum[k]) / seg
        return (poly[k][0] + (poly[k + 1][0] - poly[k][0]) * f, poly[k][1] + (poly[k + 1][1] - poly[k][1]) * f)
    return at, total


def front_fill(g, outer, inner):
    """Short rows across the band, back and forth, stepping along it to where the list ends."""
    d, s = FRONT[g], SHAPE[g]
    a1, n = d['ia'][1], d['n']
    fixed_last = g != 6            # girl 6 ends on her right temple point instead
    count = n - (a1 + 1) - (0 if fixed_last else 1)
    gen = count - (1 if fixed_last else 0) - (1 if s['front_repeat'] else 0)
    O, _ = arc_param(outer)
    I, _ = arc_param(inner if inner[0][0] < inner[-1][0] else inner[::-1])

    def band(u, w):
        a, b = I(u), O(u)
        return (a[0] + (b[0] - a[0]) * w, a[1] + (b[1] - a[1]) * w)
    # the rows stop where the fixed last point stands in the band
    u_lo, u_hi = 0.012, 0.988
    if fixed_last:
        u_end = min((math.dist(band(i / 1000, j / 50), d['last']), i / 1000)
                    for i in range(1001) for j in range(51))[1]
        if d['last'][0] < CENTRE_X:
            u_lo = max(u_lo, u_end + 0.01)
        else:
            u_hi = min(u_hi, u_end - 0.01)
    # denser on the left where the left values need the room
    uc = next(k / 400 for k in range(401) if band(k / 400, 0.5)[0] >= CENTRE_X)
    dens = s['left_density']

    def rows(spacing):
        us, u = [], u_lo
        while u < u_hi:
            us.append(u)
            u += spacing / (dens if u < uc else 1.0) / 900.0
        ms = [max(1, round(math.dist(O(u), I(u)) * 0.78 * (dens if u < uc else 1.0) / spacing)) for u in us]
        return us, ms
    lo, hi = 2.0, 80.0
    for _ in range(60):
        sp = (lo + hi) / 2
        if sum(rows(sp)[1]) > gen:
            lo = sp
        else:
            hi = sp
    us, ms = rows(hi)
    while sum(ms) < gen:            # top up the thickest rows
        k = max(range(len(ms)), key=lambda j: math.dist(O(us[j]), I(us[j])) / ms[j])
        ms[k] += 1
    while sum(ms) > gen:
        k = max(range(len(ms)), key=lambda j: ms[j] - math.dist(O(us[j]), I(us[j])) / hi)
        ms[k] -= 1
    order = list(range(len(us)))
    if fixed_last and d['last'][0] < CENTRE_X:
        order = order[::-1]         # right to left, ending on the left
    pts, outward = [], True
    for r in order:
        ws = [0.14 + 0.72 * (j + 0.5) / ms[r] for j in range(ms[r])]
        for w in (ws if outward else ws[::-1]):
            pts.append(band(us[r], w))
        outward = not outward
    if s['front_repeat']:
        k = len(pts) // 2
        pts.insert(k + 1, pts[k])
    if fixed_last:
        pts.append(d['last'])
    assert len(pts) == count, (g, len(pts), count)
    return pts


def front(g):
    d = FRONT[g]
    outer = front_outer(g)
    inner = front_inner(g)
    fill = front_fill(g, outer, inner)
    pts = outer + inner + fill
    if g == 6:
        pts.append(d['last'])
    pts = [(r2(x), r2(y)) for x, y in pts]
    # the stated rows exactly
    for i, p in ((0, d['first']), (d['hi'], d['hip']), (d['oe'], d['oep']), (d['ia'][0], d['ias']),
                 (d['ia'][1], d['iae']), (d['n'] - 1, d['last'])):
        pts[i] = p
    assert len(pts) == d['n']
    return pts


def back(g):
    d, s = BACK[g], SHAPE[g]
    n, lo, hi = d['n'], d['lo'], d['hi']
    F, L, H, Z = d['first'], d['lop'], d['hip'], d['last']
    xmin, xmax = d['xr']
    # down the left side of the U to its lowest point
    left = [F] + quarter(F, L, (L[0], F[1]), s.get('u_left_p', 2.2)) + [L]
    # up the right side to the widest point, over the crown
    yX = 0.5 * (F[1] + Z[1]) + 0.12 * (H[1] - F[1])
    if g == 1:
        yX = 677.77
    XR = (xmax, yX)
    right = [L] + quarter(L, XR, (L[0], yX), s.get('u_right_p', 2.2)) + [XR] + quarter(XR, H, (H[0], yX), 2.3) + [H]
    # and down the left side again, ending near the first point
    if xmin < min(F[0], Z[0]) - 0.001:
        yM = Z[1] + 0.10 * (H[1] - Z[1])
        XM = (xmin, yM)
        down = [H] + quarter(H, XM, (H[0], yM), 2.3) + [XM, Z]
    else:
        down = [H] + quarter(H, Z, (H[0], Z[1]), 2.3) + [Z]
    il = place_knots(left, 0, lo)
    ir = place_knots(right, lo, hi)
    idn = place_knots(down, hi, n - 1)
    if g == 1:                      # the widest point is girl 1's repeated root 54-56
        ir[4] = 55
    knots = list(zip(il, left)) + list(zip(ir[1:], right[1:])) + list(zip(idn[1:], down[1:]))
    pts = trace(knots, n, s['back_knots'])
    pts = [(r2(x), r2(y)) for x, y in pts]
    if g == 1:
        pts[54] = pts[56] = pts[55] = (567.76, 677.77)
    elif s['back_repeat']:
        k = lo + (hi - lo) * 3 // 4
        pts[k + 1] = pts[k]
    for i, p in ((0, F), (lo, L), (hi, H), (n - 1, Z)):
        pts[i] = p
    return pts


# ---------------------------------------------------------------- default hair: stated rows and ranges

# girl, side: rotation as written lowest, highest; direction modulo 360 lowest, highest;
# rows with a length factor, factor lowest, highest; curl runs, soft-curl runs
RANGES = {
    (1, 'F'): (-146.7826, 204.0226, 131.5, 236.9, 65, 0.617729, 1.0, [], []),
    (1, 'B'): (-146.7826, 204.3872, 131.5, 236.9, 18, 0.650970, 1.083934, [(9, 23)], [(28, 46)]),
    (2, 'F'): (-167.3238, 200.6088, 114.0, 243.3, 115, 0.418283, 1.0, [], []),
    (2, 'B'): (-167.3238, 200.5043, 122.4, 235.2, 18, 0.556787, 1.0, [(6, 24)], [(29, 38), (40, 42)]),
    (3, 'F'): (-158.8981, 207.3183, 127.1, 236.2, 86, 0.437673, 1.0, [], [(45, 49), (81, 81)]),
    (3, 'B'): (-158.8981, 206.7849, 127.1, 229.3, 21, 0.451524, 1.0, [(4, 18)], [(20, 36)]),
    (4, 'F'): (-148.8912, 202.0135, 126.5, 224.7, 83, 0.584488, 1.0, [(0, 1), (40, 41)], []),
    (4, 'B'): (-148.8912, 202.3450, 126.5, 224.7, 22, 0.581717, 1.0, [(2, 2), (5, 16)], [(20, 32), (34, 35)]),
    (5, 'F'): (-158.3229, 195.6060, 131.6, 246.2, 84, 0.578947, 1.0, [], []),
    (5, 'B'): (-158.3229, 195.5710, 139.0, 230.9, 21, 0.590028, 1.0, [(4, 17)], [(19, 31)]),
    (6, 'F'): (-163.7571, 200.4690, 124.4, 226.0, 50, 0.554017, 1.0, [], []),
    (6, 'B'): (-163.7571, 199.9799, 124.4, 226.0, 12, 0.576177, 1.0, [(1, 17)], [(18, 30)]),
}
# The four most frequent front values of each girl, with their front counts.
MAIN = {
    1: [(-145.1263, 55), (-123.0593, 27), (146.4932, 22), (131.4613, 16)],
    2: [(122.3656, 51), (-149.2872, 33), (166.8403, 33), (-125.5787, 29)],
    3: [(-130.7383, 36), (159.1951, 33), (-153.3311, 21), (127.1149, 19)],
    4: [(-135.3411, 48), (126.5199, 18), (149.6679, 15), (133.0251, 14)],
    5: [(-138.1319, 40), (-158.3229, 36), (146.5762, 22), (161.7841, 22)],
    6: [(166.2814, 26), (-134.0099, 23), (-147.5766, 19), (130.7965, 19)],
}
TELL = {  # (girl, side, index): (rotation, length factor or None, style)
    (1, 'F', 0): (196.4427, None, 1), (1, 'F', 3): (199.3362, 346 / 361, 1), (1, 'F', 14): (-145.1263, 318 / 361, 1),
    (1, 'B', 9): (190.7358, None, 2), (1, 'B', 28): (171.6053, None, 3), (1, 'B', 44): (154.9856, 391.3 / 361, 3),
    (2, 'F', 0): (-167.3238, None, 1), (2, 'F', 188): (122.3656, 151 / 361, 1), (3, 'F', 10): (207.3183, 309 / 361, 1),
    (3, 'F', 45): (159.1951, None, 3), (4, 'F', 0): (196.2227, None, 2), (6, 'B', 62): (195.8687, None, 1),
}
# Girl 1 front 0-13 sweeps from 196.4427 up to 204.0226 at strand 8 and back to
# 200.4686; 47-52 hold -145.1263 while their length steps up.
SWEEP_1F = [196.4427, 197.4427, 198.4427, 199.3362, 200.3362, 201.3362, 202.3362, 203.3362, 204.0226,
            203.0226, 202.0226, 201.0226, 200.7456, 200.4686]
RUN_1F = [(47 + k, n) for k, n in enumerate((244, 262, 278, 295, 310, 328))]
# The run is written as it reads, each within 1e-6 of its n / 361 (strand 50 is 295 / 361 cut, not rounded).
RUN_1F_READS = (0.675900, 0.725762, 0.770083, 0.817174, 0.858726, 0.908587)
LONGER_1B = {43: 389.3, 44: 391.3, 45: 374.3, 46: 373.3}

# Our choices: each girl's other recurring values, for her front 'F', her back 'B'
# or both (the side of the face follows from the value). They include the values
# that make her stated ranges.
MINOR = {
    1: [(-146.7826, 'FB'), (192.8140, 'FB'), (-134.2716, 'FB'), (158.7730, 'FB'), (161.3305, 'F'),
        (139.9012, 'FB'), (152.4418, 'F')],
    2: [(114.0273, 'F'), (143.9118, 'FB'), (154.2250, 'FB'), (131.0074, 'FB'), (-167.3238, 'FB'),
        (-116.6917, 'F'), (200.6088, 'F'), (-124.8127, 'FB')],
    3: [(-158.8981, 'FB'), (-123.8114, 'F'), (193.6032, 'FB'), (-141.2561, 'FB'), (142.8406, 'FB'),
        (165.7412, 'FB'), (135.5218, 'FB')],
    4: [(-148.8912, 'FB'), (202.0135, 'F'), (194.1181, 'FB'), (-140.6602, 'FB'), (160.4208, 'FB'),
        (141.2290, 'FB'), (164.9127, 'FB')],
    5: [(-113.8116, 'F'), (195.6060, 'F'), (-129.0853, 'FB'), (192.3371, 'FB'), (131.6342, 'F'),
        (139.0262, 'FB'), (165.3790, 'FB')],
    6: [(124.4187, 'FB'), (152.6601, 'FB'), (141.3950, 'FB'), (-163.7571, 'FB'), (200.4690, 'F'),
        (195.8687, 'FB'), (-155.2044, 'FB')],
}
# The back's highest value as written, one row of her left-hand side on its own.
BACK_SINGLE = {1: 204.3872, 2: 200.5043, 3: 206.7849, 4: 202.3450, 6: 199.9799}

# The back fan: (index, direction) knots, short runs of equal values (first index,
# length) and single out-of-line strands (index, offset). The crossing of 180
# degrees is put where the U crosses the centre line (knot 'c').
FAN = {
    1: dict(knots=[(0, 200.1417), (9, 190.7358), (28, 171.6053), (44, 154.9856), (46, 152.6120)],
            equal=[(12, 2), (17, 3)], out=[(5, 3.8), (34, -4.1)]),
    2: dict(knots=[(17, 185.1137), ('c', 180.1052), (42, 155.4271)], equal=[(19, 2), (33, 2)],
            out=[(28, -3.9), (38, 4.2)]),
    3: dict(knots=[(0, 200.8315), ('c', 180.3127), (36, 159.0511)], equal=[(6, 2)], out=[(11, 3.6), (27, -4.4)]),
    4: dict(knots=[(0, 199.6044), ('c', 180.2718), (35, 157.8840)], equal=[(8, 3)], out=[(4, 4.1), (25, -3.7)]),
    5: dict(knots=[(0, 195.5710), ('c', 180.2246), (31, 159.4318)], equal=[(22, 2)], out=[(7, 3.9), (26, -4.0)]),
    6: dict(knots=[(0, 198.9102), ('c', 180.2533), (30, 162.0547)], equal=[(5, 2)], out=[(10, 4.3), (23, -3.6)]),
}
# A free stretch that starts right after a fixed row carrying one of these values
# continues it, so the fixed row stands inside a plateau.
CONTINUE = {(1, 'F'): {15: -145.1263, 46: -145.1263}, (2, 'F'): {1: -167.3238, 189: 122.3656},
            (3, 'F'): {46: 159.1951}}


def direction(v):
    return v % 360.0


def fmt4(v):
    return round(v, 4)


class Side:
    """Writing rules of one girl's side: ranges, and the gap of directions that
    neither a positive nor a negative value within the ranges can write."""

    def __init__(self, g, side):
        self.g, self.side = g, side
        (self.raw_lo, self.raw_hi, self.dir_lo, self.dir_hi, self.n_factor, self.fac_lo, self.fac_hi,
         self.curls, self.softs) = RANGES[(g, side)]

    def write(self, d):
        """The written value of a direction, or None where the ranges forbid it."""
        if d < 180:
            return fmt4(d)
        if d <= self.raw_hi:
            return fmt4(d)
        v = d - 360.0
        return fmt4(v) if v >= self.raw_lo else None


def back_fan(g, pts):
    """The back fan: its first index, its last (the last soft curl) and the values as written."""
    shape = FAN[g]
    sd = Side(g, 'B')
    end = max(b for a, b in sd.softs)
    cross = max(i for i in range(end) if pts[i][0] < CENTRE_X and pts[i + 1][0] >= CENTRE_X)
    knots = [(cross if i == 'c' else i, v) for i, v in shape['knots']]
    zero = set()
    for a, n in shape['equal']:
        zero |= set(range(a + 1, a + n))
    vals = {}
    for (i0, v0), (i1, v1) in zip(knots, knots[1:]):
        steps = [k for k in range(i0 + 1, i1 + 1) if k not in zero]
        s = (v0 - v1) / len(steps)
        assert 1.0 <= s <= 1.5, (g, i0, i1, s)
        v = v0
        vals[i0] = v0
        for k in range(i0 + 1, i1 + 1):
            if k not in zero:
                v -= s
            vals[k] = v
        vals[i1] = v1
    for k, off in shape['out']:
        vals[k] += off
    written = {k: sd.write(v) for k, v in vals.items()}
    assert None not in written.values(), g
    return knots[0][0], end, written


def segments(g, side, pts, fixed, parts):
    """Free stretches of neighbouring rows on one side of the face, within one part."""
    segs = []
    for p0, p1 in parts:
        i = p0
        while i <= p1:
            if i in fixed:
                i += 1
                continue
            j = i
            while j + 1 <= p1 and j + 1 not in fixed:
                j += 1
            # split the free run by side
            run = []
            k = i
            while k <= j:
                s = 'L' if pts[k][0] < CENTRE_X else 'R'
                m = k
                while m + 1 <= j and (('L' if pts[m + 1][0] < CENTRE_X else 'R') == s):
                    m += 1
                run.append([k, m, s])
                k = m + 1
            # a stretch of one or two rows between longer ones joins its neighbour
            changed = True
            while changed and len(run) > 1:
                changed = False
                for q, (a, b, s) in enumerate(run):
                    if b - a + 1 < 3:
                        nb = q - 1 if q > 0 else q + 1
                        if q > 0 and q + 1 < len(run) and run[q + 1][1] - run[q + 1][0] > run[q - 1][1] - run[q - 1][0]:
                            nb = q + 1
                        lo_, hi_ = min(a, run[nb][0]), max(b, run[nb][1])
                        run[nb] = [lo_, hi_, run[nb][2]]
                        del run[q]
                        changed = True
                        break
            segs += run
            i = j + 1
    return segs


def fan_values(sd, a, b, k):
    """k directions stepping from a towards b by 1 to 3 degrees (all of the way when that fits)."""
    delta = b - a
    if k <= 0 or abs(delta) < k + 1:
        return None
    s = delta / (k + 1)
    if abs(s) > 3:
        s = math.copysign(2.6, delta)
    out = [sd.write(a + s * j) for j in range(1, k + 1)]
    return None if any(v is None for v in out) else out


class Layout:
    """Blocks of one side list: plateaus 'P', singles 'S' and fans 'F', per free stretch."""

    def __init__(self, g, side, pts, fixed, parts, pool, quota, caps, rng):
        self.g, self.side, self.pts, self.fixed = g, side, pts, fixed
        self.sd = Side(g, side)
        self.pool, self.quota, self.caps, self.rng = pool, quota, caps, rng
        self.segs = segments(g, side, pts, fixed, parts)
        self.cont = CONTINUE.get((g, side), {})

    def counts(self):
        c = {}
        for v in self.fixed.values():
            c[v] = c.get(v, 0) + 1
        for seg in self.segs:
            for kind, v, n in seg[3]:
                if kind != 'F':
                    c[v] = c.get(v, 0) + n
        return c

    def build(self):
        rng = self.rng
        used = {v: 0 for v, _ in self.pool}
        for v in self.fixed.values():
            if v in used:
                used[v] += 1
        for seg in self.segs:
            a, b, s = seg[0], seg[1], seg[2]
            room = b - a + 1
            vals = [v for v, sv in self.pool if sv == s]
            blocks = []
            prev = None
            first = self.cont.get(a)
            while room > 0:
                if room == 1 and not blocks:
                    v = first if first is not None else self.pick(vals, used, None, self.pts[a][0])
                    blocks.append(['S', v, 1])
                    used[v] += 1
                    break
                if room < 2:
                    blocks[-1][2] += room
                    used[blocks[-1][1]] += room
                    break
                here = self.pts[b - room + 1][0]
                v = first if (first is not None and not blocks) else self.pick(vals, used, prev, here)
                main = v in self.quota
                n = rng.randint(3, 8) if main else rng.randint(2, 5)
                fan = None
                if prev is not None and rng.random() < 0.6:
                    k = rng.randint(2, 4)
                    while k > 0 and (fan_values(self.sd, direction(prev), direction(v), k) is None
                                     or room < k + 2):
                        k -= 1
                    if k > 0:
                        fan = k
                if fan:
                    blocks.append(['F', None, fan])
                    room -= fan
                n = max(2, min(n, room))
                if room - n == 1:
                    n += 1
                blocks.append(['P', v, n])
                used[v] += n
                room -= n
                prev = v
            seg.append(blocks)

    def pick(self, vals, used, prev, x):
        # Near the parting the hair turns far out of the face; by the temples it
        # may hang nearly straight down.
        centre = 1 - min(1.0, abs(x - CENTRE_X) / 170.0)
        wish = 14 + 40 * centre
        ws = []
        for v in vals:
            fit = math.exp(-((abs(direction(v) - 180) - wish) / 14.0) ** 2) + 0.03
            if v == prev:
                ws.append(0.0)
            elif v in self.quota:
                ws.append(fit * max(0.05, self.quota[v] - used[v]))
            else:
                ws.append(fit * max(0.05, 0.6 * (4 - used[v])))
        t = self.rng.random() * sum(ws)
        for v, w in zip(vals, ws):
            t -= w
            if t <= 0:
                return v
        return vals[-1]

    def realise(self):
        rows = dict(self.fixed)
        for seg in self.segs:
            a, blocks = seg[0], seg[3]
            i = a
            for q, (kind, v, n) in enumerate(blocks):
                if kind == 'F':
                    fv = fan_values(self.sd, direction(blocks[q - 1][1]), direction(blocks[q + 1][1]), n)
                    if fv is None:
                        return None
                    for k in range(n):
                        rows[i + k] = fv[k]
                else:
                    for k in range(n):
                        rows[i + k] = v
                i += n
        return rows

    def ensure_all(self, must):
        """Every value of must stands somewhere."""
        for v, sv in self.pool:
            if v not in must:
                continue
            c = self.counts()
            if c.get(v, 0) > 0:
                continue
            segs = [seg for seg in self.segs if seg[2] == sv]
            blocks = [(seg, q) for seg in segs for q, bl in enumerate(seg[3]) if bl[0] == 'P' and bl[2] >= 6]
            if not blocks:
                return False
            seg, q = self.rng.choice(blocks)
            bl = seg[3][q]
            a = (bl[2] - 2) // 2
            seg[3][q:q + 1] = [['P', bl[1], a], ['P', v, 2], ['P', bl[1], bl[2] - a - 2]]
        return True

    def repair(self):
        """Trade rows between plateaus of one stretch until the counts hold."""
        for _ in range(2000):
            c = self.counts()
            bad = [v for v in self.quota if c.get(v, 0) != self.quota[v]]
            over = [v for v in self.caps if c.get(v, 0) > self.caps[v]]
            if not bad and not over:
                return True
            moved = False
            for v in bad + over:
                want = (self.quota[v] - c.get(v, 0)) if v in self.quota else (self.caps[v] - c.get(v, 0))
                for seg in self.rng.sample(self.segs, len(self.segs)):
                    mine = [bl for bl in seg[3] if bl[0] == 'P' and bl[1] == v]
                    other = [bl for bl in seg[3] if bl[0] == 'P' and bl[1] != v]
                    if not mine or not other:
                        continue
                    if want > 0:
                        donors = [bl for bl in other if bl[2] > 2 and
                                  (bl[1] not in self.quota or c.get(bl[1], 0) > self.quota[bl[1]])]
                        if not donors:
                            donors = [bl for bl in other if bl[2] > 2 and bl[1] not in self.quota]
                        if not donors:
                            donors = [bl for bl in seg[3] if bl[0] == 'F' and bl[2] > 1]
                        if not donors:
                            fans = [q for q, bl in enumerate(seg[3]) if bl[0] == 'F']
                            if fans:
                                del seg[3][self.rng.choice(fans)]
                                mine[0][2] += 1
                                moved = True
                                break
                        if donors:
                            d = self.rng.choice(donors)
                            d[2] -= 1
                            mine[0][2] += 1
                            moved = True
                            break
                    else:
                        takers = [bl for bl in other if bl[1] not in self.quota and
                                  c.get(bl[1], 0) < self.caps.get(bl[1], 99)]
                        takers = takers or [bl for bl in other if bl[1] in self.quota and
                                            c.get(bl[1], 0) < self.quota[bl[1]]]
                        big = [bl for bl in mine if bl[2] > 2]
                        if takers and big:
                            self.rng.choice(big)[2] -= 1
                            self.rng.choice(takers)[2] += 1
                            moved = True
                            break
                if moved:
                    break
            if not moved:
                # rename a whole minor plateau on the value's side
                for v in bad:
                    want = self.quota[v] - c.get(v, 0)
                    s = 'L' if direction(v) > 180 else 'R'
                    for seg in self.rng.sample(self.segs, len(self.segs)):
                        if seg[2] != s:
                            continue
                        for q, bl in enumerate(seg[3]):
                            if (want > 0 and bl[0] == 'P' and bl[1] not in self.quota and bl[2] <= want
                                    and c.get(bl[1], 0) - bl[2] >= 2):
                                near = [seg[3][r][1] for r in (q - 1, q + 1, q - 2, q + 2)
                                        if 0 <= r < len(seg[3]) and seg[3][r][0] != 'F']
                                if v in near:
                                    continue
                                bl[1] = v
                                moved = True
                                break
                            if want < 0 and bl[0] == 'P' and bl[1] == v and bl[2] <= -want:
                                minors = [m for m, sv in self.pool if sv == s and m not in self.quota]
                                bl[1] = self.rng.choice(minors)
                                moved = True
                                break
                        if moved:
                            break
                    if moved:
                        break
            if not moved:
                return False
        return False


def plateaus_and_gaps(vals):
    """Maximal runs of equal values (two or more) and the rows between them."""
    n = len(vals)
    inp = [False] * n
    i = 0
    while i < n:
        j = i
        while j + 1 < n and vals[j + 1] == vals[i]:
            j += 1
        if j > i:
            for k in range(i, j + 1):
                inp[k] = True
        i = j + 1
    gaps, i = [], 0
    while i < n:
        if inp[i]:
            i += 1
            continue
        j = i
        while j + 1 < n and not inp[j + 1]:
            j += 1
        gaps.append((i, j))
        i = j + 1
    return inp, gaps


def rotations(g, side, pts, front_values=None, attempt_limit=400):
    """Rotations of one side list, as written."""
    n = len(pts)
    sd = Side(g, side)
    fixed = {}
    if side == 'B':
        s, e, fan = back_fan(g, pts)
        fixed.update(fan)
        if g == 2:
            fixed[0] = -149.2872
            for k in range(1, 17):
                fixed[k] = -167.3238
        parts = [(e + 1, n - 1)]
    else:
        d = FRONT[g]
        parts = [(0, d['oe']), (d['ia'][0], d['ia'][1]), (d['ia'][1] + 1, n - 1)]
        if g == 1:
            for k, v in enumerate(SWEEP_1F):
                fixed[k] = v
            for k, _ in RUN_1F:
                fixed[k] = -145.1263
    for (gg, ss, k), (v, f, st) in TELL.items():
        if gg == g and ss == side:
            fixed[k] = v
    mains = [v for v, _ in MAIN[g]]
    minors = [v for v, where in MINOR[g] if side in where]
    pool = [(v, 'L' if direction(v) > 180 else 'R') for v in mains + minors]
    if side == 'F':
        quota = {v: c for v, c in MAIN[g]}
        fourth = min(c for _, c in MAIN[g])
        caps = {v: min(fourth - 1, 12) for v in minors}
    else:
        quota = {}
        caps = {}
    problems = []
    why = {}
    # the values that make the stated ranges, and on the front every value the back may share
    must = {v for v in mains + minors if v in (sd.raw_lo, sd.raw_hi) or abs(direction(v) - sd.dir_lo) <= 0.05
            or abs(direction(v) - sd.dir_hi) <= 0.05}
    if side == 'F':
        must |= set(mains) | {v for v, where in MINOR[g] if 'B' in where}
    for attempt in range(attempt_limit):
        rng = random.Random(SEED + 7919 * g + (0 if side == 'F' else 104729) + attempt)
        lay = Layout(g, side, pts, fixed, parts, pool, quota, caps, rng)
        lay.build()
        if not lay.ensure_all(must):
            why['ensure'] = why.get('ensure', 0) + 1
            continue
        if not lay.repair():
            why['repair'] = why.get('repair', 0) + 1
            continue
        if side == 'B' and g in BACK_SINGLE:
            # the back's highest value stands alone inside a long left plateau
            spots = [(seg, q) for seg in lay.segs if seg[2] == 'L' for q, bl in enumerate(seg[3])
                     if bl[0] == 'P' and bl[2] >= 5]
            if not spots:
                continue
            seg, q = rng.choice(spots)
            bl = seg[3][q]
            a = bl[2] // 2
            seg[3][q:q + 1] = [['P', bl[1], a], ['S', BACK_SINGLE[g], 1], ['P', bl[1], bl[2] - a - 1]]
        rows = lay.realise()
        if rows is None:
            why['fan'] = why.get('fan', 0) + 1
            continue
        vals = [rows[i] for i in range(n)]
        problems = []
        check_rotations(g, side, pts, vals, problems, front_values)
        if not problems:
            return vals
        for p in problems:
            key = p.split(' ', 2)[2][:30]
            why[key] = why.get(key, 0) + 1
    raise SystemExit('no layout for girl %d %s: %s' % (g, side, why))


def lengths(g, side, rots):
    """Length factors as n / 361 (None for full length), in stepped runs."""
    n = len(rots)
    sd = Side(g, side)
    fac = [None] * n
    keep = set()            # rows that must stay full length
    for (gg, ss, k), (v, f, st) in TELL.items():
        if gg == g and ss == side:
            if f is None:
                keep.add(k)
    runs = []               # (first index, [n values])
    if (g, side) == (1, 'F'):
        runs += [(1, [312, 329, 346]), (14, [318, 301, 285, 268]), (47, [m for _, m in RUN_1F])]
        keep |= {46, 53}
    if (g, side) == (2, 'F'):
        runs.append((188, [151, 170, 189, 207, 226, 244]))
    if (g, side) == (3, 'F'):
        runs.append((8, [275, 292, 309, 326]))
    if (g, side) == (1, 'B'):
        for k, m in LONGER_1B.items():
            fac[k] = m / 361
        keep |= {42, 47}
    lo_n = round(sd.fac_lo * 361)
    need = sd.n_factor - (4 if (g, side) == (1, 'B') else 0)
    rng = random.Random(SEED + 31 * g + (0 if side == 'F' else 17))
    taken = set()
    for a, ms in runs:
        for k, m in enumerate(ms):
            taken.add(a + k)
    have = sum(len(ms) for _, ms in runs)
    has_lo = any(lo_n in ms for _, ms in runs)
    has_top = g == 4 and side == 'F'          # one run reaches 349 / 361
    def free(a, ln):
        if a < 0 or a + ln > n:
            return False
        if any(i in keep or i in taken or fac[i] is not None for i in range(a, a + ln)):
            return False
        return (a - 1) not in taken and (a + ln) not in taken
    tries = 0
    while have < need:
        tries += 1
        assert tries < 100000, (g, side)
        rem = need - have
        ln = rng.randint(3, 7)
        if rem <= 7:
            ln = rem
        elif rem - ln < 3:
            ln = rem - 3
        a = rng.randrange(0, n - ln + 1)
        if not free(a, ln):
            continue
        steps = [rng.randint(11, 21) for _ in range(ln - 1)]
        span = sum(steps)
        if not has_lo:
            start, has_lo = lo_n, True
        elif has_top:
            start, has_top = 349 - span, False
        else:
            start = rng.randint(lo_n, 349 - span)
        ms = [start]
        for st in steps:
            ms.append(ms[-1] + st)
        if rng.random() < 0.35:
            ms = ms[::-1]
        runs.append((a, ms))
        for k in range(ln):
            taken.add(a + k)
        have += ln
    for a, ms in runs:
        for k, m in enumerate(ms):
            fac[a + k] = m / 361
    if (g, side) == (1, 'F'):
        for (k, _), v in zip(RUN_1F, RUN_1F_READS):
            fac[k] = v
    return fac


def styles(g, side, n):
    sd = Side(g, side)
    st = [1] * n
    for a, b in sd.curls:
        for k in range(a, b + 1):
            st[k] = 2
    for a, b in sd.softs:
        for k in range(a, b + 1):
            st[k] = 3
    return st


def hair_tables(fronts, backs):
    out = {}
    for g in range(1, 7):
        fr = rotations(g, 'F', fronts[g])
        br = rotations(g, 'B', backs[g], front_values=set(fr))
        for side, pts, rot in (('F', fronts[g], fr), ('B', backs[g], br)):
            out[(g, side)] = list(zip(rot, lengths(g, side, rot), styles(g, side, len(pts))))
    return out


# ---------------------------------------------------------------- checks of the default hair

TOL = 1e-3


def fan_region(g, side, n):
    if side == 'F':
        return None
    sd = Side(g, side)
    return (17 if g == 2 else 0), max(b for a, b in sd.softs)


def check_rotations(g, side, pts, vals, problems, front_values=None):
    def need(ok, *what):
        if not ok:
            problems.append(' '.join(str(w) for w in (g, side) + what))
    sd = Side(g, side)
    n = len(vals)
    dirs = [direction(v) for v in vals]
    need(min(vals) == sd.raw_lo and max(vals) == sd.raw_hi, 'raw range', min(vals), max(vals))
    need(abs(min(dirs) - sd.dir_lo) <= 0.05 and abs(max(dirs) - sd.dir_hi) <= 0.05, 'direction range',
         min(dirs), max(dirs))
    need(min(dirs) >= 114.0 and max(dirs) <= 246.2 and 180.0 not in dirs, 'direction bounds')
    wrong = sum(1 for p, dd in zip(pts, dirs) if (p[0] < CENTRE_X) != (dd > 180))
    need(wrong <= 12, 'left/right exceptions', wrong)
    if side == 'F':
        c = {}
        for v in vals:
            c[v] = c.get(v, 0) + 1
        top = sorted(c.items(), key=lambda kv: -kv[1])
        for v, want in MAIN[g]:
            need(c.get(v, 0) == want, 'count', v, c.get(v, 0), want)
        need(top[4][1] < min(w for _, w in MAIN[g]), 'fifth value', top[4])
        rest = (0, n - 1)
    else:
        s, e = fan_region(g, side, n)
        rest = (e + 1, n - 1)
        fan = dirs[s:e + 1]
        need(192 <= (dirs[1] if g == 2 else dirs[0]) <= 201, 'fan start', dirs[0])
        need(146 <= fan[-1] <= 165, 'fan end', fan[-1])
        steps = [fan[k] - fan[k + 1] for k in range(len(fan) - 1)]
        good = sum(1 - TOL <= st <= 1.5 + TOL for st in steps)
        need(good * 3 >= 2 * len(steps), 'fan steps', good, len(steps))
        outl = [k for k in range(1, len(fan) - 1) if abs(fan[k] - (fan[k - 1] + fan[k + 1]) / 2) >= 2
                and abs(fan[k - 1] - fan[k + 1]) <= 3.5]
        need(outl, 'fan has no single out-of-line strand')
        eq = [k for k in range(len(fan) - 1) if fan[k] == fan[k + 1]]
        need(eq, 'fan has no equal run')
        clean = [fan[k] for k in range(len(fan)) if k not in outl]
        need(all(clean[k] >= clean[k + 1] for k in range(len(clean) - 1)), 'fan does not fall')
    sub = vals[rest[0]:rest[1] + 1]
    sdirs = dirs[rest[0]:rest[1] + 1]
    inp, gaps = plateaus_and_gaps(sub)
    need(sum(inp) * 2 > len(sub), 'plateaus do not dominate', sum(inp), len(sub))
    fans = 0
    for a, b in gaps:
        if (g, side) == (1, 'F') and (a, b) == (0, 13):
            continue
        if b > a:
            st = [sdirs[k + 1] - sdirs[k] for k in range(a, b)]
            ok = (all(1 - TOL <= x <= 3 + TOL for x in st) or all(-3 - TOL <= x <= -1 + TOL for x in st))
            need(ok and b - a + 1 <= 8, 'fan', rest[0] + a, rest[0] + b, [round(x, 3) for x in st])
            fans += 1
    need(fans >= (3 if side == 'F' else 1), 'fans', fans)
    recurring = {sub[k] for k in range(len(sub)) if inp[k]}
    need(len(recurring) <= 12, 'recurring values', len(recurring))
    if front_values is not None:
        need(recurring <= front_values, 'back values not on the front', recurring - front_values)


# ---------------------------------------------------------------- checks of the anchor lists

def turn_deg(a, b, c):
    v1 = (b[0] - a[0], b[1] - a[1])
    v2 = (c[0] - b[0], c[1] - b[1])
    n1, n2 = math.hypot(*v1), math.hypot(*v2)
    cosv = max(-1.0, min(1.0, (v1[0] * v2[0] + v1[1] * v2[1]) / (n1 * n2)))
    return math.degrees(math.acos(cosv))


def max_turn(pts):
    q = [pts[0]]
    for p in pts[1:]:
        if p != q[-1]:
            q.append(p)
    return max(turn_deg(q[i - 1], q[i], q[i + 1]) for i in range(1, len(q) - 1))


def inside(poly, p):
    x, y = p
    c = False
    for (x0, y0), (x1, y1) in zip(poly, poly[1:] + poly[:1]):
        if (y0 > y) != (y1 > y) and x < x0 + (y - y0) * (x1 - x0) / (y1 - y0):
            c = not c
    return c


def dryer_z(p):
    return int(1800 - math.hypot(p[0] - 283, p[1] - 1003))


def check_anchors(fronts, backs, problems):
    def need(ok, *what):
        if not ok:
            problems.append(' '.join(str(w) for w in what))
    with_repeats = 0
    zs = []
    for g in range(1, 7):
        for side, pts, d in (('front', fronts[g], FRONT[g]), ('back', backs[g], BACK[g])):
            xs, ys = [p[0] for p in pts], [p[1] for p in pts]
            need(len(pts) == d['n'], g, side, 'count')
            need((min(xs), max(xs)) == d['xr'], g, side, 'x range', min(xs), max(xs))
            need((min(ys), max(ys)) == d['yr'], g, side, 'y range', min(ys), max(ys))
            need(pts[0] == d['first'] and pts[-1] == d['last'], g, side, 'ends')
            need(ys.index(max(ys)) == d['hi'] and pts[d['hi']] == d['hip'], g, side, 'highest', ys.index(max(ys)))
            runs, k = [], 0
            while k < len(pts):
                j = k
                while j + 1 < len(pts) and pts[j + 1] == pts[k]:
                    j += 1
                runs.append(j - k + 1)
                k = j + 1
            need(max(runs) <= 3, g, side, 'repeat run', max(runs))
            with_repeats += max(runs) > 1
        f, d = fronts[g], FRONT[g]
        oe, (a0, a1), hi = d['oe'], d['ia'], d['hi']
        outer, inner, fill = f[:oe + 1], f[a0:a1 + 1], f[a1 + 1:(d['n'] if g != 6 else d['n'] - 1)]
        need(all(outer[i][1] <= outer[i + 1][1] for i in range(hi)), g, 'outer rises')
        need(all(outer[i][1] >= outer[i + 1][1] for i in range(hi, oe)), g, 'outer falls')
        sign = 1 if g in (1, 4, 5) else -1
        need(all(sign * (inner[i + 1][0] - inner[i][0]) > 0 for i in range(len(inner) - 1)), g, 'inner x')
        top = max(p[1] for p in inner)
        k = [p[1] for p in inner].index(top)
        need(all(inner[i][1] <= inner[i + 1][1] for i in range(k)) and
             all(inner[i][1] >= inner[i + 1][1] for i in range(k, len(inner) - 1)), g, 'inner unimodal')
        need(76 <= d['hip'][1] - top <= 114, g, 'inner drop', d['hip'][1] - top)
        band = outer + (inner[::-1] if sign > 0 else inner)
        out = [a1 + 1 + i for i, p in enumerate(fill) if not inside(band, p)]
        need(not out, g, 'filling outside band', out)
        need(max_turn(outer) <= 30 and max_turn(inner) <= 30, g, 'front turn', max_turn(outer), max_turn(inner))
        zs += [dryer_z(p) for p in f]
        b, bd = backs[g], BACK[g]
        lo, bhi, n = bd['lo'], bd['hi'], bd['n']
        ys = [p[1] for p in b]
        need(ys.index(min(ys)) == lo and b[lo] == bd['lop'], g, 'back lowest')
        need(all(ys[i] >= ys[i + 1] for i in range(lo)), g, 'back down')
        need(all(ys[i] <= ys[i + 1] for i in range(lo, bhi)), g, 'back up')
        need(all(ys[i] >= ys[i + 1] for i in range(bhi, n - 1)), g, 'back down again')
        need(max_turn(b) <= 30, g, 'back turn', max_turn(b))
        need(math.dist(b[0], b[-1]) < 30, g, 'loop closes')
    need(with_repeats == 10, 'lists with repeats', with_repeats)
    need(min(zs) >= 1261 and max(zs) <= 1637, 'dryer z', min(zs), max(zs))


def check_curl_roots(fronts, backs, problems):
    def need(ok, *what):
        if not ok:
            problems.append(' '.join(str(w) for w in what))
    cx, sx = [], []
    for g in range(1, 7):
        sd = Side(g, 'B')
        cx += [backs[g][k][0] for a, b in sd.curls for k in range(a, b + 1)]
        sx += [backs[g][k][0] for a, b in sd.softs for k in range(a, b + 1)]
    need(211 <= min(cx) < 212 and 406 < max(cx) <= 407, 'back curl roots', min(cx), max(cx))
    need(399 <= min(sx) < 400 and 553 < max(sx) <= 554, 'back soft-curl roots', min(sx), max(sx))
    for g, runs, lo, hi, left in ((4, Side(4, 'F').curls, 208, 222, True), (3, Side(3, 'F').softs, 529, 551, False)):
        f = fronts[g]
        idx = [k for a, b in runs for k in range(a, b + 1)]
        xs = [f[k][0] for k in idx]
        need(lo <= min(xs) < lo + 1 and hi - 1 < max(xs) <= hi, g, 'front curl roots', min(xs), max(xs))
        sideys = sorted(p[1] for p in f if (p[0] < CENTRE_X) == left)
        need(all(f[k][1] <= sideys[9] for k in idx), g, 'front curls not among the lowest', idx)


def check_hair(fronts, backs, hair, problems):
    def need(ok, *what):
        if not ok:
            problems.append(' '.join(str(w) for w in what))
    tot = {'short': 0, 'long': 0, 'full': 0, 1: 0, 2: 0, 3: 0}
    ns = []
    for (g, side), rows in hair.items():
        sd = Side(g, side)
        pts = fronts[g] if side == 'F' else backs[g]
        need(len(rows) == len(pts), g, side, 'one row per anchor')
        fac = [f for _, f, _ in rows]
        have = [f for f in fac if f is not None]
        need(len(have) == sd.n_factor, g, side, 'factor rows', len(have))
        need(abs(min(have) - sd.fac_lo) < 1e-6, g, side, 'factor lowest', min(have))
        need(max(have) < 1 if sd.fac_hi == 1.0 else abs(max(have) - sd.fac_hi) < 1e-6, g, side, 'factor highest')
        for k, f in enumerate(fac):
            if f is None:
                tot['full'] += 1
            elif f < 1:
                tot['short'] += 1
                m = round(f * 361)
                ns.append(m)
                need(abs(f - m / 361) < 1e-6 and 151 <= m <= 349, g, side, k, 'factor', f)
            else:
                tot['long'] += 1
                need((g, side) == (1, 'B') and k in LONGER_1B, g, side, k, 'longer')
        k = 0
        while k < len(fac):
            if fac[k] is None or fac[k] >= 1:
                k += 1
                continue
            j = k
            while j + 1 < len(fac) and fac[j + 1] is not None and fac[j + 1] < 1:
                j += 1
            st = [fac[q + 1] - fac[q] for q in range(k, j)]
            need(j > k and (all(1 / 361 - 1e-9 <= x <= 0.1 for x in st) or all(-0.1 <= x <= -1 / 361 + 1e-9 for x in st)),
                 g, side, 'shortened run', k, j)
            k = j + 1
        for _, _, st in rows:
            tot[st] += 1
    need(min(ns) == 151 and max(ns) == 349, 'n range', min(ns), max(ns))
    need((tot['short'], tot['long'], tot['full']) == (591, 4, 1010), 'length totals', tot)
    need((tot[1], tot[2], tot[3]) == (1412, 97, 96), 'style totals', tot)
    for (g, side, k), (v, f, st) in TELL.items():
        r = hair[(g, side)][k]
        need(r[0] == v and r[2] == st and ((f is None and r[1] is None) or (f is not None and r[1] is not None
             and abs(r[1] - f) < 1e-6)), 'telling row', g, side, k, r)
    for k, m in RUN_1F:
        r = hair[(1, 'F')][k]
        need(r[0] == -145.1263 and abs(r[1] - m / 361) < 1e-6 and '%.6f' % r[1] == '%.6f' % RUN_1F_READS[k - 47],
             'girl 1 front run', k)
    for k, v in enumerate(SWEEP_1F):
        need(hair[(1, 'F')][k][0] == v, 'girl 1 sweep', k)


def fmt(v):
    s = ('%.4f' % v).rstrip('0').rstrip('.')
    return s if '.' in s else s + '.0'


def main(path):
    fronts = {g: front(g) for g in range(1, 7)}
    backs = {g: back(g) for g in range(1, 7)}
    hair = hair_tables(fronts, backs)
    problems = []
    check_anchors(fronts, backs, problems)
    check_curl_roots(fronts, backs, problems)
    check_hair(fronts, backs, hair, problems)
    if problems:
        raise SystemExit('gen_salon_tables: ' + '; '.join(problems))
    o = ['// Generated by tools/gen_salon_tables.py; edit that script, not this file.',
         '#include "salon/HairSalonTables.h"\n', 'namespace salon {\nnamespace {\n']
    for g in range(1, 7):
        for side, pts in (('F', fronts[g]), ('B', backs[g])):
            name = ('Front' if side == 'F' else 'Back') + str(g)
            o.append('const AnchorPoint k%s[] = {' % name)
            for i in range(0, len(pts), 6):
                o.append('    ' + ' '.join('{%sf, %sf},' % (fmt(x), fmt(y)) for x, y in pts[i:i + 6]))
            o.append('};')
            rows = hair[(g, side)]
            o.append('const HairRow k%sHair[] = {' % name)
            for i in range(0, len(rows), 4):
                o.append('    ' + ' '.join('{%sf, %s, %d},' % (fmt(r), ('%.6ff' % f) if f is not None else '0.f', st)
                                          for r, f, st in rows[i:i + 4]))
            o.append('};')
            o.append('static_assert(std::size(k%s) == std::size(k%sHair), "one default row per anchor point");'
                     % (name, name))
            o.append('static_assert(std::size(k%s) <= kMaxStrandsPerSide, "the per-strand records hold 300");\n'
                     % name)
    o.append('const GirlTable kGirls[6] = {')
    for g in range(1, 7):
        o.append('    {kFront%d, int(std::size(kFront%d)), kBack%d, int(std::size(kBack%d)), kFront%dHair, kBack%dHair},'
                 % (g, g, g, g, g, g))
    o.append('};\n}  // namespace\n')
    o.append('const GirlTable* girlTable(int girl) {\n    if (girl < 1 || girl > 6) return nullptr;\n'
             '    return &kGirls[girl - 1];\n}\n\n}  // namespace salon')
    with open(path, 'w') as f:
        f.write('\n'.join(o) + '\n')


if __name__ == '__main__':
    here = os.path.dirname(os.path.abspath(__file__))
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, '..', 'Classes', 'salon', 'HairSalonTables.cpp'))
