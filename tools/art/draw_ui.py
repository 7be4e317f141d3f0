"""UI pictures under image/ui/: buttons (normal and pressed), round icon buttons, stars, lock,
coin, progress bar, level tiles, the logo, the gold break's picture and the loading picture."""
import math
import os

import cairo

from style import (BUTTON_COLOURS, CARD_H, CARD_W, GOLD, GOLD_DARK, IMAGE_DIR, NIGHT, WHITE, Lcg, heart_path,
                   mix, rgb, rounded, save, star_path, surface, text)

# Sizes of captioned buttons: (width, height)
BUTTON_SIZES = {"L": (240, 80), "M": (180, 68), "S": (128, 56)}
LIP = 6  # height of the darker lower edge that the pressed state loses


def button_picture(colour, w, h, pressed):
    face, edge, light = BUTTON_COLOURS[colour]
    surf, ctx = surface(w, h)
    r = h / 2.0 - 2
    top = LIP - 1 if pressed else 1
    # lower edge
    rounded(ctx, 1, LIP, w - 2, h - LIP - 1, r)
    ctx.set_source_rgba(*rgb(edge))
    ctx.fill()
    # face
    fh = h - LIP - 2 if not pressed else h - LIP - 1
    rounded(ctx, 1, top, w - 2, fh, r)
    g = cairo.LinearGradient(0, top, 0, top + fh)
    g.add_color_stop_rgba(0, *rgb(light if not pressed else face))
    g.add_color_stop_rgba(0.55, *rgb(face))
    g.add_color_stop_rgba(1, *rgb(mix(face, edge, 0.35 if not pressed else 0.6)))
    ctx.set_source(g)
    ctx.fill_preserve()
    ctx.set_line_width(2)
    ctx.set_source_rgba(*rgb("#FFFFFF", 0.55 if not pressed else 0.3))
    ctx.stroke()
    # gloss
    rounded(ctx, r * 0.6, top + 4, w - r * 1.2, fh * 0.32, fh * 0.16)
    ctx.set_source_rgba(1, 1, 1, 0.28 if not pressed else 0.12)
    ctx.fill()
    return surf


# The buttons the libraries use, by colour and size; only these are drawn, so no picture ships
# unused (a content test checks it).
BUTTONS_USED = [("blue", "M"), ("blue", "S"), ("green", "L"), ("green", "M"), ("green", "S"),
                ("orange", "L"), ("orange", "M"), ("purple", "M"), ("purple", "S"), ("red", "M"), ("red", "S")]


def draw_buttons():
    for colour, size in BUTTONS_USED:
        w, h = BUTTON_SIZES[size]
        save(button_picture(colour, w, h, False), "ui/btn_%s_%s.png" % (colour, size))
        save(button_picture(colour, w, h, True), "ui/btn_%s_%s_down.png" % (colour, size))


# ---- icons for round buttons, drawn in a 64x64 box centred on (32, 32) ----

def icon_arrow(ctx, left):
    s = -1 if left else 1
    ctx.move_to(32 - 9 * s, 18)
    ctx.line_to(32 + 11 * s, 32)
    ctx.line_to(32 - 9 * s, 46)
    ctx.close_path()
    ctx.fill()


def icon_gear(ctx):
    ctx.save()
    ctx.translate(32, 32)
    for i in range(8):
        ctx.save()
        ctx.rotate(i * math.pi / 4)
        ctx.rectangle(-4.5, -19, 9, 10)
        ctx.restore()
    ctx.fill()
    ctx.arc(0, 0, 13, 0, 2 * math.pi)
    ctx.fill()
    ctx.set_operator(cairo.OPERATOR_CLEAR)
    ctx.arc(0, 0, 5.5, 0, 2 * math.pi)
    ctx.fill()
    ctx.restore()


def icon_undo(ctx):
    ctx.set_line_width(6)
    ctx.arc(33, 35, 12, math.pi * 1.1, math.pi * 2.6)
    ctx.stroke()
    ctx.move_to(14, 30)
    ctx.line_to(24, 20)
    ctx.line_to(26, 35)
    ctx.close_path()
    ctx.fill()


