"""Card faces (card/1..14.png, and the joker's version for English card/14.en.png), the card back (icon/1.png) and the life marker (icon/2.png)."""
import math

import cairo

from style import (CARD_BLACK, CARD_H, CARD_RED, CARD_W, GOLD, GOLD_DARK, heart_path, mix, rgb,
                   rounded, save, star_path, surface, text)

RANK_LABEL = {1: "A", 11: "J", 12: "Q", 13: "K"}

# Each rank has its own accent so equal ranks match at a glance even without reading the label.
RANK_ACCENT = {
    1: "#D23A32", 2: "#2F6FC0", 3: "#2E9A57", 4: "#8A4FC8", 5: "#E07A1F", 6: "#1C8C8C",
    7: "#C8347A", 8: "#5466D1", 9: "#7A8F1E", 10: "#B5452E", 11: "#27303F", 12: "#A8327F",
    13: "#1F5E9E",
}

RADIUS = 8


def card_outline(ctx, face):
    rounded(ctx, 1, 1, CARD_W - 2, CARD_H - 2, RADIUS)
    ctx.set_source_rgba(*rgb(face))
    ctx.fill_preserve()
    ctx.set_line_width(2)
    ctx.set_source_rgba(*rgb("#3A3128", 0.85))
    ctx.stroke()


def corner_index(ctx, label, colour):
    size = 18 if len(label) == 1 else 15
    text(ctx, label, 14, 15, size, colour)
    ctx.save()
    ctx.translate(CARD_W, CARD_H)
    ctx.rotate(math.pi)
    text(ctx, label, 14, 15, size, colour)
    ctx.restore()


def pip(ctx, cx, cy, r, colour):
    ctx.move_to(cx, cy - r)
    ctx.line_to(cx + r * 0.75, cy)
    ctx.line_to(cx, cy + r)
    ctx.line_to(cx - r * 0.75, cy)
    ctx.close_path()
    ctx.set_source_rgba(*rgb(colour))
    ctx.fill()


def draw_face(rank):
    label = RANK_LABEL.get(rank, str(rank))
    accent = RANK_ACCENT[rank]
    surf, ctx = surface(CARD_W, CARD_H)
    card_outline(ctx, "#FFFDF6")
    rounded(ctx, 6, 6, CARD_W - 12, CARD_H - 12, 5)
    ctx.set_line_width(1)
    ctx.set_source_rgba(*rgb(accent, 0.45))
    ctx.stroke()
    corner_index(ctx, label, accent)
    pip(ctx, 14, 31, 5, accent)
    pip(ctx, CARD_W - 14, CARD_H - 31, 5, accent)
    # centre medallion with the big label
    cx, cy = CARD_W / 2, CARD_H / 2
    ctx.arc(cx, cy, 25, 0, 2 * math.pi)
    ctx.set_source_rgba(*rgb(mix(accent, "#FFFFFF", 0.82)))
    ctx.fill_preserve()
    ctx.set_line_width(2)
    ctx.set_source_rgba(*rgb(accent))
    ctx.stroke()
    text(ctx, label, cx, cy + 1, 34 if len(label) == 1 else 28, mix(accent, "#000000", 0.15))
    save(surf, "card/%d.png" % rank)


def draw_joker(mark, name):
    """The joker: a red star over the word JOKER; `mark` is the character in the star (none in
    the version for English, which reads the word alone)."""
    surf, ctx = surface(CARD_W, CARD_H)
    rounded(ctx, 1, 1, CARD_W - 2, CARD_H - 2, RADIUS)
    grad = cairo.LinearGradient(0, 0, 0, CARD_H)
    grad.add_color_stop_rgba(0, *rgb("#FFF1B8"))
    grad.add_color_stop_rgba(1, *rgb("#FFCF4A"))
    ctx.set_source(grad)
    ctx.fill_preserve()
    ctx.set_line_width(2)
    ctx.set_source_rgba(*rgb(GOLD_DARK))
    ctx.stroke()
    rounded(ctx, 6, 6, CARD_W - 12, CARD_H - 12, 5)
    ctx.set_line_width(1.5)
    ctx.set_source_rgba(*rgb(CARD_RED, 0.7))
    ctx.stroke()
    star_path(ctx, CARD_W / 2, 46, 30, 13)
    ctx.set_source_rgba(*rgb(CARD_RED))
    ctx.fill()
    if mark:
        text(ctx, mark, CARD_W / 2, 49, 24, "#FFFFFF")
    else:
        star_path(ctx, CARD_W / 2, 48, 11, 5)
        ctx.set_source_rgba(*rgb("#FFFFFF"))
        ctx.fill()
    text(ctx, "JOKER", CARD_W / 2, 90, 14, CARD_BLACK)
    for x, y in ((14, 14), (CARD_W - 14, CARD_H - 14)):
        star_path(ctx, x, y, 8, 3.5)
        ctx.set_source_rgba(*rgb(CARD_RED))
        ctx.fill()
    save(surf, name)


def draw_back():
    surf, ctx = surface(CARD_W, CARD_H)
    card_outline(ctx, "#FFFFFF")
    rounded(ctx, 5, 5, CARD_W - 10, CARD_H - 10, 5)
    ctx.set_source_rgba(*rgb("#2D5FA8"))
    ctx.fill()
    ctx.save()
    rounded(ctx, 5, 5, CARD_W - 10, CARD_H - 10, 5)
    ctx.clip()
    ctx.set_line_width(1.2)
    ctx.set_source_rgba(*rgb("#8DB6EE", 0.55))
    for i in range(-12, 14):
        ctx.move_to(i * 10, 0)
        ctx.line_to(i * 10 + CARD_H, CARD_H)
        ctx.move_to(i * 10 + CARD_H, 0)
        ctx.line_to(i * 10, CARD_H)
    ctx.stroke()
    ctx.restore()
    ctx.arc(CARD_W / 2, CARD_H / 2, 17, 0, 2 * math.pi)
    ctx.set_source_rgba(*rgb("#1E4580"))
    ctx.fill_preserve()
    ctx.set_line_width(2)
    ctx.set_source_rgba(*rgb(GOLD))
    ctx.stroke()
    star_path(ctx, CARD_W / 2, CARD_H / 2, 11, 5)
    ctx.set_source_rgba(*rgb(GOLD))
    ctx.fill()
    save(surf, "icon/1.png")


def draw_life_marker():
    """As large as a card, transparent except a heart badge in the top-right corner, so that
    laid on the card at its origin it turns with it and never leaves the card's box."""
    surf, ctx = surface(CARD_W, CARD_H)
    cx, cy = CARD_W - 19, 19
    ctx.arc(cx, cy, 14, 0, 2 * math.pi)
    ctx.set_source_rgba(*rgb("#FFFFFF"))
    ctx.fill_preserve()
    ctx.set_line_width(2)
    ctx.set_source_rgba(*rgb(CARD_RED))
    ctx.stroke()
    heart_path(ctx, cx, cy + 1, 18)
    ctx.set_source_rgba(*rgb(CARD_RED))
    ctx.fill()
    save(surf, "icon/2.png")


def main():
    for rank in range(1, 14):
        draw_face(rank)
    draw_joker("王", "card/14.png")
    draw_joker(None, "card/14.en.png")
    draw_back()
    draw_life_marker()


if __name__ == "__main__":
    main()
