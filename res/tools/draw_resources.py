#!/usr/bin/python3
"""Draws the images of VelaPlayer.rc into res/.

Run with /usr/bin/python3 (needs PIL). The output is committed, so building
the program does not need Python. The BMP and ICO files are written by hand
to get exact bit depths; the output is byte-for-byte reproducible.
"""
import io
import os
import struct

from PIL import Image, ImageDraw

RES = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))

# The kit's toolbars treat light grey as transparent; the pane icons use magenta.
TOOLBAR_BACK = (192, 192, 192)
PANE_BACK = (255, 0, 255)

# The 16 colours of a 4-bit bitmap.
VGA = [(0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128),
       (0, 128, 128), (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0),
       (255, 255, 0), (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255)]

BLACK = (0, 0, 0)
WHITE = (255, 255, 255)
DARK = (64, 64, 64)
GREY = (128, 128, 128)
GREEN = (40, 160, 60)
GREEN_DARK = (0, 100, 20)
BLUE = (40, 100, 210)
BLUE_DARK = (20, 50, 140)
RED = (215, 40, 40)
RED_DARK = (140, 10, 10)
SKY = (120, 180, 240)
HILL = (60, 150, 60)
SUN = (250, 200, 40)


# --- File writers

def _rows_bottom_up(height):
    return range(height - 1, -1, -1)


def _pad4(data):
    return data + b'\0' * (-len(data) % 4)


def bmp_bytes(img, bpp, palette=None):
    """A BITMAPINFOHEADER DIB of 24 or 4 bits per pixel; 4-bit pixels index `palette`."""
    w, h = img.size
    px = img.load()
    body = bytearray()
    for y in _rows_bottom_up(h):
        if bpp == 24:
            row = b''.join(bytes((px[x, y][2], px[x, y][1], px[x, y][0])) for x in range(w))
        else:
            idx = [palette.index(px[x, y][:3]) for x in range(w)]
            idx += [0] * (w % 2)
            row = bytes((idx[i] << 4) | idx[i + 1] for i in range(0, len(idx), 2))
        body += _pad4(row)
    pal = b''
    if bpp == 4:
        pal = b''.join(bytes((b, g, r, 0)) for r, g, b in palette)
    header = struct.pack('<IiiHHIIiiII', 40, w, h, 1, bpp, 0, len(body), 2835, 2835,
                         len(palette) if bpp == 4 else 0, 0)
    return header, pal, bytes(body)


def write_bmp(path, img, bpp, palette=None):
    header, pal, body = bmp_bytes(img, bpp, palette)
    offset = 14 + len(header) + len(pal)
    with open(path, 'wb') as f:
        f.write(struct.pack('<2sIHHI', b'BM', offset + len(body), 0, 0, offset))
        f.write(header + pal + body)


def _and_mask(img):
    w, h = img.size
    px = img.load()
    out = bytearray()
    for y in _rows_bottom_up(h):
        bits = [1 if px[x, y][3] == 0 else 0 for x in range(w)]
        bits += [0] * (-w % 8)
        row = bytes(sum(bits[i + k] << (7 - k) for k in range(8)) for i in range(0, len(bits), 8))
        out += _pad4(row)
    return bytes(out)


def icon_image(img, bpp, palette=None):
    """One ICO entry: PNG for 256 pixels, otherwise a DIB with its AND mask."""
    w, h = img.size
    if w >= 256:
        buf = io.BytesIO()
        img.save(buf, 'PNG', optimize=True)
        return buf.getvalue()
    px = img.load()
    xor = bytearray()
    for y in _rows_bottom_up(h):
        if bpp == 32:
            row = b''.join(bytes((px[x, y][2], px[x, y][1], px[x, y][0], px[x, y][3])) for x in range(w))
        elif bpp == 8:
            row = bytes(palette.index(px[x, y][:3]) if px[x, y][3] else 0 for x in range(w))
        else:
            idx = [palette.index(px[x, y][:3]) if px[x, y][3] else 0 for x in range(w)]
            row = bytes((idx[i] << 4) | idx[i + 1] for i in range(0, w, 2))
        xor += _pad4(row)
    pal = b''
    if bpp in (4, 8):
        full = list(palette) + [(0, 0, 0)] * ((1 << bpp) - len(palette))
        pal = b''.join(bytes((b, g, r, 0)) for r, g, b in full)
    mask = _and_mask(img)
    header = struct.pack('<IiiHHIIiiII', 40, w, h * 2, 1, bpp, 0, len(xor) + len(mask), 0, 0, 0, 0)
    return header + pal + bytes(xor) + mask


