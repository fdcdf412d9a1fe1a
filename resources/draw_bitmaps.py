#!/usr/bin/env python3
"""Draws the program's bitmaps and icons and writes them as XPM files next to this script.

Run it again after changing a drawing; the XPM files it writes are kept in the repository.
Shapes are sampled 4 x 4 times per pixel: inside a picture colours blend smoothly, while its
outline stays hard, because a pixel is either fully drawn or transparent (XPM and the
fuchsia-keyed strips know nothing in between).

With --png SIZE FILE it writes the application icon at SIZE x SIZE pixels as a PNG file
instead, for the desktop's icon theme; PNG keeps partly covered outline pixels half
transparent, so the large sizes have smooth edges. With --ico FILE PNG... it packs such PNG
files into one Windows icon file, for the program file's resources.
The build makes these.
"""

import math
import os
import struct
import sys
import zlib

SAMPLES = 4
FUCHSIA = (255, 0, 255)


class Canvas:
    def __init__(self, width, height):
        self.width = width
        self.height = height
        self.samples = [[None] * (SAMPLES * SAMPLES) for _ in range(width * height)]

    def paint(self, inside, colour, opacity=1.0):
        """Sets every sample for which inside(x, y) holds; colour is RGB or a function of x, y."""
        for py in range(self.height):
            for px in range(self.width):
                cell = self.samples[py * self.width + px]
                for index in range(SAMPLES * SAMPLES):
                    x = px + (index % SAMPLES + 0.5) / SAMPLES
                    y = py + (index // SAMPLES + 0.5) / SAMPLES
                    if not inside(x, y):
                        continue
                    new = colour(x, y) if callable(colour) else colour
                    if opacity < 1.0:
                        old = cell[index] or (255, 255, 255)
                        new = tuple(o + (n - o) * opacity for o, n in zip(old, new))
                    cell[index] = new

    def pixels(self):
        """Rows of RGB tuples, None where transparent."""
        return self.rows(lambda drawn: average(drawn) if len(drawn) * 2 > SAMPLES * SAMPLES else None)

    def coverage_pixels(self):
        """Rows of RGBA tuples, the alpha being the share of samples drawn."""
        return self.rows(lambda drawn: average(drawn) + (round(255 * len(drawn) / (SAMPLES * SAMPLES)),)
                         if drawn else (0, 0, 0, 0))

    def rows(self, pixel):
        """Rows of pixel(the drawn samples) for each pixel."""
        return [[pixel([s for s in self.samples[py * self.width + px] if s is not None]) for px in range(self.width)]
                for py in range(self.height)]


def average(colours):
    return tuple(round(sum(c[i] for c in colours) / len(colours)) for i in range(3))


# Shapes: each returns a test of whether a point lies inside.

def rect(x0, y0, x1, y1):
    return lambda x, y: x0 <= x < x1 and y0 <= y < y1


def circle(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ring(cx, cy, r_inner, r_outer):
    return lambda x, y: r_inner * r_inner <= (x - cx) ** 2 + (y - cy) ** 2 <= r_outer * r_outer


def polygon(*points):
    def inside(x, y):
        result = False
        for (ax, ay), (bx, by) in zip(points, points[1:] + points[:1]):
            if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
                result = not result
        return result
    return inside


def stroke(x0, y0, x1, y1, width):
    """A line with round ends."""
    dx, dy = x1 - x0, y1 - y0
    length2 = dx * dx + dy * dy

    def inside(x, y):
        t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / length2))
        return (x - x0 - t * dx) ** 2 + (y - y0 - t * dy) ** 2 <= width * width / 4
    return inside


def vertical(top, bottom, c0, c1):
    """A colour that runs from c0 at `top` to c1 at `bottom`."""
    def colour(_x, y):
        t = max(0.0, min(1.0, (y - top) / (bottom - top)))
        return tuple(a + (b - a) * t for a, b in zip(c0, c1))
    return colour


def diagonal(x0, y0, x1, y1, c0, c1):
    def colour(x, y):
        t = ((x - x0) * (x1 - x0) + (y - y0) * (y1 - y0)) / ((x1 - x0) ** 2 + (y1 - y0) ** 2)
        t = max(0.0, min(1.0, t))
        return tuple(a + (b - a) * t for a, b in zip(c0, c1))
    return colour


OUTLINE = (40, 48, 64)
PAPER_TOP, PAPER_BOTTOM = (255, 255, 255), (222, 228, 238)
LINE_GREY = (150, 158, 172)


