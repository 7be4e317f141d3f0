#!/usr/bin/python3
"""Makes every sound of the game (assets/sod/*.mp3) from the note lists and recipes below.

sox synthesises each note and effect, this script places the notes on a time line, sox adds
the room and the level, lame encodes MP3. No recorded samples are used; noise comes from
sox in repeatable mode, so the same source gives the same files.

Music tracks loop: notes that ring past the end of a track are folded back onto its start,
and the room is rendered over three passes of the loop with only the middle pass kept, so
the end runs into the start with no click and no gap in the reverb.

Run: python3 tools/sounds/make_sounds.py   (needs sox and lame)
"""
import array
import operator
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
OUT = os.path.join(ROOT, "assets", "sod")

RATE = 32000
MUSIC_KBPS = 56
EFFECT_KBPS = 64
BUDGET_BYTES = 8 * 1024 * 1024
TRACK_SECONDS = (15.0, 25.0)

# Scales as semitone steps from the key note.
MODES = {
    "major": [0, 2, 4, 5, 7, 9, 11],
    "minor": [0, 2, 3, 5, 7, 8, 10],
    "dorian": [0, 2, 3, 5, 7, 9, 10],
    "mixolydian": [0, 2, 4, 5, 7, 9, 10],
    "lydian": [0, 2, 4, 6, 7, 9, 11],
}

# Arpeggio bars: eight eighth-notes, each an index into the chord's tones counted upward
# over octaves (0 root, 1 third, 2 fifth, 3 root an octave up, ...), None for a rest.
A = [0, 1, 2, 3, 2, 1, None, 1]
B = [0, None, 2, None, 4, None, 2, None]
C = [0, 2, 4, 2, 3, 2, 1, None]
D = [2, None, 1, None, 0, 1, 2, 4]
E = [0, 1, 2, 4, 5, 4, 2, 1]
F = [4, 3, 2, None, 3, 2, 1, None]
G = [0, None, None, 2, None, None, 4, None]
H = [1, 2, 3, 2, 4, 3, 2, 1]
I = [3, None, 2, 1, None, 2, 0, None]
J = [0, 2, 1, 3, 2, 4, 3, None]

# name: key (MIDI note of the key tone), mode, tempo, chord degrees (one bar each),
# arpeggio bars (cycled), lead voice, pad voice, level of the arpeggio.
TRACKS = {
    "bg1":   dict(key=60, mode="major", bpm=80, chords=[0, 5, 3, 4, 0, 5, 1, 4], bars=[A, C], lead="pluck", pad="warm"),
    "bg/1":  dict(key=62, mode="major", bpm=84, chords=[0, 4, 5, 3, 0, 4, 3, 4], bars=[B, A], lead="pluck", pad="sine"),
    "bg/2":  dict(key=57, mode="minor", bpm=78, chords=[0, 5, 2, 6, 0, 5, 3, 4], bars=[C], lead="bell", pad="warm"),
    "bg/3":  dict(key=65, mode="major", bpm=92, chords=[0, 3, 4, 0, 5, 3, 1, 4], bars=[E, D], lead="pluck", pad="sine"),
    "bg/4":  dict(key=64, mode="dorian", bpm=79, chords=[0, 3, 0, 3, 6, 3, 4, 0], bars=[G, B], lead="bell", pad="warm"),
    "bg/5":  dict(key=55, mode="mixolydian", bpm=88, chords=[0, 6, 3, 0, 0, 6, 3, 4], bars=[A, H], lead="pluck", pad="warm"),
    "bg/6":  dict(key=63, mode="major", bpm=68, chords=[0, 5, 3, 4, 2, 5], bars=[F, A], lead="soft", pad="sine"),
    "bg/7":  dict(key=58, mode="lydian", bpm=80, chords=[0, 1, 0, 1, 4, 1, 5, 4], bars=[J], lead="bell", pad="sine"),
    "bg/8":  dict(key=62, mode="minor", bpm=96, chords=[0, 6, 5, 6, 0, 6, 5, 4], bars=[H, E], lead="pluck", pad="warm"),
    "bg/9":  dict(key=60, mode="dorian", bpm=70, chords=[0, 3, 4, 3, 0, 6], bars=[I, G], lead="soft", pad="warm"),
    "bg/10": dict(key=67, mode="major", bpm=90, chords=[0, 2, 3, 4, 5, 3, 1, 4], bars=[D, C], lead="bell", pad="sine"),
    "bg/11": dict(key=56, mode="major", bpm=78, chords=[0, 3, 5, 4, 0, 3, 1, 4], bars=[B, J], lead="pluck", pad="warm"),
    "bg/12": dict(key=64, mode="minor", bpm=84, chords=[0, 3, 6, 2, 5, 3, 4, 4], bars=[E, F], lead="soft", pad="sine"),
    "bg/13": dict(key=59, mode="mixolydian", bpm=74, chords=[0, 3, 6, 0, 4, 3], bars=[A, G], lead="bell", pad="warm"),
    "bg/14": dict(key=61, mode="lydian", bpm=94, chords=[0, 1, 4, 0, 0, 1, 5, 4], bars=[C, H, A], lead="pluck", pad="sine"),
    "bg/15": dict(key=66, mode="dorian", bpm=82, chords=[0, 6, 3, 4, 0, 6, 5, 4], bars=[J, D], lead="soft", pad="warm"),
    "bg/16": dict(key=53, mode="major", bpm=86, chords=[0, 4, 5, 2, 3, 0, 3, 4], bars=[H, B], lead="bell", pad="sine"),
}