def write_ico(path, entries):
    """entries: (RGBA image, bits per pixel, palette or None)."""
    blobs = [icon_image(img, bpp, pal) for img, bpp, pal in entries]
    offset = 6 + 16 * len(entries)
    with open(path, 'wb') as f:
        f.write(struct.pack('<HHH', 0, 1, len(entries)))
        for (img, bpp, _), blob in zip(entries, blobs):
            w, h = img.size
            colours = 16 if bpp == 4 else 0
            f.write(struct.pack('<BBBBHHII', w % 256, h % 256, colours, 0, 1, bpp, len(blob), offset))
            offset += len(blob)
        for blob in blobs:
            f.write(blob)


# --- Pixel-art helpers (no anti-aliasing: the key colour must stay exact)

def rect(d, x0, y0, x1, y1, fill=None, outline=None):
    d.rectangle((x0, y0, x1, y1), fill=fill, outline=outline)


def poly(d, pts, fill, outline=None):
    d.polygon(pts, fill=fill, outline=outline)


def line(d, pts, colour, width=1):
    d.line(pts, fill=colour, width=width)


def picture(d, ox, oy):
    """A small landscape photo, 12 x 10, at (ox, oy)."""
    rect(d, ox, oy, ox + 11, oy + 9, fill=SKY, outline=DARK)
    rect(d, ox + 8, oy + 2, ox + 9, oy + 3, fill=SUN)
    poly(d, [(ox + 1, oy + 8), (ox + 4, oy + 4), (ox + 7, oy + 7), (ox + 8, oy + 6), (ox + 10, oy + 8)], fill=HILL)
    rect(d, ox + 1, oy + 8, ox + 10, oy + 8, fill=HILL)


def triangle_right(d, x, y, h, fill, outline):
    """A right-pointing triangle of height 2h+1 whose left edge is at x, centred on y."""
    poly(d, [(x, y - h), (x + h, y), (x, y + h)], fill=fill, outline=outline)


def triangle_left(d, x, y, h, fill, outline):
    """A left-pointing triangle whose tip is at x."""
    poly(d, [(x + h, y - h), (x, y), (x + h, y + h)], fill=fill, outline=outline)


# --- Main toolbar: 14 glyphs of 16 x 15

def glyph_load(d):
    picture(d, 0, 1)
    rect(d, 10, 8, 15, 13, fill=WHITE)
    rect(d, 12, 8, 13, 13, fill=GREEN)
    rect(d, 10, 10, 15, 11, fill=GREEN)


def glyph_clear(d):
    picture(d, 0, 1)
    for k in range(5):
        d.point((10 + k, 9 + k), fill=RED)
        d.point((11 + k, 9 + k), fill=RED)
        d.point((14 - k, 9 + k), fill=RED)
        d.point((15 - k, 9 + k), fill=RED)


def glyph_frame_rate_label(d):
    # A piece of film.
    rect(d, 2, 1, 13, 13, fill=DARK)
    for y in (2, 5, 8, 11):
        d.point((3, y), fill=WHITE)
        d.point((12, y), fill=WHITE)
    rect(d, 5, 2, 10, 6, fill=SKY)
    rect(d, 5, 8, 10, 12, fill=SKY)


def glyph_frame_rate_edit(d):
    # A stopwatch.
    rect(d, 6, 0, 9, 0, fill=DARK)
    rect(d, 7, 1, 8, 1, fill=DARK)
    d.ellipse((1, 2, 14, 14), fill=WHITE, outline=DARK)
    line(d, [(7, 8), (7, 4)], BLACK)
    line(d, [(8, 8), (11, 8)], RED)
    d.point((12, 3), fill=DARK)
    d.point((13, 2), fill=DARK)


def glyph_play(d):
    poly(d, [(3, 1), (13, 7), (3, 13)], fill=GREEN, outline=GREEN_DARK)


def glyph_pause(d):
    rect(d, 3, 2, 6, 12, fill=BLUE, outline=BLUE_DARK)
    rect(d, 9, 2, 12, 12, fill=BLUE, outline=BLUE_DARK)


def glyph_stop(d):
    rect(d, 3, 2, 12, 11, fill=RED, outline=RED_DARK)


def glyph_first(d):
    rect(d, 2, 2, 3, 12, fill=BLUE_DARK)
    triangle_left(d, 4, 7, 5, BLUE, BLUE_DARK)
    triangle_left(d, 9, 7, 5, BLUE, BLUE_DARK)


def glyph_step_backward(d):
    triangle_left(d, 2, 7, 5, BLUE, BLUE_DARK)
    triangle_left(d, 8, 7, 5, BLUE, BLUE_DARK)


