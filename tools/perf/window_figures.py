#!/usr/bin/python3
"""Measures the real program in a real window on a private X server.

Usage: window_figures.py PAIRFALL_BINARY [--runs N] [--seconds S] [--compare OTHER_BINARY]

Prints, for the window the program opens on its own:
- start-up: from exec to the window mapped, and to the home screen ready (its buttons on
  screen), the median of N starts on a saved game;
- idle CPU as a share of one core over S seconds (default 10) at home (its video playing),
  at level select and on the level-100 table at rest, summed over every thread of the
  process from /proc/PID/task/*/schedstat;
- peak resident memory (VmHWM), the resident memory then (VmRSS) and the thread count after
  each of those scenes, which follow one another in one run;
- the same scenes again in a scaled window: the window opens at 720 x 1440 (one and a half
  times the stage), as it does where the player left it at that size.

In the same run it measures the baseline: the same program drawing every frame in full with
the accelerated renderer, as it did before it drew only what changed (--redraw-every-frame
--renderer accelerated); and, with --compare, another build of the program as it starts.

The saves come from the game itself: a headless run gives consent on a fresh data folder,
and a copy of that save gets maps 1-4 complete and map 5 up to level 99, so that the play
button of map 5 starts level 100. Positions to click are asked of the headless program
(`find`), so they follow the libraries.
"""
import argparse
import ctypes
import json
import os
import shutil
import sqlite3
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))


class XDisplay:
    """The few Xlib calls needed to find the game's window and read its pixels."""

    class Attributes(ctypes.Structure):
        _fields_ = [('x', ctypes.c_int), ('y', ctypes.c_int), ('width', ctypes.c_int),
                    ('height', ctypes.c_int), ('border_width', ctypes.c_int), ('depth', ctypes.c_int),
                    ('visual', ctypes.c_void_p), ('root', ctypes.c_ulong), ('class_', ctypes.c_int),
                    ('bit_gravity', ctypes.c_int), ('win_gravity', ctypes.c_int),
                    ('backing_store', ctypes.c_int), ('backing_planes', ctypes.c_ulong),
                    ('backing_pixel', ctypes.c_ulong), ('save_under', ctypes.c_int),
                    ('colormap', ctypes.c_ulong), ('map_installed', ctypes.c_int),
                    ('map_state', ctypes.c_int), ('all_event_masks', ctypes.c_long),
                    ('your_event_mask', ctypes.c_long), ('do_not_propagate_mask', ctypes.c_long),
                    ('override_redirect', ctypes.c_int), ('screen', ctypes.c_void_p)]

    IS_VIEWABLE = 2
    Z_PIXMAP = 2

    def __init__(self, name):
        x = ctypes.cdll.LoadLibrary('libX11.so.6')
        x.XOpenDisplay.restype = ctypes.c_void_p
        x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x.XDefaultRootWindow.restype = ctypes.c_ulong
        x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        x.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                                 ctypes.POINTER(ctypes.c_ulong),
                                 ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)),
                                 ctypes.POINTER(ctypes.c_uint)]
        x.XGetWindowAttributes.argtypes = [ctypes.c_void_p, ctypes.c_ulong,
                                           ctypes.POINTER(XDisplay.Attributes)]
        x.XFree.argtypes = [ctypes.c_void_p]
        x.XDefaultVisual.restype = ctypes.c_void_p
        x.XDefaultVisual.argtypes = [ctypes.c_void_p, ctypes.c_int]
        x.XDefaultDepth.argtypes = [ctypes.c_void_p, ctypes.c_int]
        x.XCreateImage.restype = ctypes.c_void_p
        x.XCreateImage.argtypes = [ctypes.c_void_p, ctypes.c_void_p, ctypes.c_uint, ctypes.c_int,
                                   ctypes.c_int, ctypes.c_void_p, ctypes.c_uint, ctypes.c_uint,
                                   ctypes.c_int, ctypes.c_int]
        x.XGetSubImage.restype = ctypes.c_void_p
        x.XGetSubImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                   ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int,
                                   ctypes.c_void_p, ctypes.c_int, ctypes.c_int]
        x.XSetErrorHandler.argtypes = [ctypes.c_void_p]
        x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        self.x = x
        self.dpy = x.XOpenDisplay(name.encode())
        if not self.dpy:
            raise RuntimeError(f'cannot open the display {name}')
        # A window that goes away between two calls is not an error worth stopping for.
        self._ignore = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)(lambda d, e: 0)
        x.XSetErrorHandler(self._ignore)
        self.root = x.XDefaultRootWindow(self.dpy)
        self.pixel_buf = ctypes.create_string_buffer(4)
        self.image = x.XCreateImage(self.dpy, x.XDefaultVisual(self.dpy, 0), x.XDefaultDepth(self.dpy, 0),
                                    self.Z_PIXMAP, 0, ctypes.cast(self.pixel_buf, ctypes.c_void_p), 1, 1, 32, 4)

    def mapped_window(self):
        """The first viewable top-level window of some size, as (id, x, y), or None."""
        root, parent = ctypes.c_ulong(), ctypes.c_ulong()
        children, n = ctypes.POINTER(ctypes.c_ulong)(), ctypes.c_uint()
        if not self.x.XQueryTree(self.dpy, self.root, ctypes.byref(root), ctypes.byref(parent),
                                 ctypes.byref(children), ctypes.byref(n)):
            return None
        found = None
        for i in range(n.value):
            a = XDisplay.Attributes()
            if (self.x.XGetWindowAttributes(self.dpy, children[i], ctypes.byref(a))
                    and a.map_state == self.IS_VIEWABLE and a.width >= 100):
                found = (children[i], a.x, a.y)
        if children:
            self.x.XFree(children)
        return found

    def pixel(self, x, y):
        """0xRRGGBB of one screen pixel, or None. The screen, not the window, is read: a GL
        window may have a visual of its own that the image does not match."""
        if not self.x.XGetSubImage(self.dpy, self.root, x, y, 1, 1, 0xFFFFFFFF, self.Z_PIXMAP, self.image, 0, 0):
            return None
        b = self.pixel_buf.raw
        return b[2] << 16 | b[1] << 8 | b[0]