def icon_star(ctx):
    star_path(ctx, 32, 33, 17, 7.5)
    ctx.fill()


def icon_back(ctx):
    ctx.set_line_width(7)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.move_to(37, 18)
    ctx.line_to(24, 32)
    ctx.line_to(37, 46)
    ctx.stroke()


def icon_trophy(ctx):
    ctx.move_to(20, 17)
    ctx.line_to(44, 17)
    ctx.curve_to(44, 34, 38, 38, 32, 38)
    ctx.curve_to(26, 38, 20, 34, 20, 17)
    ctx.fill()
    ctx.rectangle(29, 37, 6, 7)
    ctx.rectangle(23, 44, 18, 5)
    ctx.fill()
    ctx.set_line_width(3)
    ctx.arc(20, 24, 5, math.pi / 2, math.pi * 1.5)
    ctx.stroke()
    ctx.arc(44, 24, 5, -math.pi / 2, math.pi / 2)
    ctx.stroke()


def icon_plus(ctx):
    ctx.rectangle(28, 17, 8, 30)
    ctx.rectangle(17, 28, 30, 8)
    ctx.fill()


def icon_speaker(ctx, on):
    ctx.move_to(16, 27)
    ctx.line_to(23, 27)
    ctx.line_to(32, 19)
    ctx.line_to(32, 45)
    ctx.line_to(23, 37)
    ctx.line_to(16, 37)
    ctx.close_path()
    ctx.fill()
    ctx.set_line_width(3.5)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    if on:
        ctx.arc(33, 32, 7, -0.9, 0.9)
        ctx.stroke()
        ctx.arc(33, 32, 13, -0.9, 0.9)
        ctx.stroke()
    else:
        ctx.move_to(38, 26)
        ctx.line_to(49, 38)
        ctx.move_to(49, 26)
        ctx.line_to(38, 38)
        ctx.stroke()


def icon_home(ctx):
    ctx.move_to(32, 15)
    ctx.line_to(49, 31)
    ctx.line_to(44, 31)
    ctx.line_to(44, 47)
    ctx.line_to(20, 47)
    ctx.line_to(20, 31)
    ctx.line_to(15, 31)
    ctx.close_path()
    ctx.fill()


def icon_close(ctx):
    ctx.set_line_width(7)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.move_to(22, 22)
    ctx.line_to(42, 42)
    ctx.move_to(42, 22)
    ctx.line_to(22, 42)
    ctx.stroke()


ICONS = {
    "left": lambda c: icon_arrow(c, True),
    "right": lambda c: icon_arrow(c, False),
    "gear": icon_gear,
    "undo": icon_undo,
    "joker": icon_star,
    "back": icon_back,
    "trophy": icon_trophy,
    "plus": icon_plus,
    "sound_on": lambda c: icon_speaker(c, True),
    "sound_off": lambda c: icon_speaker(c, False),
    "home": icon_home,
    "close": icon_close,
}

ROUND_COLOURS = {
    "left": "blue", "right": "blue", "gear": "purple", "undo": "blue", "joker": "orange",
    "back": "red", "trophy": "orange", "plus": "green", "sound_on": "green",
    "sound_off": "red", "home": "blue", "close": "red",
}


def round_button(name, size, pressed):
    face, edge, light = BUTTON_COLOURS[ROUND_COLOURS[name]]
    surf, ctx = surface(size, size)
    k = size / 64.0
    ctx.scale(k, k)
    off = 4 if pressed else 0
    ctx.arc(32, 35, 28, 0, 2 * math.pi)
    ctx.set_source_rgba(*rgb(edge))
    ctx.fill()
    g = cairo.LinearGradient(0, 2 + off, 0, 58 + off)
    g.add_color_stop_rgba(0, *rgb(light if not pressed else face))
    g.add_color_stop_rgba(1, *rgb(face))
    ctx.arc(32, 30 + off, 28, 0, 2 * math.pi)
    ctx.set_source(g)
    ctx.fill_preserve()
    ctx.set_line_width(2.5)
    ctx.set_source_rgba(1, 1, 1, 0.6)
    ctx.stroke()
    ctx.push_group()
    ctx.translate(0, off - 2)
    ctx.set_source_rgba(*rgb(WHITE))
    ICONS[name](ctx)
    ctx.pop_group_to_source()
    ctx.paint()
    return surf