def glyph_offset(d):
    # A double arrow over a ruler: "move by so many frames".
    line(d, [(2, 4), (13, 4)], BLUE_DARK)
    poly(d, [(0, 4), (3, 1), (3, 7)], fill=BLUE_DARK)
    poly(d, [(15, 4), (12, 1), (12, 7)], fill=BLUE_DARK)
    rect(d, 0, 9, 15, 13, fill=(250, 230, 150), outline=DARK)
    for x in range(2, 15, 2):
        line(d, [(x, 10), (x, 11 if x % 4 else 12)], DARK)


def glyph_step_forward(d):
    triangle_right(d, 2, 7, 5, BLUE, BLUE_DARK)
    triangle_right(d, 8, 7, 5, BLUE, BLUE_DARK)


def glyph_last(d):
    triangle_right(d, 1, 7, 5, BLUE, BLUE_DARK)
    triangle_right(d, 6, 7, 5, BLUE, BLUE_DARK)
    rect(d, 12, 2, 13, 12, fill=BLUE_DARK)


def glyph_about(d):
    d.ellipse((1, 0, 14, 13), fill=BLUE, outline=BLUE_DARK)
    rect(d, 7, 2, 8, 3, fill=WHITE)
    rect(d, 7, 5, 8, 10, fill=WHITE)
    rect(d, 6, 5, 6, 5, fill=WHITE)
    rect(d, 6, 10, 9, 10, fill=WHITE)


def glyph_blank(d):
    pass


MAIN_TOOLBAR = [glyph_load, glyph_clear, glyph_frame_rate_label, glyph_frame_rate_edit,
                glyph_play, glyph_pause, glyph_stop, glyph_first, glyph_step_backward,
                glyph_offset, glyph_step_forward, glyph_last, glyph_about, glyph_blank]


def strip(glyphs, w, h, back):
    img = Image.new('RGB', (w * len(glyphs), h), back)
    for i, draw in enumerate(glyphs):
        cell = Image.new('RGB', (w, h), back)
        draw(ImageDraw.Draw(cell))
        img.paste(cell, (i * w, 0))
    return img


# --- Display-mode toolbar: 3 glyphs of 16 x 15 in the 16 colours

NAVY, TEAL, SILVER, VGREY, VBLUE, VWHITE = VGA[4], VGA[6], VGA[7], VGA[8], VGA[12], VGA[15]


def mode_frame(d):
    rect(d, 0, 1, 15, 13, fill=VWHITE, outline=VGREY)
    rect(d, 1, 2, 14, 2, fill=NAVY)


DIGIT_ONE = ['.#', '##', '.#', '.#', '.#', '.#', '##']


def glyph_original(d):
    mode_frame(d)
    for x0 in (3, 10):
        for y, row in enumerate(DIGIT_ONE):
            for x, c in enumerate(row):
                if c == '#':
                    d.point((x0 + x, 4 + y), fill=VBLUE)
        rect(d, x0, 10, x0 + 2, 10, fill=VBLUE)
    rect(d, 7, 5, 8, 6, fill=NAVY)
    rect(d, 7, 9, 8, 10, fill=NAVY)


def glyph_fit(d):
    # The picture spans the window's height, its aspect ratio kept.
    mode_frame(d)
    rect(d, 4, 3, 11, 12, fill=TEAL)
    line(d, [(7, 4), (7, 11)], VWHITE)
    line(d, [(8, 4), (8, 11)], VWHITE)
    line(d, [(6, 5), (9, 5)], VWHITE)
    line(d, [(6, 10), (9, 10)], VWHITE)
    line(d, [(5, 6), (10, 6)], VWHITE)
    line(d, [(5, 9), (10, 9)], VWHITE)


def glyph_fill(d):
    mode_frame(d)
    rect(d, 1, 3, 14, 12, fill=TEAL)
    # Corner marks: the picture reaches every edge.
    for (cx, cy, dx, dy) in ((2, 4, 1, 1), (13, 4, -1, 1), (2, 11, 1, -1), (13, 11, -1, -1)):
        line(d, [(cx, cy), (cx + 3 * dx, cy)], VWHITE)
        line(d, [(cx, cy), (cx, cy + 2 * dy)], VWHITE)


# --- Pane icons: 5 of 16 x 16 on magenta

