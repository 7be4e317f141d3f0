"""Card layouts of the 100 levels, written into frame N of "LevelDataUI" (level.lib).

A layout lists card positions bottom card first: a card listed later lies on top, and a card is
face-down while a later card's box overlaps its own. Each position is the card's top-left corner
and its rotation (degrees, clockwise) about that corner. The table deals a card 50 units below its
layout position, so the screen box of a card is its layout box moved down by DEAL_OFFSET_Y.

Layouts come from pattern rules: shapes on a half-card lattice stacked in layers towards their
middle (pyramids, diamonds, hearts, crosses, butterflies...), and curves with turned cards (fans,
rings, waves, spirals, staircases). They grow from 8 cards on level 1 to about 66 on level 100,
and with more cards come more layers and so more overlap.

Run directly, it checks every layout and exits non-zero naming the first level and card that
breaks a rule:
  - every card's turned box lies inside the table area (clear of the counters at the top and of
    the drawn row and buttons at the bottom);
  - at least MIN_FREE cards are face-up at the start;
  - level 1 has exactly 8 cards (its deck holds 8), no layout is smaller than 8, and each map's
    layouts are larger on average than the previous map's.
"""
import math
import sys

CARD_W, CARD_H = 80, 110
DEAL_OFFSET_Y = 50
TABLE = (4, 90, 476, 720)  # screen area for cards: left, top, right, bottom
MIN_FREE = 4
LEVELS = 100


# ---------------------------------------------------------------- geometry

def card_box(x, y, rotation):
    """Axis-aligned screen box of a card dealt from layout position (x, y, rotation)."""
    a = math.radians(rotation)
    cs, sn = math.cos(a), math.sin(a)
    xs, ys = [], []
    for px, py in ((0, 0), (CARD_W, 0), (0, CARD_H), (CARD_W, CARD_H)):
        xs.append(x + px * cs - py * sn)
        ys.append(y + DEAL_OFFSET_Y + px * sn + py * cs)
    return min(xs), min(ys), max(xs), max(ys)


def overlaps(a, b, margin=0.0):
    return (a[0] < b[2] + margin and b[0] < a[2] + margin and
            a[1] < b[3] + margin and b[1] < a[3] + margin)


def free_cards(layout):
    """Indices of the cards that no later card touches (with a 1-unit safety margin)."""
    boxes = [card_box(*p) for p in layout]
    return [i for i, bi in enumerate(boxes)
            if not any(overlaps(bi, boxes[j], 1.0) for j in range(i + 1, len(boxes)))]


def from_centre(cx, cy, rotation):
    """Layout position (top-left corner, rotation) of a card whose centre is (cx, cy) on screen."""
    a = math.radians(rotation)
    cs, sn = math.cos(a), math.sin(a)
    hx, hy = CARD_W / 2.0, CARD_H / 2.0
    x = cx - (hx * cs - hy * sn)
    y = cy - (hx * sn + hy * cs) - DEAL_OFFSET_Y
    return x, y, rotation


def fit(cards):
    """Cards given as screen centres (cx, cy, rot): squeeze the spread if needed so that every box
    fits the table with a small border, centre the group on the table and round to whole numbers."""
    left, top, right, bottom = TABLE
    border = 4

    def boxes(scale, ox, oy, mx, my):
        out = []
        for cx, cy, r in cards:
            x, y, rr = from_centre(mx + (cx - mx) * scale + ox, my + (cy - my) * scale + oy, r)
            out.append((x, y, rr))
        return out

    mx = sum(c[0] for c in cards) / len(cards)
    my = sum(c[1] for c in cards) / len(cards)
    scale = 1.0
    while True:
        pos = boxes(scale, 0, 0, mx, my)
        bx = [card_box(*p) for p in pos]
        x0, y0 = min(b[0] for b in bx), min(b[1] for b in bx)
        x1, y1 = max(b[2] for b in bx), max(b[3] for b in bx)
        if (x1 - x0 <= right - left - 2 * border and y1 - y0 <= bottom - top - 2 * border) or scale < 0.3:
            break
        scale -= 0.02
    ox = (left + right) / 2.0 - (x0 + x1) / 2.0
    oy = (top + bottom) / 2.0 - (y0 + y1) / 2.0
    return [(int(round(x)), int(round(y)), int(round(r))) for x, y, r in boxes(scale, ox, oy, mx, my)]


# ---------------------------------------------------------------- lattice shapes
# A half-card lattice over the table: columns i = 0..8 (44 apart), rows j = 0..9 (56 apart).
# Layer 0 uses even (i, j), layer 1 odd (i, j), layer 2 even again, nudged up-left, so cards of one
# layer never touch each other and each upper card rests on up to four below it.