def close_enough(a, b, tolerance=6):
    return a is not None and b is not None and all(
        abs((a >> s & 0xFF) - (b >> s & 0xFF)) <= tolerance for s in (0, 8, 16))


class Headless:
    """The program headless on the manual clock, one script-driver command at a time."""

    def __init__(self, binary, data_dir):
        self.proc = subprocess.Popen([binary, '--data-dir', data_dir, '--script', '-'], text=True,
                                     stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     stderr=subprocess.DEVNULL, env=dict(os.environ, SDL_AUDIODRIVER='dummy'))

    def cmd(self, line):
        self.proc.stdin.write(line + '\n')
        self.proc.stdin.flush()
        answer = self.proc.stdout.readline().strip()
        if not answer:
            raise RuntimeError(f'the headless game stopped at {line!r}')
        return json.loads(answer) if answer[:1] in '[{' else answer

    def centre(self, path):
        found = self.cmd(f'find {path}')
        if not found:
            raise RuntimeError(f'nothing named {path} on the screen')
        b = found[0]
        return round(b['x'] + b['w'] / 2), round(b['y'] + b['h'] / 2)

    def close(self):
        self.cmd('quit')
        self.proc.wait()


SCALED = 1.5  # the scaled window: 720 x 1440, the stage one and a half times over, no bars


def placed(save, work, name, scale):
    """A copy of a save whose window opens at the stage's size times `scale`, top left."""
    copy = os.path.join(work, name)
    shutil.copytree(save, copy)
    db = next(os.path.join(copy, n) for n in os.listdir(copy) if n.endswith('.db'))
    place = {'x': 0, 'y': 0, 'width': round(480 * scale), 'height': round(960 * scale), 'fullscreen': False}
    with sqlite3.connect(db) as c:
        c.execute("insert or replace into store (key, value) values ('WINDOW', ?)", (json.dumps(place),))
    return copy


