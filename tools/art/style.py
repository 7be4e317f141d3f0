"""The one palette, type scale and button look shared by every art generator.

docs/art-style.md describes the same values for people; keep the two in step.
"""
import math
import os

import cairo

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
IMAGE_DIR = os.path.join(ROOT, "assets", "image")

FONT = "WenQuanYi Micro Hei"

STAGE_W, STAGE_H = 480, 960
CARD_W, CARD_H = 80, 110

# Palette (#RRGGBB)
INK = "#3B2A1A"          # dark text on light panels
PAPER = "#FFF7E6"        # panel face
PAPER_EDGE = "#E2B878"   # panel border
NIGHT = "#1F2B47"        # dark panels, message boxes
WHITE = "#FFFFFF"
GOLD = "#FFC83D"
GOLD_DARK = "#C7861B"
RED = "#E0483E"
CARD_RED = "#D23A32"
CARD_BLACK = "#27303F"
MUTED = "#9A8A78"        # placeholders, unlit things

# Button colours: face, lower edge (the 3D lip), highlight
BUTTON_COLOURS = {
    "orange": ("#F6A531", "#C66F12", "#FFD27A"),
    "green": ("#47C46E", "#23884A", "#9BEBB4"),
    "blue": ("#3F8EE0", "#225FA6", "#94C6F6"),
    "red": ("#E8584C", "#A82F27", "#F7A39B"),
    "purple": ("#9A6BE0", "#6440A6", "#CDB1F5"),
}

# Type scale (pixels)
TYPE_TITLE = 40
TYPE_HEADING = 30
TYPE_BUTTON = 26
TYPE_BODY = 22
TYPE_SMALL = 18


def rgb(hex_colour, alpha=1.0):
    h = hex_colour.lstrip("#")
    return (int(h[0:2], 16) / 255.0, int(h[2:4], 16) / 255.0, int(h[4:6], 16) / 255.0, alpha)


def mix(a, b, t):
    ca, cb = rgb(a), rgb(b)
    return "#%02X%02X%02X" % tuple(int(round((ca[i] + (cb[i] - ca[i]) * t) * 255)) for i in range(3))


def surface(w, h):
    s = cairo.ImageSurface(cairo.FORMAT_ARGB32, int(w), int(h))
    return s, cairo.Context(s)


def rounded(ctx, x, y, w, h, r):
    r = min(r, w / 2.0, h / 2.0)
    ctx.new_sub_path()
    ctx.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    ctx.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    ctx.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    ctx.arc(x + r, y + r, r, math.pi, 3 * math.pi / 2)
    ctx.close_path()


def star_path(ctx, cx, cy, r_out, r_in, points=5, turn=-math.pi / 2):
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = turn + i * math.pi / points
        px, py = cx + r * math.cos(a), cy + r * math.sin(a)
        if i == 0:
            ctx.move_to(px, py)
        else:
            ctx.line_to(px, py)
    ctx.close_path()


def heart_path(ctx, cx, cy, size):
    s = size / 2.0
    ctx.move_to(cx, cy + s * 0.95)
    ctx.curve_to(cx - s * 1.3, cy + s * 0.05, cx - s * 0.75, cy - s * 1.05, cx, cy - s * 0.45)
    ctx.curve_to(cx + s * 0.75, cy - s * 1.05, cx + s * 1.3, cy + s * 0.05, cx, cy + s * 0.95)
    ctx.close_path()


def text(ctx, s, cx, cy, size, colour, bold=True, anchor="center"):
    """Draws s centred on (cx, cy) (or left-aligned at cx when anchor is 'left')."""
    ctx.select_font_face(FONT, cairo.FONT_SLANT_NORMAL,
                         cairo.FONT_WEIGHT_BOLD if bold else cairo.FONT_WEIGHT_NORMAL)
    ctx.set_font_size(size)
    ext = ctx.text_extents(s)
    x = cx - (ext.width / 2 + ext.x_bearing) if anchor == "center" else cx
    y = cy - (ext.height / 2 + ext.y_bearing)
    ctx.move_to(x, y)
    ctx.set_source_rgba(*rgb(colour))
    ctx.show_text(s)


def save(surf, relpath):
    path = os.path.join(IMAGE_DIR, relpath)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    surf.write_to_png(path)
    return path


class Lcg:
    """A small fixed-seed generator so every rebuild draws the same pictures."""

    def __init__(self, seed):
        self.state = seed & 0xFFFFFFFF

    def next(self):
        self.state = (self.state * 1664525 + 1013904223) & 0xFFFFFFFF
        return self.state / 4294967296.0

    def uniform(self, a, b):
        return a + (b - a) * self.next()

    def randint(self, a, b):
        return a + int(self.next() * (b - a + 1))