ROUND_SIZES = {"": 64, "_s": 48, "_xs": 32}
# The round buttons the libraries use: (icon, size suffix, whether a pressed state is needed;
# the sound indicators are pictures inside other buttons and have none).
ROUND_USED = [("back", "", True), ("close", "", True), ("close", "_s", True), ("gear", "_s", True),
              ("joker", "", True), ("left", "_s", True), ("right", "_s", True), ("plus", "_s", True),
              ("trophy", "", True), ("undo", "", True), ("sound_on", "_s", False),
              ("sound_off", "_s", False), ("sound_on", "_xs", False), ("sound_off", "_xs", False)]


def draw_round_buttons():
    for name, suffix, pressed in ROUND_USED:
        size = ROUND_SIZES[suffix]
        save(round_button(name, size, False), "ui/btnr_%s%s.png" % (name, suffix))
        if pressed:
            save(round_button(name, size, True), "ui/btnr_%s%s_down.png" % (name, suffix))


# Stars by size and state, as the libraries use them (the achievement rows show only lit ones).
STARS_USED = [(20, True), (20, False), (30, True), (72, True), (72, False)]


def draw_stars():
    for size, lit in STARS_USED:
        surf, ctx = surface(size, size)
        c = size / 2.0
        star_path(ctx, c, c + size * 0.04, size * 0.48, size * 0.22)
        if lit:
            g = cairo.LinearGradient(0, 0, 0, size)
            g.add_color_stop_rgba(0, *rgb("#FFE680"))
            g.add_color_stop_rgba(1, *rgb("#FFB21E"))
            ctx.set_source(g)
        else:
            ctx.set_source_rgba(*rgb("#8C8C98", 0.85))
        ctx.fill_preserve()
        ctx.set_line_width(max(1.2, size / 18.0))
        ctx.set_source_rgba(*rgb(GOLD_DARK if lit else "#5E5E68"))
        ctx.stroke()
        save(surf, "ui/star%d_%s.png" % (size, "on" if lit else "off"))


def draw_coin():
    for size in (32, 48):
        surf, ctx = surface(size, size)
        c = size / 2.0
        ctx.arc(c, c, c - 1, 0, 2 * math.pi)
        ctx.set_source_rgba(*rgb(GOLD_DARK))
        ctx.fill()
        ctx.arc(c, c - size * 0.04, c - size * 0.1, 0, 2 * math.pi)
        ctx.set_source_rgba(*rgb(GOLD))
        ctx.fill()
        ctx.arc(c, c - size * 0.04, c - size * 0.26, 0, 2 * math.pi)
        ctx.set_line_width(size / 16.0)
        ctx.set_source_rgba(*rgb("#FFE79A"))
        ctx.stroke()
        text(ctx, "¥", c, c - size * 0.03, size * 0.42, GOLD_DARK)
        save(surf, "ui/coin%d.png" % size)


def draw_lock():
    """The padlock of a locked map, and a small one for the tiles of closed levels."""
    for name, k in (("lock", 1.0), ("lock_s", 0.25)):
        surf, ctx = surface(round(96 * k), round(112 * k))
        ctx.scale(k, k)
        lock_picture(ctx)
        save(surf, "ui/%s.png" % name)