# Effects: each a list of sox synthesis commands mixed together. A part is
# (start seconds, level, sox arguments after "synth").
EFFECTS = {
    # a soft tap of a card on felt: a short low noise burst with a muted knock
    "selectCard": [(0, 0.8, "0.07 brownnoise lowpass 1800 fade q 0.002 0.07 0.06"),
                   (0, 0.5, "0.06 sine 190 fade q 0.001 0.06 0.055")],
    # a pair is removed: two bell tones a fifth apart
    "selectFinish": [(0, 0.6, "0.9 sine 1318.5 fade l 0.003 0.9 0.88"),
                     (0.07, 0.5, "0.85 sine 1975.5 fade l 0.003 0.85 0.83"),
                     (0, 0.15, "0.6 sine 2637 fade l 0.002 0.6 0.59")],
    # combo: a quick rising arpeggio
    "lianJi": [(0.00, 0.5, "0.5 pluck 523.3 fade q 0.002 0.5 0.45"),
               (0.08, 0.5, "0.5 pluck 659.3 fade q 0.002 0.5 0.45"),
               (0.16, 0.5, "0.5 pluck 784.0 fade q 0.002 0.5 0.45"),
               (0.24, 0.6, "0.7 pluck 1046.5 fade q 0.002 0.7 0.65"),
               (0.24, 0.25, "0.7 sine 1568 fade l 0.002 0.7 0.68")],
    # a pop: a fast falling tone with a breath of noise
    "joker_pop_01": [(0, 0.8, "0.11 sine 1400-260 fade q 0.001 0.11 0.08"),
                     (0, 0.2, "0.03 whitenoise gain -6 highpass 2000 fade q 0.001 0.03 0.025")],
    # coins: a few bright dings falling over each other
    "getGold": [(0.00, 0.35, "0.35 square 2093 lowpass 6000 fade l 0.001 0.35 0.34"),
                (0.00, 0.4, "0.35 sine 3136 fade l 0.001 0.35 0.34"),
                (0.07, 0.35, "0.35 square 2637 lowpass 6000 fade l 0.001 0.35 0.34"),
                (0.07, 0.4, "0.35 sine 3951 fade l 0.001 0.35 0.34"),
                (0.14, 0.35, "0.45 square 3136 lowpass 6000 fade l 0.001 0.45 0.44"),
                (0.14, 0.4, "0.45 sine 4699 fade l 0.001 0.45 0.44")],
    # glass: high partials that do not follow the harmonic series
    "boLi": [(0, 0.45, "0.6 sine 2480 fade l 0.001 0.6 0.59"),
             (0, 0.3, "0.45 sine 3710 fade l 0.001 0.45 0.44"),
             (0, 0.2, "0.3 sine 5230 fade l 0.001 0.3 0.29"),
             (0.012, 0.3, "0.5 sine 2790 fade l 0.001 0.5 0.49")],
    # the button click
    "button1": [(0, 0.7, "0.035 pluck 1500 fade q 0.0005 0.035 0.03"),
                (0, 0.25, "0.02 whitenoise gain -6 highpass 3000 fade q 0.0005 0.02 0.018")],
}


