"""The application icon (packaging/pairfall.png): two of the game's own card faces, fanned on
the table green, so the icon reads as the game at a glance."""
import os

import cairo

from style import ROOT, IMAGE_DIR

SIZE = 256


def rounded(ctx, x, y, w, h, r):
    ctx.new_sub_path()
    ctx.arc(x + w - r, y + r, r, -1.5708, 0)
    ctx.arc(x + w - r, y + h - r, r, 0, 1.5708)
    ctx.arc(x + r, y + h - r, r, 1.5708, 3.1416)
    ctx.arc(x + r, y + r, r, 3.1416, 4.7124)
    ctx.close_path()


def card(ctx, name, cx, cy, degrees):
    face = cairo.ImageSurface.create_from_png(os.path.join(IMAGE_DIR, "card", name + ".png"))
    scale = 1.55
    ctx.save()
    ctx.translate(cx, cy)
    ctx.rotate(degrees * 3.14159265 / 180)
    ctx.scale(scale, scale)
    ctx.translate(-face.get_width() / 2, -face.get_height() / 2)
    ctx.set_source_surface(face, 0, 0)
    ctx.paint()
    ctx.restore()


def main():
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, SIZE, SIZE)
    ctx = cairo.Context(surface)
    rounded(ctx, 8, 8, SIZE - 16, SIZE - 16, 48)
    gradient = cairo.LinearGradient(0, 0, 0, SIZE)
    gradient.add_color_stop_rgb(0, 0.20, 0.55, 0.38)
    gradient.add_color_stop_rgb(1, 0.10, 0.36, 0.25)
    ctx.set_source(gradient)
    ctx.fill()
    card(ctx, "1", 104, 134, -12)
    card(ctx, "14", 152, 126, 12)
    out = os.path.join(ROOT, "packaging", "pairfall.png")
    surface.write_to_png(out)


if __name__ == "__main__":
    main()