def lock_picture(ctx):
    ctx.set_line_width(12)
    ctx.set_source_rgba(*rgb("#8E9AAE"))
    ctx.arc(48, 44, 24, math.pi, 2 * math.pi)
    ctx.line_to(72, 56)
    ctx.move_to(24, 56)
    ctx.line_to(24, 44)
    ctx.stroke()
    rounded(ctx, 8, 50, 80, 58, 12)
    g = cairo.LinearGradient(0, 50, 0, 108)
    g.add_color_stop_rgba(0, *rgb("#FFD25E"))
    g.add_color_stop_rgba(1, *rgb("#E39B1F"))
    ctx.set_source(g)
    ctx.fill_preserve()
    ctx.set_line_width(3)
    ctx.set_source_rgba(*rgb(GOLD_DARK))
    ctx.stroke()
    ctx.arc(48, 74, 8, 0, 2 * math.pi)
    ctx.rectangle(44, 76, 8, 16)
    ctx.set_source_rgba(*rgb("#6B4A10"))
    ctx.fill()


def draw_bar():
    w, h = 230, 22
    surf, ctx = surface(w, h)
    rounded(ctx, 1, 1, w - 2, h - 2, h / 2.0 - 1)
    ctx.set_source_rgba(*rgb("#1B2238", 0.75))
    ctx.fill_preserve()
    ctx.set_line_width(2)
    ctx.set_source_rgba(*rgb("#FFFFFF", 0.8))
    ctx.stroke()
    save(surf, "ui/bar_frame.png")
    fw, fh = 224, 16
    surf, ctx = surface(fw, fh)
    rounded(ctx, 0, 0, fw, fh, fh / 2.0)
    g = cairo.LinearGradient(0, 0, 0, fh)
    g.add_color_stop_rgba(0, *rgb("#B9F27A"))
    g.add_color_stop_rgba(1, *rgb("#3FB94F"))
    ctx.set_source(g)
    ctx.fill()
    rounded(ctx, 4, 2, fw - 8, 5, 2.5)
    ctx.set_source_rgba(1, 1, 1, 0.4)
    ctx.fill()
    save(surf, "ui/bar_fill.png")


MAP_TILE = {1: "#4FAE5B", 2: "#2F8FC9", 3: "#D9953A", 4: "#7FA8CF", 5: "#5B4FA8"}


def draw_level_tiles():
    for m, colour in MAP_TILE.items():
        surf, ctx = surface(90, 80)
        rounded(ctx, 2, 4, 86, 74, 16)
        ctx.set_source_rgba(*rgb(mix(colour, "#000000", 0.35)))
        ctx.fill()
        rounded(ctx, 2, 1, 86, 72, 16)
        g = cairo.LinearGradient(0, 0, 0, 74)
        g.add_color_stop_rgba(0, *rgb(mix(colour, "#FFFFFF", 0.35)))
        g.add_color_stop_rgba(1, *rgb(colour))
        ctx.set_source(g)
        ctx.fill_preserve()
        ctx.set_line_width(2)
        ctx.set_source_rgba(1, 1, 1, 0.7)
        ctx.stroke()
        save(surf, "ui/level_tile_%d.png" % m)
    for pressed in (False, True):
        surf, ctx = surface(90, 80)
        rounded(ctx, 3, 2, 84, 70, 15)
        ctx.set_line_width(3)
        ctx.set_source_rgba(*rgb(GOLD if not pressed else "#FFFFFF"))
        ctx.stroke()
        if pressed:
            rounded(ctx, 3, 2, 84, 70, 15)
            ctx.set_source_rgba(1, 1, 1, 0.25)
            ctx.fill()
        save(surf, "ui/level_open%s.png" % ("_down" if pressed else ""))


def draw_deck_button():
    """The draw pile: a stack of card backs, drawn from the card back itself."""
    back = cairo.ImageSurface.create_from_png(os.path.join(IMAGE_DIR, "icon", "1.png"))
    for pressed in (False, True):
        surf, ctx = surface(CARD_W + 8, CARD_H + 8)
        layers = ((6, 6), (3, 3), (0, 0)) if not pressed else ((6, 6), (4, 4))
        for dx, dy in layers:
            ctx.set_source_surface(back, dx, dy)
            ctx.paint_with_alpha(0.75 if (dx, dy) != layers[-1] else 1.0)
        save(surf, "ui/deck%s.png" % ("_down" if pressed else ""))