def run(args):
    subprocess.run(args, check=True, stdout=subprocess.DEVNULL)


class Renderer:
    """Synthesises sounds with sox into float arrays, caching each distinct one."""

    def __init__(self, work):
        self.work = work
        self.cache = {}

    def synth(self, spec):
        if spec not in self.cache:
            path = os.path.join(self.work, "n%d.f32" % len(self.cache))
            run(["sox", "-R", "-n", "-r", str(RATE), "-c", "1", "-e", "floating-point", "-b", "32",
                 "-t", "raw", path, "synth"] + spec.split())
            data = array.array("f")
            with open(path, "rb") as f:
                data.frombytes(f.read())
            self.cache[spec] = data
        return self.cache[spec]


def add(line, sound, start, level, wrap):
    """Adds `sound` × level into `line` at sample `start`; what runs past the end folds back
    onto the start when `wrap` (a loop), or is cut otherwise."""
    total = len(line)
    scaled = array.array("f", map(level.__mul__, sound)) if level != 1 else sound
    pos, done = start % total if wrap else start, 0
    while done < len(scaled) and pos < total:
        n = min(len(scaled) - done, total - pos)
        line[pos:pos + n] = array.array("f", map(operator.add, line[pos:pos + n], scaled[done:done + n]))
        done += n
        if not wrap:
            break
        pos = 0


def hz(midi):
    return 440.0 * 2 ** ((midi - 69) / 12.0)


def chord_tone(scale, key, degree, index):
    """The index-th tone of the triad on `degree`, counted upward over octaves."""
    step = degree + 2 * (index % 3)
    octave = index // 3 + step // 7
    return key + scale[step % 7] + 12 * octave


def lead_spec(voice, midi, length):
    f = hz(midi)
    if voice == "pluck":
        return "%.3f pluck %.2f fade q 0.003 %.3f %.3f" % (length, f, length, length * 0.8)
    if voice == "bell":
        return "%.3f sine %.2f fade l 0.004 %.3f %.3f" % (length, f, length, length * 0.95)
    return "%.3f triangle %.2f lowpass 2500 fade h 0.03 %.3f %.3f" % (length, f, length, length * 0.85)


def pad_spec(voice, midi, length):
    f = hz(midi)
    kind = "triangle" if voice == "warm" else "sine"
    extra = " lowpass 1200" if voice == "warm" else ""
    # Long rises and falls so that neighbouring chords cross-fade.
    return "%.3f %s %.2f%s fade h %.3f %.3f %.3f" % (length, kind, f, extra, length * 0.35, length, length * 0.45)


def render_track(r, name, t):
    scale = MODES[t["mode"]]
    beat = 60.0 / t["bpm"]
    bar = 4 * beat
    seconds = bar * len(t["chords"])
    if not TRACK_SECONDS[0] <= seconds <= TRACK_SECONDS[1]:
        sys.exit("%s: %.1f s long, outside %s" % (name, seconds, TRACK_SECONDS))
    total = int(round(seconds * RATE))
    line = array.array("f", bytes(4 * total))
    key = t["key"]
    for i, degree in enumerate(t["chords"]):
        start = i * bar
        # pad: the triad an octave below the key, ringing into the next chord
        for index in range(3):
            add(line, r.synth(pad_spec(t["pad"], chord_tone(scale, key - 12, degree, index), bar * 1.5)),
                int(round((start - bar * 0.25) * RATE)), 0.16, True)
        # bass: the chord's root two octaves down, on beats 1 and 3
        root = chord_tone(scale, key - 24, degree, 0)
        for b in (0, 2):
            add(line, r.synth("%.3f sine %.2f fade q 0.01 %.3f %.3f" % (beat * 1.8, hz(root), beat * 1.8, beat * 1.2)),
                int(round((start + b * beat) * RATE)), 0.22, True)
        # lead: the arpeggio bar over the chord
        pattern = t["bars"][i % len(t["bars"])]
        for step, index in enumerate(pattern):
            if index is None:
                continue
            length = beat * (1.6 if t["lead"] == "pluck" else 1.2)
            add(line, r.synth(lead_spec(t["lead"], chord_tone(scale, key, degree, index), length)),
                int(round((start + step * beat / 2) * RATE)), 0.22, True)
    return line, total


