#!/usr/bin/env python3
"""Compares two pictures of the same size: the share of pixels whose colour differs by more
than a small step in any channel (what the eye would call another colour, not a rounding),
and the mean difference per channel. Writes a picture of where they differ.

    compare.py A.png B.png DIFFERENCE.png   (prints one JSON line)"""
import json
import sys

from PIL import Image, ImageChops

STEP = 24  # of 255: antialiasing and blending roundings stay below it


def main():
    a = Image.open(sys.argv[1]).convert('RGB')
    b = Image.open(sys.argv[2]).convert('RGB')
    if a.size != b.size:
        print(json.dumps({'error': 'sizes differ', 'a': a.size, 'b': b.size}))
        return 1
    diff = ImageChops.difference(a, b)
    channels = diff.split()
    worst = ImageChops.lighter(ImageChops.lighter(channels[0], channels[1]), channels[2])
    histogram = worst.histogram()
    total = a.size[0] * a.size[1]
    different = sum(histogram[STEP + 1:])
    mean = sum(sum(i * n for i, n in enumerate(c.histogram())) for c in channels) / (3.0 * total)
    worst.point(lambda v: 255 if v > STEP else 0).save(sys.argv[3])
    print(json.dumps({'size': a.size, 'differentShare': round(different / total, 5),
                      'meanDifference': round(mean, 3), 'step': STEP}))
    return 0


if __name__ == '__main__':
    sys.exit(main())
