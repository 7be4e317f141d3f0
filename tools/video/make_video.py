#!/usr/bin/python3
"""Makes the home screen's background video, assets/mp4/1.mp4, with the ffmpeg command.

The picture is computed, not filmed: a slow night-blue gradient with soft glowing lights
drifting over it. Every movement is a whole number of turns over the clip's length, so the
last frame runs into the first and the clip loops without a jump. It is drawn small and
scaled up, since nothing in it is sharp.

Run: python3 tools/video/make_video.py   (needs ffmpeg with libx264)
"""
import math
import os
import shutil
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
OUTPUT = os.path.join(ROOT, "assets", "mp4", "1.mp4")

WIDTH, HEIGHT = 480, 960
DRAW_W, DRAW_H = 120, 240  # the drawing size; scaled up 4 × at the end
FPS = 25
SECONDS = 10
BUDGET_BYTES = 2 * 1024 * 1024

TOP = (14, 24, 58)      # deep night blue
BOTTOM = (46, 20, 70)   # violet
# Lights: centre (fraction of the width and height), drift (fraction), turns over the clip
# in x and y, radius (fraction of the width), colour, brightness, phase.
LIGHTS = [
    (0.25, 0.20, 0.10, 0.05, 1, 1, 0.22, (255, 200, 120), 0.55, 0.0),
    (0.75, 0.32, 0.08, 0.06, 1, 2, 0.18, (120, 220, 255), 0.45, 1.3),
    (0.40, 0.55, 0.12, 0.04, 2, 1, 0.26, (200, 140, 255), 0.40, 2.1),
    (0.70, 0.72, 0.09, 0.05, 1, 1, 0.20, (255, 170, 200), 0.40, 3.7),
    (0.20, 0.85, 0.07, 0.04, 1, 2, 0.16, (140, 255, 220), 0.35, 4.4),
    (0.55, 0.10, 0.06, 0.03, 2, 1, 0.14, (255, 240, 180), 0.35, 5.2),
    (0.85, 0.50, 0.05, 0.06, 1, 1, 0.12, (255, 255, 255), 0.25, 0.9),
]


def wave(turns, phase):
    """sin of `turns` whole turns over the clip's length, as an ffmpeg expression."""
    return "sin(%d*2*PI*T/%d+%.3f)" % (turns, SECONDS, phase)


def channel(c):
    # The gradient tilts gently from side to side over the clip.
    mix = "clip(Y/H+0.08*sin(2*PI*T/%d+PI*X/W),0,1)" % SECONDS
    parts = ["(%d+(%d-%d)*%s)" % (TOP[c], BOTTOM[c], TOP[c], mix)]
    for cx, cy, dx, dy, kx, ky, r, colour, level, phase in LIGHTS:
        x = "W*(%.3f+%.3f*%s)" % (cx, dx, wave(kx, phase))
        y = "H*(%.3f+%.3f*%s)" % (cy, dy, wave(ky, phase + 1.7))
        rad = "%.2f" % (r * DRAW_W)
        pulse = "(0.8+0.2*%s)" % wave(1, phase + 0.6)
        parts.append("%.1f*%s*exp(-(pow(X-%s,2)+pow(Y-%s,2))/pow(%s,2))" % (colour[c] * level, pulse, x, y, rad))
    return "clip(%s,0,255)" % "+".join(parts)


def main():
    if not shutil.which("ffmpeg"):
        sys.exit("make_video: ffmpeg is not installed")
    os.makedirs(os.path.dirname(OUTPUT), exist_ok=True)
    source = "nullsrc=s=%dx%d:r=%d:d=%d,format=gbrp,geq=r='%s':g='%s':b='%s'" % (
        DRAW_W, DRAW_H, FPS, SECONDS, channel(0), channel(1), channel(2))
    cmd = ["ffmpeg", "-nostdin", "-loglevel", "error", "-y", "-f", "lavfi", "-i", source,
           "-vf", "scale=%d:%d:flags=bicubic,format=yuv420p" % (WIDTH, HEIGHT),
           # Tuned for decoding: the home screen decodes it all the time it shows. A third of that
           # work goes without the entropy coder and filters fastdecode turns off, and as much
           # again with each frame predicted from the one before it alone: no B-frames, one
           # reference frame, so the decoder also holds fewer frames.
           "-c:v", "libx264", "-preset", "slow", "-tune", "fastdecode", "-crf", "20", "-g", str(FPS * 2),
           "-x264-params", "ref=1:bframes=0",
           "-threads", "1",
           "-pix_fmt", "yuv420p", "-movflags", "+faststart", "-map_metadata", "-1",
           "-fflags", "+bitexact", "-flags:v", "+bitexact", OUTPUT]
    subprocess.run(cmd, check=True)
    size = os.path.getsize(OUTPUT)
    if size > BUDGET_BYTES:
        sys.exit("make_video: %s is %d bytes, over the %d budget" % (OUTPUT, size, BUDGET_BYTES))
    print("wrote assets/mp4/1.mp4 (%.2f MB)" % (size / 1048576.0))


if __name__ == "__main__":
    main()