def icon_settings(d):
    # A gear.
    teeth = [(6, 0, 9, 2), (6, 13, 9, 15), (0, 6, 2, 9), (13, 6, 15, 9)]
    for t in teeth:
        rect(d, *t, fill=GREY, outline=DARK)
    for (x, y) in ((2, 2), (11, 2), (2, 11), (11, 11)):
        rect(d, x, y, x + 2, y + 2, fill=GREY, outline=DARK)
    d.ellipse((2, 2, 13, 13), fill=GREY, outline=DARK)
    d.ellipse((5, 5, 10, 10), fill=PANE_BACK, outline=DARK)


def icon_log(d):
    # A page with lines of text.
    poly(d, [(2, 0), (10, 0), (13, 3), (13, 15), (2, 15)], fill=WHITE, outline=DARK)
    line(d, [(10, 0), (10, 3), (13, 3)], DARK)
    for y in (5, 7, 9, 11, 13):
        line(d, [(4, y), (11 if y != 13 else 8, y)], BLUE)


def icon_properties(d):
    # A property grid.
    rect(d, 1, 1, 14, 14, fill=WHITE, outline=DARK)
    for y in (4, 7, 10):
        line(d, [(1, y), (14, y)], GREY)
    line(d, [(6, 1), (6, 14)], GREY)
    rect(d, 2, 2, 5, 3, fill=BLUE)
    rect(d, 2, 5, 5, 6, fill=BLUE)
    rect(d, 2, 8, 5, 9, fill=BLUE)
    rect(d, 2, 11, 5, 13, fill=BLUE)


def icon_tree(d):
    # A small tree of three nodes.
    line(d, [(4, 4), (4, 12)], DARK)
    line(d, [(4, 8), (9, 8)], DARK)
    line(d, [(4, 12), (9, 12)], DARK)
    rect(d, 1, 1, 7, 4, fill=SUN, outline=DARK)
    rect(d, 9, 6, 14, 9, fill=SKY, outline=DARK)
    rect(d, 9, 10, 14, 13, fill=SKY, outline=DARK)


def icon_camera(d):
    rect(d, 1, 4, 14, 13, fill=DARK, outline=BLACK)
    rect(d, 4, 2, 8, 4, fill=DARK, outline=BLACK)
    d.ellipse((5, 6, 11, 12), fill=SKY, outline=BLACK)
    rect(d, 12, 5, 13, 6, fill=SUN)


PANE_ICONS = [icon_settings, icon_log, icon_properties, icon_tree, icon_camera]


# --- Log pane caption glyphs: 3 of 11 x 11 with alpha