def draw_logo(title, subtitle, name):
    """The logo: two fanned aces over a title plate. `title` is the game's name in its language,
    `subtitle` a smaller line under it (none for English, whose title is the name itself)."""
    w, h = 400, 170
    surf, ctx = surface(w, h)
    # two fanned cards behind the title
    for ang, dx in ((-0.25, -40), (0.25, 40)):
        ctx.save()
        ctx.translate(w / 2 + dx, 70)
        ctx.rotate(ang)
        rounded(ctx, -30, -42, 60, 84, 8)
        ctx.set_source_rgba(*rgb("#FFFDF6"))
        ctx.fill_preserve()
        ctx.set_line_width(2.5)
        ctx.set_source_rgba(*rgb("#3A3128"))
        ctx.stroke()
        text(ctx, "A", 0, 0, 40, "#D23A32")
        ctx.restore()
    # title plate
    rounded(ctx, 30, 92, w - 60, 72, 30)
    g = cairo.LinearGradient(0, 92, 0, 164)
    g.add_color_stop_rgba(0, *rgb("#FFB347"))
    g.add_color_stop_rgba(1, *rgb("#E8702A"))
    ctx.set_source(g)
    ctx.fill_preserve()
    ctx.set_line_width(4)
    ctx.set_source_rgba(*rgb("#FFFFFF"))
    ctx.stroke()
    ty, size = (120, 44) if subtitle else (128, 46)
    text(ctx, title, w / 2 + 2, ty + 2, size, "#9C3D0C")
    text(ctx, title, w / 2, ty, size, "#FFFFFF")
    if subtitle:
        text(ctx, subtitle, w / 2, 152, 18, "#FFF3D6")
    save(surf, name)


def draw_logos():
    draw_logo("对对消", "PAIRFALL", "ui/logo.png")
    # English reads the name alone: the version beside the picture that the game shows in English
    draw_logo("PAIRFALL", None, "ui/logo.en.png")


def ellipse(ctx, cx, cy, r, squeeze):
    """A circle of radius r squeezed vertically by `squeeze`, as a path."""
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(1, squeeze)
    ctx.arc(0, 0, r, 0, 2 * math.pi)
    ctx.restore()


def coin_face(ctx, cx, cy, r, tilt=1.0):
    """A coin seen at a slant: `tilt` squeezes it vertically (1 is face on)."""
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(1, tilt)
    ctx.arc(0, r * 0.12, r, 0, 2 * math.pi)
    ctx.set_source_rgba(*rgb(GOLD_DARK))
    ctx.fill()
    ctx.arc(0, 0, r, 0, 2 * math.pi)
    ctx.set_source_rgba(*rgb(GOLD))
    ctx.fill()
    ctx.arc(0, 0, r * 0.68, 0, 2 * math.pi)
    ctx.set_line_width(r * 0.12)
    ctx.set_source_rgba(*rgb("#FFE79A"))
    ctx.stroke()
    ctx.restore()