def page(canvas, x0, y0, x1, y1, fold, lines, line_height=1.0, outline=1.0):
    """A sheet with a folded top-right corner and `lines` rows of text (x0, x1, y per row)."""
    canvas.paint(polygon((x0, y0), (x1 - fold, y0), (x1, y0 + fold), (x1, y1), (x0, y1)), OUTLINE)
    o = outline
    canvas.paint(polygon((x0 + o, y0 + o), (x1 - fold - o * 0.4, y0 + o), (x1 - o, y0 + fold + o * 0.4),
                         (x1 - o, y1 - o), (x0 + o, y1 - o)), vertical(y0, y1, PAPER_TOP, PAPER_BOTTOM))
    canvas.paint(polygon((x1 - fold - o * 0.4, y0 + o), (x1 - fold, y0 + fold), (x1 - o, y0 + fold + o * 0.4)),
                 (200, 206, 218))
    for lx0, lx1, ly, colour in lines:
        canvas.paint(rect(lx0, ly, lx1, ly + line_height), colour)


def magnifier(canvas, cx, cy, r, handle_end, rim, handle_width):
    hx, hy = handle_end
    angle = math.atan2(hy - cy, hx - cx)
    sx, sy = cx + math.cos(angle) * (r + rim * 0.5), cy + math.sin(angle) * (r + rim * 0.5)
    canvas.paint(stroke(sx, sy, hx, hy, handle_width + 2), OUTLINE)
    canvas.paint(stroke(sx, sy, hx, hy, handle_width), diagonal(sx, sy, hx, hy, (200, 130, 60), (120, 60, 20)))
    # The glass tints what lies below it; only the rim covers.
    canvas.paint(circle(cx, cy, r), diagonal(cx - r, cy - r, cx + r, cy + r, (215, 235, 255), (110, 170, 230)),
                 opacity=0.45)
    canvas.paint(ring(cx, cy, r - 0.6, r + rim + 1), OUTLINE)
    canvas.paint(ring(cx, cy, r + 0.2, r + rim), diagonal(cx - r, cy - r, cx + r, cy + r, (200, 215, 235),
                                                          (80, 100, 130)))
    canvas.paint(circle(cx - r * 0.35, cy - r * 0.35, r * 0.28), (255, 255, 255), opacity=0.85)


# The toolbar images, each on a 16 x 16 canvas with its origin at `left`.

def tool_search(c, left):
    magnifier(Shifted(c, left), 6.5, 6.5, 3.6, (14.3, 14.3), 1.1, 2.0)


def tool_open(c, left):
    s = Shifted(c, left)
    s.paint(polygon((0.5, 2.5), (6, 2.5), (7.5, 4), (13.5, 4), (13.5, 14.5), (0.5, 14.5)), (110, 70, 10))
    s.paint(polygon((1.5, 3.5), (5.6, 3.5), (7.1, 5), (12.5, 5), (12.5, 13.5), (1.5, 13.5)),
            vertical(3, 14, (235, 190, 70), (200, 140, 30)))
    s.paint(polygon((3.5, 7), (15.5, 7), (13.5, 14.5), (0.5, 14.5)), (110, 70, 10))
    s.paint(polygon((4.2, 8), (14.2, 8), (12.7, 13.5), (1.9, 13.5)), vertical(8, 14, (255, 235, 140), (240, 190, 60)))


def tool_delete(c, left):
    s = Shifted(c, left)
    for x0, y0, x1, y1 in ((3.5, 3.5, 12.5, 12.5), (12.5, 3.5, 3.5, 12.5)):
        s.paint(stroke(x0, y0, x1, y1, 4.4), (110, 10, 10))
    for x0, y0, x1, y1 in ((3.5, 3.5, 12.5, 12.5), (12.5, 3.5, 3.5, 12.5)):
        s.paint(stroke(x0, y0, x1, y1, 2.6), vertical(3, 13, (255, 110, 90), (200, 20, 20)))


def tool_properties(c, left):
    s = Shifted(c, left)
    page(s, 2, 0.5, 14, 15.5, 4, [])
    for row in range(4):
        y = 5 + row * 2.5
        s.paint(rect(4, y, 6, y + 1.5), (40, 100, 200))
        s.paint(rect(7, y + 0.25, 12, y + 1.25), LINE_GREY)


def tool_about(c, left):
    s = Shifted(c, left)
    s.paint(circle(8, 8, 7.3), (20, 50, 120))
    s.paint(circle(8, 8, 6.3), diagonal(3, 3, 13, 13, (110, 170, 240), (30, 80, 180)))
    s.paint(circle(8, 4.6, 1.3), (255, 255, 255))
    s.paint(rect(7, 7, 9, 12), (255, 255, 255))
    s.paint(rect(6, 7, 9, 8), (255, 255, 255))
    s.paint(rect(6, 11.2, 10, 12.4), (255, 255, 255))


