#!/usr/bin/python3
"""Writes the benchmark's image sequences: JPEG at quality 90, like photographs.

Each frame is smooth colour gradients and soft blobs that drift from frame to frame, with
grain (Gaussian noise, mostly in brightness). Wine's encoders ignore the quality setting,
so the frames are encoded here, with libjpeg-turbo through PIL.

usage: make_sequences.py FOLDER NAME WIDTH HEIGHT FRAMES
A folder that already holds a complete sequence of the same description is left as it is.
"""
import math
import os
import sys
from multiprocessing import Pool

from PIL import Image, ImageChops

QUALITY = 90
VERSION = "vela-bench-sequence v1"


def gradient(width, height, angle, period):
    """A grey wave across a canvas twice the frame size, for cropping at moving offsets."""
    ramp = Image.linear_gradient("L").resize((768, 768), Image.BICUBIC)
    wave = ramp.point(lambda v: int(128 + 110 * math.sin(v / 255 * math.pi * period)))
    # The middle of the turned square has no empty corners.
    turned = wave.rotate(angle, resample=Image.BICUBIC).crop((128, 128, 640, 640))
    return turned.resize((width * 2, height * 2), Image.BICUBIC)


def blob(size):
    return Image.radial_gradient("L").resize((size, size), Image.BICUBIC).point(lambda v: max(0, 200 - v))


_canvases = None


def canvases(width, height):
    global _canvases
    if _canvases is None:
        _canvases = (gradient(width, height, 20, 1.3), gradient(width, height, 100, 0.9),
                     gradient(width, height, 160, 1.7), blob(height // 2), blob(height // 3))
    return _canvases


def frame(args):
    path, width, height, index = args
    red, green, blue, big, small = canvases(width, height)
    t = index

    def crop(canvas, fx, fy):
        x = int((0.5 + 0.5 * math.sin(t * fx)) * width)
        y = int((0.5 + 0.5 * math.cos(t * fy)) * height)
        return canvas.crop((x, y, x + width, y + height))

    channels = [crop(red, 0.011, 0.017), crop(green, 0.013, 0.007), crop(blue, 0.005, 0.019)]
    for i, (shape, fx, fy) in enumerate([(big, 0.03, 0.02), (small, 0.025, 0.035)]):
        layer = Image.new("L", (width, height), 0)
        x = int((0.5 + 0.4 * math.sin(t * fx + i)) * (width - shape.width))
        y = int((0.5 + 0.4 * math.cos(t * fy + i)) * (height - shape.height))
        layer.paste(shape, (x, y))
        channels[i] = ImageChops.add(channels[i], layer, scale=1.3)
        channels[2 - i] = ImageChops.subtract(channels[2 - i], layer, scale=2.0)
    image = Image.merge("RGB", channels)
    # Grain: the same noise in all channels, and a little per channel.
    luma = Image.effect_noise((width, height), 9)
    grain = Image.merge("RGB", [luma, luma, luma])
    image = ImageChops.add(image, grain, scale=1, offset=-128)
    chroma = Image.merge("RGB", [Image.effect_noise((width, height), 3) for _ in range(3)])
    image = ImageChops.add(image, chroma, scale=1, offset=-128)
    image.save(path, "JPEG", quality=QUALITY)
    return os.path.getsize(path)


def main():
    folder, name, width, height, count = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4]), int(sys.argv[5])
    target = os.path.join(folder, name)
    os.makedirs(target, exist_ok=True)
    marker = os.path.join(target, "sequence.txt")
    description = f"{VERSION} {width}x{height} frames {count} quality {QUALITY}\n"
    paths = [os.path.join(target, f"frame{i + 1:05d}.jpg") for i in range(count)]
    if os.path.exists(marker) and open(marker).read() == description and all(os.path.exists(p) for p in paths):
        return
    if os.path.exists(marker):
        os.remove(marker)
    print(f"Writing {count} frames of {width}x{height} into {target} ...", file=sys.stderr)
    with Pool(min(8, os.cpu_count() or 1)) as pool:
        sizes = pool.map(frame, [(p, width, height, i) for i, p in enumerate(paths)])
    with open(marker, "w") as f:
        f.write(description)
    print(f"  {sum(sizes) / len(sizes) / 1024:.0f} KB per frame", file=sys.stderr)


if __name__ == "__main__":
    main()