def draw_gold_break():
    """The gold break, the game's own pause that pays gold where no advert network is: a cup of
    tea steaming in a warm sunburst beside a stack of coins. No words: the window writes them."""
    w, h = 360, 250
    surf, ctx = surface(w, h)
    rounded(ctx, 0, 0, w, h, 20)
    ctx.clip()
    g = cairo.LinearGradient(0, 0, 0, h)
    g.add_color_stop_rgba(0, *rgb("#FFE3A3"))
    g.add_color_stop_rgba(1, *rgb("#F7A94B"))
    ctx.set_source(g)
    ctx.paint()
    # sunburst rays from behind the cup
    cx, cy = 150, 150
    for i in range(18):
        a = i * math.pi / 9
        ctx.move_to(cx, cy)
        ctx.arc(cx, cy, 320, a, a + math.pi / 18)
        ctx.close_path()
        ctx.set_source_rgba(1, 1, 1, 0.16)
        ctx.fill()
    # table top
    rounded(ctx, -20, 196, w + 40, 80, 18)
    ctx.set_source_rgba(*rgb("#B9692C"))
    ctx.fill()
    rounded(ctx, -20, 196, w + 40, 10, 5)
    ctx.set_source_rgba(*rgb("#D98A45"))
    ctx.fill()
    # saucer and cup
    ellipse(ctx, cx, 198, 78, 0.28)
    ctx.set_source_rgba(*rgb("#FFFDF6"))
    ctx.fill()
    ctx.move_to(cx - 56, 120)
    ctx.curve_to(cx - 56, 178, cx - 36, 196, cx, 196)
    ctx.curve_to(cx + 36, 196, cx + 56, 178, cx + 56, 120)
    ctx.close_path()
    ctx.set_source_rgba(*rgb("#FFFDF6"))
    ctx.fill_preserve()
    ctx.set_line_width(3)
    ctx.set_source_rgba(*rgb("#D23A32"))
    ctx.stroke()
    ctx.arc(cx + 66, 146, 16, -math.pi / 2, math.pi / 2)
    ctx.set_line_width(9)
    ctx.set_source_rgba(*rgb("#FFFDF6"))
    ctx.stroke()
    # the tea, and a heart on the cup
    ellipse(ctx, cx, 121, 54, 0.22)
    ctx.set_source_rgba(*rgb("#A0522D"))
    ctx.fill()
    heart_path(ctx, cx, 160, 26)
    ctx.set_source_rgba(*rgb("#D23A32"))
    ctx.fill()
    # steam
    ctx.set_line_width(6)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    for dx in (-22, 0, 22):
        ctx.move_to(cx + dx, 104)
        ctx.curve_to(cx + dx - 14, 84, cx + dx + 14, 70, cx + dx, 48)
        ctx.set_source_rgba(1, 1, 1, 0.85)
        ctx.stroke()
    # a stack of coins on the right and two lying in front
    for i in range(6):
        coin_face(ctx, 282, 190 - i * 11, 30, 0.42)
    coin_face(ctx, 254, 220, 18, 0.45)
    coin_face(ctx, 326, 226, 16, 0.45)
    # sparkles
    for sx, sy, r in ((276, 92, 9), (318, 118, 6), (44, 70, 7), (70, 120, 5)):
        star_path(ctx, sx, sy, r, r * 0.35, points=4, turn=0)
        ctx.set_source_rgba(1, 1, 1, 0.95)
        ctx.fill()
    save(surf, "ui/gold_break.png")


def draw_loading():
    w, h = 480, 960
    surf, ctx = surface(w, h)
    g = cairo.LinearGradient(0, 0, 0, h)
    g.add_color_stop_rgba(0, *rgb("#3C6FB5"))
    g.add_color_stop_rgba(1, *rgb(NIGHT))
    ctx.set_source(g)
    ctx.paint()
    # soft falling card outlines
    rnd = Lcg(4242)
    for _ in range(26):
        x, y, a = rnd.uniform(-20, 470), rnd.uniform(-20, 940), rnd.uniform(-0.6, 0.6)
        ctx.save()
        ctx.translate(x, y)
        ctx.rotate(a)
        rounded(ctx, -20, -28, 40, 56, 6)
        ctx.set_line_width(2)
        ctx.set_source_rgba(1, 1, 1, rnd.uniform(0.06, 0.16))
        ctx.stroke()
        ctx.restore()
    for i in range(3):
        heart_path(ctx, 190 + i * 50, 720, 20)
        ctx.set_source_rgba(1, 1, 1, 0.5 + 0.2 * i)
        ctx.fill()
    path = save(surf, "ui/loading.png")
    return path


def main():
    draw_buttons()
    draw_round_buttons()
    draw_stars()
    draw_coin()
    draw_lock()
    draw_bar()
    draw_level_tiles()
    draw_deck_button()
    draw_logos()
    draw_gold_break()
    draw_loading()


if __name__ == "__main__":
    main()