def make_saves(binary, work):
    """A consented save, one with level 100 next, and the stage points of the buttons."""
    consent = os.path.join(work, 'consent')
    g = Headless(binary, consent)
    with open(os.path.join(ROOT, 'tools/screens/consent-only.txt'), encoding='utf-8') as f:
        for line in f:
            if line.strip() and not line.startswith('#'):
                g.cmd(line.strip())
    g.close()

    level100 = os.path.join(work, 'level100')
    shutil.copytree(consent, level100)
    db = next(os.path.join(level100, n) for n in os.listdir(level100) if n.endswith('.db'))
    with sqlite3.connect(db) as c:
        demo = json.loads(c.execute("select value from store where key='demo'").fetchone()[0])
        for i, m in enumerate(demo['levelData']):
            done = 20 if i < 4 else 19
            m['lastLevel'], m['starLevel'] = done, 3 * done
            for lv in m['levelList'][:done]:
                lv['starLevel'] = lv['starLevelNum'] = 3
        demo['bigLevel'] = len(demo['levelData'])
        c.execute("update store set value=? where key='demo'", (json.dumps(demo),))

    # Where the buttons are, on the same save the window will use.
    probe = os.path.join(work, 'probe')
    shutil.copytree(level100, probe)
    g = Headless(binary, probe)
    points = {'home': g.centre('onNewGame')}
    # Points on the home screen's play button and title, away from their captions.
    b = g.cmd('find onNewGame')[0]
    points['ready'] = [(round(b['x'] + 14), round(b['y'] + b['h'] - 22)),
                       (round(b['x'] + b['w'] - 14), round(b['y'] + b['h'] - 22))]
    g.cmd('tapname onNewGame')
    g.cmd('wait 1500')
    points['play'] = g.centre('btn.onPlay')
    g.cmd('tapname btn.onPlay')
    g.cmd('wait 600')
    points['ok'] = g.centre('onOK')
    g.close()
    shutil.rmtree(probe)
    return consent, level100, points


def start_xvfb():
    r, w = os.pipe()
    # Tall enough for the stage at its own size and for the scaled window.
    xvfb = subprocess.Popen(['Xvfb', '-displayfd', str(w), '-screen', '0', '1600x1600x24', '-nolisten', 'tcp'],
                            pass_fds=(w,), stderr=subprocess.DEVNULL)
    os.close(w)
    with os.fdopen(r) as f:
        number = f.readline().strip()
    if not number:
        raise RuntimeError('Xvfb did not start')
    return xvfb, ':' + number


def cpu_ns(pid):
    total = 0
    for tid in os.listdir(f'/proc/{pid}/task'):
        try:
            with open(f'/proc/{pid}/task/{tid}/schedstat') as f:
                total += int(f.read().split()[0])
        except (OSError, ValueError, IndexError):
            pass  # a thread that ended meanwhile
    return total


def status(pid, field):
    with open(f'/proc/{pid}/status') as f:
        for line in f:
            if line.startswith(field + ':'):
                return int(line.split()[1])
    return 0


def launch(binary, data_dir, display, flags=()):
    env = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER=os.environ.get('SDL_AUDIODRIVER', 'dummy'))
    env.pop('WAYLAND_DISPLAY', None)
    return subprocess.Popen([binary, '--data-dir', data_dir, *flags], env=env, stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)


def wait_until_ready(x, proc, started, points, limit=20.0):
    """Polls the screen from the start: (ms to the window mapped, ms to home ready, window)."""
    mapped_at, window = None, None
    samples = []
    while time.monotonic() - started < limit and proc.poll() is None:
        now = time.monotonic()
        if window is None:
            found = x.mapped_window()
            if found:
                window, mapped_at = found, now
            continue
        samples.append((now, [x.pixel(window[1] + px, window[2] + py) for px, py in points]))
        # Settled once the points have kept their colours for a second.
        if len(samples) > 50 and now - samples[0][0] > 1.5:
            final = samples[-1][1]
            if all(close_enough(a, b) for s in samples if s[0] > now - 1.0 for a, b in zip(s[1], final)):
                break
    if window is None:
        raise RuntimeError('the window never appeared')
    final = samples[-1][1]
    ready_at = samples[-1][0]
    for t, colours in reversed(samples):
        if not all(close_enough(a, b) for a, b in zip(colours, final)):
            break
        ready_at = t
    return (mapped_at - started) * 1000, (ready_at - started) * 1000, window


def click(display, window, point):
    x, y = window[1] + point[0], window[2] + point[1]
    subprocess.run(['xdotool', 'mousemove', str(x), str(y), 'click', '1'], check=True,
                   env=dict(os.environ, DISPLAY=display))


