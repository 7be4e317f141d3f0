"""The application icon: two of the game's own card faces, fanned on the table green, so the
icon reads as the game at a glance. Drawn afresh at every size of the desktop's icon theme
(packaging/icons/hicolor/NxN/apps/pairfall.png), so small sizes are not blurred copies of a
large one; the program's window shows the 128-pixel one."""
import os

import cairo

from style import ROOT, IMAGE_DIR

DESIGN = 256  # the coordinates below are for this size
SIZES = (16, 24, 32, 48, 64, 128, 256)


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
    ctx.get_source().set_filter(cairo.FILTER_BEST)
    ctx.paint()
    ctx.restore()


def draw(size):
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, size, size)
    ctx = cairo.Context(surface)
    ctx.scale(size / DESIGN, size / DESIGN)
    rounded(ctx, 8, 8, DESIGN - 16, DESIGN - 16, 48)
    gradient = cairo.LinearGradient(0, 0, 0, DESIGN)
    gradient.add_color_stop_rgb(0, 0.20, 0.55, 0.38)
    gradient.add_color_stop_rgb(1, 0.10, 0.36, 0.25)
    ctx.set_source(gradient)
    ctx.fill()
    card(ctx, "1", 104, 134, -12)
    card(ctx, "14", 152, 126, 12)
    return surface


def main():
    for size in SIZES:
        folder = os.path.join(ROOT, "packaging", "icons", "hicolor", f"{size}x{size}", "apps")
        os.makedirs(folder, exist_ok=True)
        draw(size).write_to_png(os.path.join(folder, "pairfall.png"))


if __name__ == "__main__":
    main()