def tool_exit(c, left):
    s = Shifted(c, left)
    s.paint(rect(1, 0.5, 10, 15.5), (70, 40, 15))
    s.paint(rect(2, 1.5, 9, 14.5), vertical(1, 15, (210, 150, 90), (150, 90, 40)))
    s.paint(circle(7.3, 8.3, 0.9), (255, 220, 80))
    s.paint(polygon((5, 6.5), (10, 6.5), (10, 3.5), (15.2, 8), (10, 12.5), (10, 9.5), (5, 9.5)), (10, 70, 10))
    s.paint(polygon((6, 7.5), (11, 7.5), (11, 5.6), (13.7, 8), (11, 10.4), (11, 8.5), (6, 8.5)),
            (60, 190, 60))


class Scaled:
    """A canvas `scale` times the size of the drawing: the drawing's coordinates stay those of
    its design size, so that the same drawing is sharp at every scale of the screen."""

    def __init__(self, canvas, scale):
        self.canvas = canvas
        self.scale = scale

    def paint(self, inside, colour, opacity=1.0):
        k = self.scale
        moved = (lambda x, y: colour(x / k, y / k)) if callable(colour) else colour
        self.canvas.paint(lambda x, y: inside(x / k, y / k), moved, opacity)


class Shifted:
    """A canvas seen with its origin moved right by `left` pixels."""

    def __init__(self, canvas, left):
        self.canvas = canvas
        self.left = left

    def paint(self, inside, colour, opacity=1.0):
        left = self.left
        moved = (lambda x, y: colour(x - left, y)) if callable(colour) else colour
        self.canvas.paint(lambda x, y: left <= x < left + 16 and inside(x - left, y), moved, opacity)


# The screen scales the strips are drawn for, with the suffix of their file names.
SCALES = ((1, ""), (1.5, "_24"), (2, "_32"))


def scaled_canvas(width, height, scale):
    canvas = Canvas(round(width * scale), round(height * scale))
    return canvas, Scaled(canvas, scale)


def toolbar(scale=1):
    canvas, drawing = scaled_canvas(96, 16, scale)
    for index, draw in enumerate((tool_search, tool_open, tool_delete, tool_properties, tool_about, tool_exit)):
        draw(drawing, index * 16)
    return canvas.pixels()


def disabled(pixels):
    """The greyed look of disabled buttons: light greys, dark parts a little darker."""
    def grey(colour):
        if colour is None:
            return None
        level = round(112 + (0.299 * colour[0] + 0.587 * colour[1] + 0.114 * colour[2]) * 0.47)
        return (level, level, level)
    return [[grey(p) for p in row] for row in pixels]


def arrows(scale=1):
    canvas, drawing = scaled_canvas(32, 16, scale)
    drawing.paint(polygon((4, 6), (12, 6), (8, 10.5)), (64, 64, 64))
    drawing.paint(polygon((20, 10.5), (28, 10.5), (24, 6)), (64, 64, 64))
    return canvas.pixels()


def zfind():
    canvas = Canvas(32, 32)
    grey_lines = [(5, 15, 8 + 3 * i, LINE_GREY) for i in range(5)]
    page(canvas, 2, 1, 20, 25, 5, grey_lines)
    page(canvas, 9, 6, 27, 30, 5, [(12, 23, 13 + 3 * i, LINE_GREY) for i in range(5)])
    magnifier(canvas, 16.5, 16.5, 6.3, (28.6, 28.6), 1.6, 3.4)
    return canvas.pixels()


def application(size):
    """Two identical sheets and an equals sign: the duplicates the program finds."""
    return application_canvas(size).pixels()


