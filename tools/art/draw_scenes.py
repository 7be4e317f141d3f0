"""Play backgrounds bg/1..42.jpg and level-select maps map/1..5.jpg, 480 x 960.

Backgrounds are shown at 40 % opacity under the cards, so they are soft: a two-colour gradient
in a hue of their own with one quiet pattern. Maps are simple landscapes, one theme per map.
"""
import colorsys
import math
import os
import subprocess
import tempfile

import cairo

from style import IMAGE_DIR, Lcg, STAGE_H, STAGE_W, heart_path, rgb, rounded, star_path

W, H = STAGE_W, STAGE_H


def hsv(h, s, v, a=1.0):
    r, g, b = colorsys.hsv_to_rgb((h % 360) / 360.0, s, v)
    return (r, g, b, a)


def to_jpeg(surf, rel, quality=80):
    out = os.path.join(IMAGE_DIR, rel)
    os.makedirs(os.path.dirname(out), exist_ok=True)
    with tempfile.NamedTemporaryFile(suffix=".png", delete=False) as tmp:
        png = tmp.name
    surf.write_to_png(png)
    subprocess.run(["convert", png, "-strip", "-sampling-factor", "4:2:0", "-quality", str(quality),
                    "-interlace", "none", out], check=True)
    os.unlink(png)


# ---------------------------------------------------------------- play backgrounds

def pattern_bokeh(ctx, rnd, hue):
    for _ in range(28):
        x, y, r = rnd.uniform(0, W), rnd.uniform(0, H), rnd.uniform(20, 90)
        g = cairo.RadialGradient(x, y, 0, x, y, r)
        g.add_color_stop_rgba(0, *hsv(hue + rnd.uniform(-25, 25), 0.25, 1.0, rnd.uniform(0.10, 0.22)))
        g.add_color_stop_rgba(1, *hsv(hue, 0.25, 1.0, 0))
        ctx.set_source(g)
        ctx.arc(x, y, r, 0, 2 * math.pi)
        ctx.fill()


def pattern_stripes(ctx, rnd, hue):
    ctx.set_line_width(26)
    ctx.set_source_rgba(1, 1, 1, 0.07)
    for i in range(-40, 40):
        ctx.move_to(i * 64, 0)
        ctx.line_to(i * 64 + H * 0.6, H)
    ctx.stroke()