def write_raw(path, line):
    # sox clips float input outside -1..1 as it reads it; the level is set afterwards.
    peak = max(map(abs, line)) or 1.0
    with open(path, "wb") as f:
        array.array("f", map((0.5 / peak).__mul__, line)).tofile(f)


def encode(raw, out, kbps, post):
    wav = raw + ".wav"
    run(["sox", "-V1", "-R", "-t", "raw", "-r", str(RATE), "-c", "1", "-e", "floating-point", "-b", "32", raw,
         "-b", "16", wav] + post)
    os.makedirs(os.path.dirname(out), exist_ok=True)
    run(["lame", "--quiet", "--noreplaygain", "-m", "m", "-b", str(kbps), "-q", "2", wav, out])


def make_music(r, work, name, t):
    line, total = render_track(r, name, t)
    raw = os.path.join(work, name.replace("/", "_") + ".f32")
    # Three passes through the room; the middle one carries the tail of the pass before it.
    write_raw(raw, line + line + line)
    encode(raw, os.path.join(OUT, name + ".mp3"), MUSIC_KBPS,
           ["reverb", "45", "50", "70", "trim", "%ds" % total, "%ds" % total, "gain", "-n", "-6"])


def make_win(r, work):
    """The result jingle: a rising arpeggio that settles on a held chord and fades out."""
    seconds = 3.6
    line = array.array("f", bytes(4 * int(seconds * RATE)))
    notes = [72, 76, 79, 84, 88]
    for i, m in enumerate(notes):
        add(line, r.synth(lead_spec("pluck", m, 1.2)), int(i * 0.11 * RATE), 0.3, False)
        add(line, r.synth(lead_spec("bell", m + 12, 0.8)), int(i * 0.11 * RATE), 0.08, False)
    for m in (60, 64, 67, 72):
        add(line, r.synth("2.9 triangle %.2f lowpass 1800 fade h 0.05 2.9 1.8" % hz(m)), int(0.55 * RATE), 0.14, False)
    add(line, r.synth(lead_spec("bell", 96, 2.2)), int(0.55 * RATE), 0.12, False)
    raw = os.path.join(work, "win.f32")
    write_raw(raw, line)
    encode(raw, os.path.join(OUT, "win.mp3"), MUSIC_KBPS, ["reverb", "40", "50", "60", "fade", "q", "0", str(seconds), "0.6", "gain", "-n", "-4"])


def make_effect(r, work, name, parts):
    length = max(start + float(spec.split()[0]) for start, _, spec in parts) + 0.02
    line = array.array("f", bytes(4 * int(length * RATE)))
    for start, level, spec in parts:
        add(line, r.synth(spec), int(start * RATE), level, False)
    raw = os.path.join(work, name + ".f32")
    write_raw(raw, line)
    encode(raw, os.path.join(OUT, name + ".mp3"), EFFECT_KBPS, ["reverb", "15", "50", "30", "gain", "-n", "-3"])


def main():
    for tool in ("sox", "lame"):
        if not shutil.which(tool):
            sys.exit("make_sounds: %s is not installed" % tool)
    work = tempfile.mkdtemp(prefix="pf_sounds_")
    try:
        r = Renderer(work)
        for name, parts in EFFECTS.items():
            make_effect(r, work, name, parts)
        make_win(r, work)
        for name, t in TRACKS.items():
            make_music(r, work, name, t)
    finally:
        shutil.rmtree(work)
    size = sum(os.path.getsize(os.path.join(d, f)) for d, _, fs in os.walk(OUT) for f in fs)
    if size > BUDGET_BYTES:
        sys.exit("make_sounds: assets/sod holds %d bytes, over the %d budget" % (size, BUDGET_BYTES))
    print("wrote assets/sod: %d files, %.2f MB" % (sum(len(fs) for _, _, fs in os.walk(OUT)), size / 1048576.0))


if __name__ == "__main__":
    main()