def application_canvas(size):
    k = size / 48
    canvas = Canvas(size, size)
    content = [(40, 100, 200), LINE_GREY, LINE_GREY, (230, 120, 30)]

    def sheet(x0, y0):
        if size < 24:
            rows = [(x0 + 2, x0 + 7, y0 + 3 + 2 * i, content[i]) for i in range(3)]
            page(canvas, x0, y0, x0 + 9, y0 + 11, 3, rows)
        else:
            rows = [(x0 + 4 * k, x0 + 18 * k, y0 + (10 + 5 * i) * k, content[i]) for i in range(4)]
            page(canvas, x0, y0, x0 + 24 * k, y0 + 33 * k, 7 * k, rows, line_height=2 * k, outline=1.5 * k)

    sheet(1 if size < 24 else 3 * k, 1 if size < 24 else 3 * k)
    sheet(6 if size < 24 else 17 * k, 4 if size < 24 else 11 * k)
    if size < 24:
        # Small enough that the bars must sit on whole pixels to stay sharp.
        r, cx, cy, bars = 4.4, 11.5, 11.5, [(10, 14, 9.8, 1.2), (10, 14, 12, 1.2)]
    else:
        r = 10 * k
        cx = cy = size - r - 1
        thickness = gap = r * 0.22
        bars = [(cx - r * 0.55, cx + r * 0.55, top, thickness) for top in (cy - gap / 2 - thickness, cy + gap / 2)]
    canvas.paint(circle(cx, cy, r), (20, 90, 30))
    canvas.paint(circle(cx, cy, r - max(1.0, k * 1.5)), diagonal(cx - r, cy - r, cx + r, cy + r, (120, 220, 110),
                                                                 (30, 150, 50)))
    for x0, x1, top, thickness in bars:
        canvas.paint(rect(x0, top, x1, top + thickness), (255, 255, 255))
    return canvas


def write_xpm(file_name, pixels, transparent):
    """Writes the picture with two characters per colour; `transparent` is fuchsia or None."""
    names = {}
    symbols = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"
    for row in pixels:
        for colour in row:
            if colour == FUCHSIA:
                raise ValueError(file_name + ": a drawn pixel has the transparent colour")
            names.setdefault(colour, None)
    for index, colour in enumerate(names):
        names[colour] = symbols[index // len(symbols)] + symbols[index % len(symbols)]
    variable = os.path.splitext(file_name)[0]
    lines = ['/* XPM */', 'static const char* %s[] = {' % variable,
             '"%d %d %d 2",' % (len(pixels[0]), len(pixels), len(names))]
    for colour, symbol in names.items():
        if colour is None:
            value = "None" if transparent is None else "#%02X%02X%02X" % transparent
        else:
            value = "#%02X%02X%02X" % colour
        lines.append('"%s c %s",' % (symbol, value))
    lines += ['"%s",' % "".join(names[c] for c in row) for row in pixels]
    lines[-1] = lines[-1].rstrip(",")
    lines.append("};")
    with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), file_name), "w") as out:
        out.write("\n".join(lines) + "\n")


def png_bytes(pixels):
    """RGBA rows as an 8-bit truecolour PNG with alpha."""
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    raw = b"".join(b"\0" + bytes(value for pixel in row for value in pixel) for row in pixels)
    header = struct.pack(">IIBBBBB", len(pixels[0]), len(pixels), 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9))
            + chunk(b"IEND", b""))


def write_png(path, pixels):
    with open(path, "wb") as out:
        out.write(png_bytes(pixels))


def write_ico(path, png_files):
    """Packs PNG files of the application icon into one icon file, each picture as it stands;
    Windows reads PNG pictures in icons at every size since Vista."""
    images = []
    for png_file in png_files:
        with open(png_file, "rb") as source:
            data = source.read()
        width, height = struct.unpack(">II", data[16:24])  # from the IHDR chunk
        if data[:8] != b"\x89PNG\r\n\x1a\n" or width != height or not 0 < width <= 256:
            sys.exit("%s: kein quadratisches PNG bis 256 Pixel" % png_file)
        images.append((width, data))
    offset = 6 + 16 * len(images)
    directory = struct.pack("<HHH", 0, 1, len(images))
    for side, data in images:
        side %= 256  # 0 stands for 256
        directory += struct.pack("<BBBBHHII", side, side, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    with open(path, "wb") as out:
        out.write(directory + b"".join(data for _, data in images))


def main():
    if sys.argv[1:2] == ["--png"] and len(sys.argv) == 4:
        write_png(sys.argv[3], application_canvas(int(sys.argv[2])).coverage_pixels())
        return
    if sys.argv[1:2] == ["--ico"] and len(sys.argv) > 3:
        write_ico(sys.argv[2], sys.argv[3:])
        return
    if len(sys.argv) > 1:
        sys.exit("Aufruf: draw_bitmaps.py [--png GRÖSSE DATEI | --ico DATEI PNG...]")
    for scale, suffix in SCALES:
        strip = toolbar(scale)
        write_xpm("toolbar%s.xpm" % suffix, strip, FUCHSIA)
        write_xpm("toolbar_disabled%s.xpm" % suffix, disabled(strip), FUCHSIA)
        write_xpm("arrows%s.xpm" % suffix, arrows(scale), FUCHSIA)
    write_xpm("zfind.xpm", zfind(), None)
    write_xpm("zwirnel_48.xpm", application(48), None)
    write_xpm("zwirnel_16.xpm", application(16), None)


if __name__ == "__main__":
    main()