def pattern_diamonds(ctx, rnd, hue):
    ctx.set_source_rgba(1, 1, 1, 0.08)
    s = 48
    for j in range(0, H // s + 2):
        for i in range(0, W // s + 2):
            cx, cy = i * s + (s / 2 if j % 2 else 0), j * s * 0.8
            ctx.move_to(cx, cy - 14)
            ctx.line_to(cx + 10, cy)
            ctx.line_to(cx, cy + 14)
            ctx.line_to(cx - 10, cy)
            ctx.close_path()
    ctx.fill()


def pattern_waves(ctx, rnd, hue):
    ctx.set_line_width(3)
    phase = rnd.uniform(0, 6)
    for k in range(0, H, 36):
        ctx.move_to(0, k)
        for x in range(0, W + 8, 8):
            ctx.line_to(x, k + 10 * math.sin(x / 45.0 + phase + k / 90.0))
        ctx.set_source_rgba(1, 1, 1, 0.07)
        ctx.stroke()


def pattern_rings(ctx, rnd, hue):
    cx, cy = rnd.uniform(0, W), rnd.uniform(0, H)
    ctx.set_line_width(14)
    for r in range(30, 1200, 46):
        ctx.arc(cx, cy, r, 0, 2 * math.pi)
        ctx.set_source_rgba(1, 1, 1, 0.06)
        ctx.stroke()


def pattern_dots(ctx, rnd, hue):
    ctx.set_source_rgba(1, 1, 1, 0.09)
    s = 30
    for j in range(0, H // s + 2):
        for i in range(0, W // s + 2):
            ctx.arc(i * s + (s / 2 if j % 2 else 0), j * s, 3.2, 0, 2 * math.pi)
            ctx.fill()


def pattern_hearts(ctx, rnd, hue):
    for _ in range(40):
        heart_path(ctx, rnd.uniform(0, W), rnd.uniform(0, H), rnd.uniform(18, 46))
        ctx.set_source_rgba(1, 1, 1, rnd.uniform(0.05, 0.1))
        ctx.fill()


PATTERNS = [pattern_bokeh, pattern_stripes, pattern_diamonds, pattern_waves, pattern_rings,
            pattern_dots, pattern_hearts]


def background(n):
    rnd = Lcg(1000 + n)
    hue = (n * 137.508) % 360
    surf = cairo.ImageSurface(cairo.FORMAT_RGB24, W, H)
    ctx = cairo.Context(surf)
    g = cairo.LinearGradient(0, 0, W * (0.3 if n % 2 else -0.3), H)
    g.add_color_stop_rgba(0, *hsv(hue, 0.45, 0.85))
    g.add_color_stop_rgba(1, *hsv(hue + 35, 0.6, 0.45))
    ctx.set_source(g)
    ctx.paint()
    PATTERNS[(n - 1) % len(PATTERNS)](ctx, rnd, hue)
    # a soft vignette keeps the edges quiet
    v = cairo.RadialGradient(W / 2, H / 2, H * 0.25, W / 2, H / 2, H * 0.75)
    v.add_color_stop_rgba(0, 0, 0, 0, 0)
    v.add_color_stop_rgba(1, 0, 0, 0, 0.25)
    ctx.set_source(v)
    ctx.paint()
    to_jpeg(surf, "bg/%d.jpg" % n, quality=78)


# ---------------------------------------------------------------- maps

def sky(ctx, top, bottom, horizon=H):
    g = cairo.LinearGradient(0, 0, 0, horizon)
    g.add_color_stop_rgba(0, *rgb(top))
    g.add_color_stop_rgba(1, *rgb(bottom))
    ctx.set_source(g)
    ctx.rectangle(0, 0, W, H)
    ctx.fill()


def hill(ctx, base_y, amp, freq, phase, colour, top_colour=None):
    ctx.move_to(0, H)
    for x in range(0, W + 10, 10):
        ctx.line_to(x, base_y - amp * math.sin(x / freq + phase) - amp * 0.4 * math.sin(x / (freq * 0.45) + phase * 2))
    ctx.line_to(W, H)
    ctx.close_path()
    if top_colour:
        g = cairo.LinearGradient(0, base_y - amp * 1.4, 0, H)
        g.add_color_stop_rgba(0, *rgb(top_colour))
        g.add_color_stop_rgba(0.5, *rgb(colour))
        ctx.set_source(g)
    else:
        ctx.set_source_rgba(*rgb(colour))
    ctx.fill()


def sun(ctx, x, y, r, colour, glow):
    g = cairo.RadialGradient(x, y, r * 0.6, x, y, r * 3)
    g.add_color_stop_rgba(0, *rgb(glow, 0.6))
    g.add_color_stop_rgba(1, *rgb(glow, 0))
    ctx.set_source(g)
    ctx.arc(x, y, r * 3, 0, 2 * math.pi)
    ctx.fill()
    ctx.arc(x, y, r, 0, 2 * math.pi)
    ctx.set_source_rgba(*rgb(colour))
    ctx.fill()


def cloud(ctx, x, y, s, alpha=0.9):
    ctx.set_source_rgba(1, 1, 1, alpha)
    for dx, dy, r in ((0, 0, 26), (28, -12, 30), (58, 0, 24), (30, 8, 26)):
        ctx.arc(x + dx * s, y + dy * s, r * s, 0, 2 * math.pi)
        ctx.fill()


def tree(ctx, x, y, s, leaf, trunk="#7A5230"):
    ctx.rectangle(x - 5 * s, y - 30 * s, 10 * s, 30 * s)
    ctx.set_source_rgba(*rgb(trunk))
    ctx.fill()
    ctx.arc(x, y - 44 * s, 24 * s, 0, 2 * math.pi)
    ctx.set_source_rgba(*rgb(leaf))
    ctx.fill()


def pine(ctx, x, y, s, colour, snow=False):
    for k in range(3):
        w, top = (36 - k * 9) * s, y - (22 + k * 22) * s
        ctx.move_to(x - w, top + 34 * s)
        ctx.line_to(x, top - 14 * s)
        ctx.line_to(x + w, top + 34 * s)
        ctx.close_path()
        ctx.set_source_rgba(*rgb(colour))
        ctx.fill()
        if snow:
            ctx.move_to(x - w * 0.45, top + 8 * s)
            ctx.line_to(x, top - 14 * s)
            ctx.line_to(x + w * 0.45, top + 8 * s)
            ctx.close_path()
            ctx.set_source_rgba(1, 1, 1, 0.9)
            ctx.fill()


def map_meadow(ctx, rnd):
    sky(ctx, "#7EC8F2", "#D8F1FF", 520)
    sun(ctx, 380, 150, 46, "#FFE27A", "#FFF3B0")
    cloud(ctx, 60, 200, 1.2)
    cloud(ctx, 260, 290, 0.9)
    hill(ctx, 560, 40, 90, 0.5, "#7FCB6A", "#A6E08A")
    hill(ctx, 680, 34, 70, 2.0, "#58B04F", "#86D06E")
    hill(ctx, 820, 26, 60, 4.0, "#3F9842", "#62B75A")
    for x, y, s in ((60, 640, 1.2), (420, 700, 1.4), (330, 610, 0.9), (130, 790, 1.6)):
        tree(ctx, x, y, s, "#2F8A3D")
    for _ in range(70):
        x, y = rnd.uniform(0, W), rnd.uniform(720, H)
        ctx.arc(x, y, rnd.uniform(3, 6), 0, 2 * math.pi)
        ctx.set_source_rgba(*rgb(("#FFFFFF", "#FFD84D", "#FF8FB1")[rnd.randint(0, 2)]))
        ctx.fill()


def map_seaside(ctx, rnd):
    sky(ctx, "#5BB8F0", "#CFEFFF", 480)
    sun(ctx, 110, 160, 42, "#FFF0A0", "#FFFFFF")
    cloud(ctx, 280, 180, 1.0)
    cloud(ctx, 40, 320, 0.7)
    g = cairo.LinearGradient(0, 470, 0, 760)
    g.add_color_stop_rgba(0, *rgb("#2D8FD0"))
    g.add_color_stop_rgba(1, *rgb("#5CC6E6"))
    ctx.set_source(g)
    ctx.rectangle(0, 470, W, 320)
    ctx.fill()
    ctx.set_line_width(3)
    for k in range(8):
        y = 500 + k * 34
        ctx.move_to(0, y)
        for x in range(0, W + 8, 8):
            ctx.line_to(x, y + 5 * math.sin(x / 26.0 + k))
        ctx.set_source_rgba(1, 1, 1, 0.35)
        ctx.stroke()
    hill(ctx, 790, 20, 80, 1.0, "#F3D9A0", "#FBE9C0")
    for _ in range(16):
        x, y = rnd.uniform(20, W - 20), rnd.uniform(830, H - 20)
        star_path(ctx, x, y, 9, 4)
        ctx.set_source_rgba(*rgb("#F29A76"))
        ctx.fill()
    # sail boat
    ctx.move_to(320, 560)
    ctx.line_to(400, 560)
    ctx.line_to(385, 578)
    ctx.line_to(335, 578)
    ctx.close_path()
    ctx.set_source_rgba(*rgb("#C2503A"))
    ctx.fill()
    ctx.move_to(360, 480)
    ctx.line_to(360, 555)
    ctx.line_to(398, 555)
    ctx.close_path()
    ctx.set_source_rgba(1, 1, 1, 0.95)
    ctx.fill()


def map_desert(ctx, rnd):
    sky(ctx, "#F6B25A", "#FFE7B5", 560)
    sun(ctx, 330, 210, 58, "#FFF4D0", "#FFD37A")
    # pyramids
    for x, h, c in ((110, 170, "#D99A4E"), (230, 120, "#E3AA60")):
        ctx.move_to(x - h, 600)
        ctx.line_to(x, 600 - h)
        ctx.line_to(x + h, 600)
        ctx.close_path()
        ctx.set_source_rgba(*rgb(c))
        ctx.fill()
    hill(ctx, 610, 30, 110, 1.0, "#E9B66A", "#F2C985")
    hill(ctx, 740, 40, 85, 3.0, "#DDA257", "#EAB86E")
    hill(ctx, 880, 30, 70, 5.0, "#C98B45", "#DCA05A")
    for x, y in ((400, 720), (70, 850)):
        ctx.set_source_rgba(*rgb("#4E8C4A"))
        rounded(ctx, x - 9, y - 80, 18, 80, 9)
        ctx.fill()
        rounded(ctx, x - 30, y - 55, 10, 30, 5)
        ctx.fill()
        rounded(ctx, x - 30, y - 30, 30, 10, 5)
        ctx.fill()
        rounded(ctx, x + 20, y - 68, 10, 30, 5)
        ctx.fill()
        rounded(ctx, x, y - 46, 30, 10, 5)
        ctx.fill()


def map_snow(ctx, rnd):
    sky(ctx, "#9CC6E8", "#EAF5FF", 600)
    for x, h, c in ((90, 330, "#B9D3EA"), (300, 400, "#A9C6E3"), (460, 300, "#C2DAEE")):
        ctx.move_to(x - h * 0.8, 640)
        ctx.line_to(x, 640 - h)
        ctx.line_to(x + h * 0.8, 640)
        ctx.close_path()
        ctx.set_source_rgba(*rgb(c))
        ctx.fill()
        ctx.move_to(x - h * 0.22, 640 - h * 0.72)
        ctx.line_to(x, 640 - h)
        ctx.line_to(x + h * 0.22, 640 - h * 0.72)
        ctx.close_path()
        ctx.set_source_rgba(1, 1, 1, 0.95)
        ctx.fill()
    hill(ctx, 660, 24, 90, 0.0, "#F4F9FF", "#FFFFFF")
    hill(ctx, 800, 20, 70, 2.0, "#E3EEF9", "#F7FBFF")
    for x, y, s in ((50, 720, 1.3), (140, 760, 1.0), (420, 700, 1.5), (360, 880, 1.7)):
        pine(ctx, x, y, s, "#2E6B58", snow=True)
    for _ in range(90):
        ctx.arc(rnd.uniform(0, W), rnd.uniform(0, H), rnd.uniform(1.5, 4), 0, 2 * math.pi)
        ctx.set_source_rgba(1, 1, 1, rnd.uniform(0.6, 0.95))
        ctx.fill()


def map_night(ctx, rnd):
    sky(ctx, "#0E1538", "#3B3F8C", H)
    for _ in range(160):
        x, y = rnd.uniform(0, W), rnd.uniform(0, 700)
        ctx.arc(x, y, rnd.uniform(0.8, 2.2), 0, 2 * math.pi)
        ctx.set_source_rgba(1, 1, 1, rnd.uniform(0.4, 1.0))
        ctx.fill()
    for _ in range(8):
        star_path(ctx, rnd.uniform(20, W - 20), rnd.uniform(40, 600), 7, 2.8)
        ctx.set_source_rgba(*rgb("#FFF3B0"))
        ctx.fill()
    sun(ctx, 360, 170, 46, "#FFF6D8", "#8E90E0")
    ctx.arc(382, 158, 42, 0, 2 * math.pi)  # crescent
    ctx.set_source_rgba(*rgb("#1A2250"))
    ctx.fill()
    hill(ctx, 740, 40, 100, 0.7, "#221F54")
    for x in (70, 150, 400):  # cottages with lit windows on the far hill
        ctx.rectangle(x, 760, 40, 70)
        ctx.move_to(x - 6, 762)
        ctx.line_to(x + 20, 736)
        ctx.line_to(x + 46, 762)
        ctx.close_path()
        ctx.set_source_rgba(*rgb("#15123A"))
        ctx.fill()
        ctx.rectangle(x + 13, 778, 14, 16)
        ctx.set_source_rgba(*rgb("#FFD36A"))
        ctx.fill()
    hill(ctx, 850, 30, 70, 2.5, "#15123A")


MAPS = [map_meadow, map_seaside, map_desert, map_snow, map_night]


def maps():
    for n, fn in enumerate(MAPS, start=1):
        surf = cairo.ImageSurface(cairo.FORMAT_RGB24, W, H)
        ctx = cairo.Context(surf)
        fn(ctx, Lcg(500 + n))
        to_jpeg(surf, "map/%d.jpg" % n, quality=82)


def main():
    for n in range(1, 43):
        background(n)
    maps()


if __name__ == "__main__":
    main()