def glyphs_log_buttons():
    img = Image.new('RGBA', (33, 11), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    ink = (90, 90, 90, 255)
    body = (200, 200, 200, 255)
    # 0: a waste bin.
    rect(d, 3, 0, 7, 0, fill=ink)
    rect(d, 0, 1, 10, 2, fill=ink)
    poly(d, [(1, 3), (9, 3), (8, 10), (2, 10)], fill=body, outline=ink)
    for x in (4, 6):
        line(d, [(x, 4), (x, 8)], ink)
    # 1: two sheets.
    rect(d, 11 + 0, 0, 11 + 6, 7, fill=(255, 255, 255, 255), outline=ink)
    rect(d, 11 + 3, 3, 11 + 9, 10, fill=(255, 255, 255, 255), outline=ink)
    for y in (5, 7):
        line(d, [(11 + 5, y), (11 + 7, y)], ink)
    # 2: an arrow down to the end.
    line(d, [(22 + 5, 0), (22 + 5, 6)], ink, width=2)
    poly(d, [(22 + 1, 4), (22 + 5, 8), (22 + 9, 4)], fill=ink)
    rect(d, 22 + 1, 9, 22 + 9, 10, fill=ink)
    return img


# --- Application icon: a film frame with a play mark, 32-bit with alpha

def app_icon(size):
    s = 8  # supersampling
    n = size * s
    m = n // 16 if size >= 32 else n // 32
    radius = n // 6
    # Rounded tile with a vertical blue gradient.
    tile = Image.new('RGBA', (n, n), (0, 0, 0, 0))
    grad = Image.new('RGBA', (n, n))
    gd = ImageDraw.Draw(grad)
    for y in range(n):
        t = y / (n - 1)
        gd.line([(0, y), (n, y)], fill=(int(30 + 10 * t), int(140 - 70 * t), int(230 - 80 * t), 255))
    mask = Image.new('L', (n, n), 0)
    ImageDraw.Draw(mask).rounded_rectangle((m, m, n - 1 - m, n - 1 - m), radius=radius, fill=255)
    tile.paste(grad, (0, 0), mask)
    img = tile
    d = ImageDraw.Draw(img)
    # Film bands at top and bottom with perforations.
    band = n // 5
    dark = (15, 25, 45, 255)
    top0, top1 = m + n // 14, m + n // 14 + band
    bot0, bot1 = n - 1 - m - n // 14 - band, n - 1 - m - n // 14
    holes = 4 if size < 48 else 6
    for y0, y1 in ((top0, top1), (bot0, bot1)):
        d.rectangle((m, y0, n - 1 - m, y1), fill=dark)
        if size >= 24:
            span = (n - 2 * m) / holes
            hw, hh = span * 0.45, (y1 - y0) * 0.45
            for k in range(holes):
                cx = m + span * (k + 0.5)
                cy = (y0 + y1) / 2
                d.rounded_rectangle((cx - hw / 2, cy - hh / 2, cx + hw / 2, cy + hh / 2),
                                    radius=hh / 4, fill=(235, 240, 250, 255))
    # Play mark in the middle.
    cy = n / 2
    h = (bot0 - top1) * (0.36 if size >= 24 else 0.5)
    cx = n / 2 - h * 0.35
    d.polygon([(cx - h * 0.55, cy - h), (cx + h * 1.15, cy), (cx - h * 0.55, cy + h)], fill=(255, 255, 255, 255))
    # Clip the bands to the tile's rounded shape.
    img.putalpha(Image.composite(img.getchannel('A'), Image.new('L', (n, n), 0), mask))
    return img.resize((size, size), Image.LANCZOS)


# --- Document icon: a page with a film frame, 4 and 8 bits per pixel

def doc_icon(size, palette):
    img = Image.new('RGBA', (size, size), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    k = size // 16
    fold = 4 * k

    def c(rgb):
        return rgb + (255,)

    left, right, top, bottom = 2 * k, 14 * k - 1, 0, 16 * k - 1
    d.polygon([(left, top), (right - fold, top), (right, top + fold), (right, bottom), (left, bottom)],
              fill=c(palette['page']), outline=c(palette['edge']))
    d.polygon([(right - fold, top), (right - fold, top + fold), (right, top + fold)],
              fill=c(palette['fold']), outline=c(palette['edge']))
    # Film frame with a play mark.
    fx0, fy0, fx1, fy1 = 4 * k, 6 * k, 12 * k - 1, 13 * k - 1
    d.rectangle((fx0, fy0, fx1, fy1), fill=c(palette['film']))
    d.rectangle((fx0 + k, fy0 + k + (k > 1), fx1 - k, fy1 - k - (k > 1)), fill=c(palette['screen']))
    cy = (fy0 + fy1) // 2
    h = 2 * k
    tx = (fx0 + fx1) // 2 - h // 2
    d.polygon([(tx, cy - h), (tx + h, cy), (tx, cy + h)], fill=c(palette['play']))
    return img


DOC_COLOURS_4 = {'page': VGA[15], 'edge': VGA[8], 'fold': VGA[7], 'film': VGA[4], 'screen': VGA[12],
                 'play': VGA[15]}
DOC_COLOURS_8 = {'page': (255, 255, 255), 'edge': (96, 96, 96), 'fold': (216, 216, 216),
                 'film': (20, 40, 80), 'screen': (40, 120, 220), 'play': (255, 255, 255)}


def doc_palette8():
    pal = [(0, 0, 0)]
    for v in DOC_COLOURS_8.values():
        if v not in pal:
            pal.append(v)
    return pal


def main():
    write_bmp(os.path.join(RES, 'toolbar.bmp'), strip(MAIN_TOOLBAR, 16, 15, TOOLBAR_BACK), 24)
    write_bmp(os.path.join(RES, 'display_mode.bmp'),
              strip([glyph_original, glyph_fit, glyph_fill], 16, 15, SILVER), 4, VGA)
    write_bmp(os.path.join(RES, 'pane_icons.bmp'), strip(PANE_ICONS, 16, 16, PANE_BACK), 24)
    glyphs_log_buttons().save(os.path.join(RES, 'log_buttons.png'), optimize=True)
    write_ico(os.path.join(RES, 'VelaPlayer.ico'),
              [(app_icon(s), 32, None) for s in (16, 24, 32, 48, 64, 72, 128, 256)])
    pal8 = doc_palette8()
    write_ico(os.path.join(RES, 'VelaDocument.ico'),
              [(doc_icon(16, DOC_COLOURS_4), 4, VGA), (doc_icon(32, DOC_COLOURS_4), 4, VGA),
               (doc_icon(16, DOC_COLOURS_8), 8, pal8), (doc_icon(32, DOC_COLOURS_8), 8, pal8)])


if __name__ == '__main__':
    main()