COLS, ROWS = 9, 10
PITCH_X, PITCH_Y = 44, 56


def lattice_centre(i, j, layer):
    nudge = min(8, 4 * (layer // 2))
    return (TABLE[0] + 12 + CARD_W / 2.0 + PITCH_X * i - nudge,
            TABLE[1] + 12 + CARD_H / 2.0 + PITCH_Y * j - nudge)


def uv(i, j):
    return (i - 4) / 4.0, (j - 4.5) / 4.5


SHAPES = {
    "diamond": lambda u, v: abs(u) + abs(v) <= 1.05,
    "pyramid": lambda u, v: abs(u) <= (v + 1.1) / 2.0,
    "cup": lambda u, v: abs(u) <= (1.1 - v) / 2.0 + 0.05,
    "hourglass": lambda u, v: abs(u) <= abs(v) + 0.3,
    "cross": lambda u, v: abs(u) <= 0.3 or abs(v) <= 0.25,
    "heart": lambda u, v: ((u * 1.05) ** 2 + (-v * 1.1 - math.sqrt(abs(u)) * 0.55) ** 2) <= 1.05,
    "xshape": lambda u, v: abs(abs(u) - abs(v)) <= 0.4,
    "frame": lambda u, v: max(abs(u), abs(v)) >= 0.5,
    "butterfly": lambda u, v: abs(v) <= abs(u) * 1.1 + 0.15,
    "arrow": lambda u, v: (abs(u) <= (v + 1.05) * 1.3 and v <= 0.2) or (abs(u) <= 0.55),
    "tree": lambda u, v: abs(u) <= ((v + 1.1) % 0.75) * 1.2 + 0.1 or (abs(u) <= 0.2 and v > 0.5),
    "circle": lambda u, v: u * u + v * v <= 1.1,
    "columns": lambda u, v: abs(u) in (0.0, 0.5, 1.0) or abs(u) == 0.25 or abs(u) == 0.75,
    "ring": lambda u, v: 0.35 <= u * u + v * v <= 1.15,
}


def lattice_layout(shape, n, centre_first=True):
    """n cards of a lattice shape: the whole shape on layer 0 (trimmed from its rim when it holds
    more than n), then the cells nearest the middle on the layers above, each nudged up-left. Mirror pairs are taken
    together so the layout stays symmetric where the count allows."""
    inside = SHAPES[shape]

    def cells(layer):
        parity = layer % 2
        out = []
        for j in range(parity, ROWS, 2):
            for i in range(parity, COLS, 2):
                u, v = uv(i, j)
                if inside(u, v):
                    out.append((i, j))
        return out

    def rank(c):
        u, v = uv(*c)
        d = u * u + v * v
        return (d if centre_first else -d, abs(c[0] - 4), c[1])

    def groups_of(layer):
        pool = sorted(cells(layer), key=rank)
        groups, seen = [], set()
        for c in pool:
            if c in seen:
                continue
            m = (8 - c[0], c[1])
            g = [c] if m == c or m not in pool else [c, m]
            seen.update(g)
            groups.append(g)
        return groups

    def take(layer, count):
        picked = []
        for g in groups_of(layer):
            if len(g) <= count - len(picked):
                picked.extend(g)
        return sorted(picked, key=lambda c: (c[1], c[0]))

    # The two base layers are filled first; whatever is left is shared evenly by as many upper
    # layers as it needs, so the top layer is never a lone card.
    chosen = []
    left = n
    for layer in (0, 1):
        cs = take(layer, left)
        chosen.append((layer, cs))
        left -= len(cs)
    caps = [len(cells(0)), len(cells(1))]
    layers_up = 0
    while left > 0 and sum(caps[k % 2] for k in range(layers_up)) < left:
        layers_up += 1
    for k in range(layers_up):
        share = int(math.ceil(left / float(layers_up - k)))
        cs = take(2 + k, share)
        chosen.append((2 + k, cs))
        left -= len(cs)
    cards = []
    for layer, cs in chosen:
        for i, j in cs:
            cx, cy = lattice_centre(i, j, layer)
            cards.append((cx, cy, 0))
    return cards


# ---------------------------------------------------------------- curve shapes (turned cards)

MID_X = (TABLE[0] + TABLE[2]) / 2.0
MID_Y = (TABLE[1] + TABLE[3]) / 2.0


def fans(n, v):
    """Hands of cards fanned about a pivot below them, the middle card of each hand on top. A
    large hand is held in two fans, a wide one behind a narrow one."""
    hands = 4 if n <= 24 else 6
    spots = [(-1, -1), (1, -1), (-1, 1), (1, 1)] if hands == 4 else \
        [(-1, -1.4), (1, -1.4), (-1, 0), (1, 0), (-1, 1.4), (1, 1.4)]
    per = n // hands
    extra = n - per * hands
    cards = []
    for h, (sx, sy) in enumerate(spots):
        k = per + (1 if h < extra else 0)
        hx = MID_X + sx * 112
        hy = MID_Y + sy * (150 if hands == 4 else 146) - 20
        layers = [k] if k <= 5 else [k - k // 2, k // 2]
        for depth, m in enumerate(layers):
            front = depth == len(layers) - 1 and len(layers) > 1
            spread = (7 if front else 12) + v % 3
            order = sorted(range(m), key=lambda t: -abs(t - (m - 1) / 2.0))
            for t in order:
                ang = (t - (m - 1) / 2.0) * spread
                r = 150
                cx = hx + r * math.sin(math.radians(ang))
                cy = hy + r - r * math.cos(math.radians(ang)) + (12 if front else 0)
                cards.append((cx, cy, ang))
    return cards


def rings(n, v):
    """Concentric rings of cards turned along the ring. Inner rings lie below outer ones, and on
    each ring every other card lies above its neighbours; a large level adds a second set of rings
    underneath, turned half a step."""
    plan_caps = [(0, 1), (92, 8), (176, 14)]
    tiers = []
    want = n
    while want > 0:
        tier = []
        for rad, cap in reversed(plan_caps):
            k = min(cap, want)
            want -= k
            tier.append((rad, k))
            if want <= 0:
                break
        tiers.append(list(reversed(tier)))
    cards = []
    for depth, tier in enumerate(reversed(tiers)):
        turn = (v % 4) * 0.2 + (0.5 if (len(tiers) - 1 - depth) % 2 else 0.0)
        for rad, k in tier:
            ring = []
            for t in range(k):
                a = 2 * math.pi * (t + turn) / max(k, 1)
                cx = MID_X + rad * math.cos(a) * 0.95
                cy = MID_Y + rad * math.sin(a) * 1.25
                rot = ((math.degrees(a) + 180) % 180) - 90 if rad > 0 else 0
                ring.append((t, (cx, cy, rot * 0.35)))
            cards.extend(c for t, c in ring if t % 2 == 0)
            cards.extend(c for t, c in ring if t % 2 == 1)
    return cards


def waves(n, v):
    """Rows of cards riding a sine wave, turned a little with its slope; lower rows lie on top."""
    per_row = 5
    rows = max(2, int(math.ceil(n / float(per_row))))
    dy = min(118.0, 460.0 / max(rows - 1, 1))
    counts = [per_row] * rows
    surplus = per_row * rows - n
    r = 0
    while surplus > 0:  # thin the back rows first, so the front row stays full
        if counts[r] > 2:
            counts[r] -= 1
            surplus -= 1
        r = (r + 1) % (rows - 1)
    cards = []
    phase = v * 0.7
    for rr, k in enumerate(counts):
        for t in range(k):
            cx = MID_X + (t - (k - 1) / 2.0) * 92
            s = math.sin(cx / 70.0 + phase + rr * 0.5)
            cy = TABLE[1] + 80 + rr * dy + s * 26
            slope = math.cos(cx / 70.0 + phase + rr * 0.5) * 26 / 70.0
            cards.append((cx, cy, max(-4.0, min(4.0, math.degrees(math.atan(slope))))))
    return cards


def spiral(n, v):
    """Piles of cards laid along a spiral wound in from the rim; a pile has its top card nudged
    up-left, and the piles grow as the level grows. The top card of every pile is open."""
    spots = []
    a = 0.0 if v % 2 == 0 else math.pi
    rad = 192.0
    turn_gap = 118.0
    while rad > 45.0:
        spots.append((MID_X + rad * math.cos(a) * 0.98, MID_Y + rad * math.sin(a) * 1.22,
                      ((math.degrees(a) + 90) % 180 - 90) * 0.08))
        da = 104.0 / rad
        a += da if v % 2 == 0 else -da
        rad -= turn_gap * da / (2 * math.pi)
    spots.append((MID_X, MID_Y, 0.0))
    if n < len(spots):
        spots = spots[:n]
    per = [n // len(spots)] * len(spots)
    for k in range(n - sum(per)):
        per[len(spots) - 1 - k] += 1  # the inner piles take the extra cards
    cards = []
    for level in range(max(per)):
        for (cx, cy, rot), height in zip(spots, per):
            if level < height:
                cards.append((cx - 3 * level, cy - 4 * level, rot))
    return cards


def stairs(n, v):
    """Staircases running from the outer edges down towards the middle, mirrored left and right;
    each step lies on the one above it, and lower flights lie on higher ones."""
    flights = max(4, 2 * int(math.ceil(n / 16.0)))
    per = n // flights
    extra = n - per * flights
    rows = flights // 2
    band = 540.0 / rows
    cards = []
    for f in range(flights):
        side = -1 if f % 2 == 0 else 1
        row = f // 2
        k = per + (1 if f < extra else 0)
        for t in range(k):
            frac = t / float(max(k - 1, 1))
            cx = MID_X + side * (186 - frac * 132)
            cy = TABLE[1] + 60 + row * band + frac * max(band - 110, 20)
            cards.append((cx, cy, side * -5))
    return cards


CURVES = {"fans": fans, "rings": rings, "waves": waves, "spiral": spiral, "stairs": stairs}


# ---------------------------------------------------------------- the 100 levels

# The order of patterns through a map of 20 levels; every map walks it again with more cards.
ROTATION = ["pyramid", "rings", "diamond", "fans", "heart", "stairs", "cross", "waves",
            "butterfly", "spiral", "hourglass", "circle", "cup", "xshape", "fans", "frame",
            "arrow", "rings", "tree", "diamond"]


def target_count(level):
    """8 cards on level 1 rising to 66 on level 100, with a small rise and fall within a map so
    that the end of a map is a little harder than the start of the next."""
    base = 8 + (level - 1) * 58.0 / (LEVELS - 1)
    within = ((level - 1) % 20) / 19.0
    n = int(round(base + (within - 0.5) * 4))
    return max(8, n)


def first_level():
    """Two rows of four; the front row hides the back row, so the player meets face-down cards
    at once and opens them by pairing the front cards."""
    cards = []
    for t in range(4):
        cards.append((MID_X + (t - 1.5) * 96, MID_Y - 60, 0))
    for t in range(4):
        cards.append((MID_X + (t - 1.5) * 96 + 20, MID_Y + 10, 0))
    return fit(cards)


def layout(level):
    if level == 1:
        return first_level()
    n = target_count(level)
    name = ROTATION[(level - 1) % len(ROTATION)]
    v = (level - 1) // len(ROTATION)
    if name in CURVES:
        cards = CURVES[name](n, v)
    else:
        cards = lattice_layout(name, n, centre_first=(v % 2 == 0))
    return fit(cards)


def all_layouts():
    layouts = [layout(level) for level in range(1, LEVELS + 1)]
    problems = check(layouts)
    if problems:
        sys.exit("level layouts break the rules:\n  " + "\n  ".join(problems))
    return layouts


def check(layouts):
    problems = []
    left, top, right, bottom = TABLE
    for level, cards in enumerate(layouts, start=1):
        if len(cards) < 8:
            problems.append("level %d: only %d cards" % (level, len(cards)))
        for k, (x, y, r) in enumerate(cards, start=1):
            if not all(isinstance(c, int) for c in (x, y, r)):
                problems.append("level %d card %d: position is not whole" % (level, k))
            b = card_box(x, y, r)
            if b[0] < left or b[1] < top or b[2] > right or b[3] > bottom:
                problems.append("level %d card %d at (%d, %d, %d°): box (%.0f, %.0f)-(%.0f, %.0f) "
                                "leaves the table" % (level, k, x, y, r, b[0], b[1], b[2], b[3]))
        free = free_cards(cards)
        if len(free) < MIN_FREE:
            problems.append("level %d: only %d cards free at the start (cards %s)" %
                            (level, len(free), [i + 1 for i in free]))
    if layouts and len(layouts[0]) != 8:
        problems.append("level 1: %d cards, its deck holds 8" % len(layouts[0]))
    means = [sum(len(c) for c in layouts[m:m + 20]) / 20.0 for m in range(0, len(layouts), 20)]
    for m in range(1, len(means)):
        if means[m] <= means[m - 1]:
            problems.append("map %d is not larger on average than map %d" % (m + 1, m))
    return problems


def main():
    layouts = [layout(level) for level in range(1, LEVELS + 1)]
    for level, cards in enumerate(layouts, start=1):
        free = len(free_cards(cards))
        print("level %3d  %-10s cards %2d  free %2d  covered %3.0f%%" %
              (level, "first" if level == 1 else ROTATION[(level - 1) % len(ROTATION)], len(cards),
               free, 100.0 * (len(cards) - free) / len(cards)))
    problems = check(layouts)
    if problems:
        print("\n".join(problems), file=sys.stderr)
        sys.exit(1)
    print("all %d layouts keep the rules" % len(layouts))


if __name__ == "__main__":
    main()