def idle(pid, seconds):
    before, t0 = cpu_ns(pid), time.monotonic()
    time.sleep(seconds)
    used, elapsed = cpu_ns(pid) - before, time.monotonic() - t0
    return 100.0 * used / (elapsed * 1e9)


def stop(proc):
    proc.terminate()
    try:
        proc.wait(10)
    except subprocess.TimeoutExpired:
        proc.kill()
        proc.wait()


def start_up(binary, flags, consent, points, display, x, work, runs):
    """Milliseconds from exec to the window mapped and to the home screen ready, per start."""
    mapped, ready = [], []
    for i in range(runs):
        data = os.path.join(work, f'start{i}')
        shutil.rmtree(data, ignore_errors=True)
        shutil.copytree(consent, data)
        started = time.monotonic()
        proc = launch(binary, data, display, flags)
        m, r, _ = wait_until_ready(x, proc, started, points['ready'])
        mapped.append(m)
        ready.append(r)
        stop(proc)
    return mapped, ready


def scenes(binary, flags, save, scale, points, display, x, work, seconds):
    """Per scene, (CPU %, peak MB, RSS MB, threads), in a window at the stage's size times `scale`."""
    def at(p):
        return round(p[0] * scale), round(p[1] * scale)

    data = os.path.join(work, 'scenes')
    shutil.rmtree(data, ignore_errors=True)
    shutil.copytree(save, data)
    started = time.monotonic()
    proc = launch(binary, data, display, flags)
    _, _, window = wait_until_ready(x, proc, started, [at(p) for p in points['ready']])
    figures = []
    for name, clicks in SCENES:
        for p in clicks:
            click(display, window, at(points[p]))
            time.sleep(0.8)
        time.sleep(3)  # the screen's entrance and the deal settle first
        cpu = idle(proc.pid, seconds)
        figures.append((name, cpu, status(proc.pid, 'VmHWM') / 1024, status(proc.pid, 'VmRSS') / 1024,
                        status(proc.pid, 'Threads')))
    stop(proc)
    return figures


SCENES = [('home (video playing)', []), ('level select', ['home']), ('level 100 table at rest', ['play', 'ok'])]


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument('binary')
    ap.add_argument('--runs', type=int, default=5, help='starts measured for the start-up figures')
    ap.add_argument('--seconds', type=float, default=10, help='length of each idle measurement')
    ap.add_argument('--compare', help='another build of the program, measured the same way')
    args = ap.parse_args()
    binary = os.path.abspath(args.binary)
    programs = [('this program', binary, []),
                ('baseline: every frame in full, accelerated', binary,
                 ['--redraw-every-frame', '--renderer', 'accelerated'])]
    if args.compare:
        programs.append(('compared: ' + args.compare, os.path.abspath(args.compare), []))

    work = tempfile.mkdtemp(prefix='pf-window-figures-')
    xvfb, display = start_xvfb()
    try:
        consent, level100, points = make_saves(binary, work)
        level100_scaled = placed(level100, work, 'level100-scaled', SCALED)
        x = XDisplay(display)
        for label, program, flags in programs:
            mapped, ready = start_up(program, flags, consent, points, display, x, work, args.runs)
            print(label)
            print(f'  start to window mapped: {statistics.median(mapped):5.0f} ms   '
                  f'(runs: {", ".join(f"{v:.0f}" for v in mapped)})')
            print(f'  start to home ready:    {statistics.median(ready):5.0f} ms   '
                  f'(runs: {", ".join(f"{v:.0f}" for v in ready)})')
            for window, save, scale in (('480 x 960', level100, 1),
                                        (f'{480 * SCALED:.0f} x {960 * SCALED:.0f}', level100_scaled, SCALED)):
                figures = scenes(program, flags, save, scale, points, display, x, work, args.seconds)
                print(f'  window {window}: idle CPU over {args.seconds:g} s (% of a core), '
                      'peak and resident memory, threads:')
                for name, cpu, peak, rss, threads in figures:
                    print(f'    {name:26} {cpu:7.2f} %   peak {peak:6.1f} MB   now {rss:6.1f} MB   {threads} threads')
                sys.stdout.flush()
    finally:
        xvfb.terminate()
        xvfb.wait()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == '__main__':
    sys.exit(main())
