#!/usr/bin/env python3
"""Soak run: plays levels headless through the script driver for a given time and reports the
program's resident memory every half minute, to show that a long run stays flat.

    tools/soak.py [--minutes 20] [--every 30] [--program build/default/app/pairfall]

It plays like a patient player: free pairs first (table cards and the tops of the two bottom
piles, jokers with anything), a draw when none is free, five draws bought when they run out,
and on to the next level from the result window. Every report line gives the wall time, the
levels finished and the resident memory; the end compares the second half of the run with the
first and exits with status 1 when memory still grew by more than a tenth (and 10 MB).
Not run by CI: it takes as long as it is told to.
"""

import argparse
import json
import os
import re
import subprocess
import sys
import tempfile
import time

JOKER = 14
POOR = 20000  # gold below which the player watches adverts before the next level
ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


class Game:
    """The program on a data folder of its own, one command and one answer at a time."""

    def __init__(self, program, data_dir):
        env = dict(os.environ, SDL_AUDIODRIVER="dummy")
        self.proc = subprocess.Popen(
            [program, "--headless", "--data-dir", data_dir, "--seed", "7", "--script", "-"],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True, env=env)
        self.advert_used = False  # in the level being played
        self.advert_at = -60000.0  # game time of the last free-gold advert, ms

    def ask(self, command):
        self.proc.stdin.write(command + "\n")
        self.proc.stdin.flush()
        answer = self.proc.stdout.readline()
        if not answer:
            raise SystemExit("soak: the program ended after '%s' (status %s)" % (command, self.proc.wait()))
        return answer.strip()

    def state(self):
        return json.loads(self.ask("state"))

    def rss_mb(self):
        with open("/proc/%d/status" % self.proc.pid) as status:
            for line in status:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1]) / 1024.0
        return 0.0

    def quit(self):
        self.ask("quit") if self.proc.poll() is None else None
        self.proc.wait()


def tappable(play):
    """Free table cards and the top card of each bottom pile."""
    cards = [c for c in play["table"] if not c["covered"]]
    piles = {}
    for card in play["bottom"]:
        piles[round(card["x"])] = card
    return cards + list(piles.values())


def free_pair(play):
    cards = tappable(play)
    for i, a in enumerate(cards):
        for b in cards[i + 1:]:
            if a["rank"] == b["rank"] or JOKER in (a["rank"], b["rank"]):
                return a, b
    return None


def step(game):
    """One move of the player; returns True when a level was finished."""
    s = game.state()
    windows = s.get("windows", [])
    # The gold break takes every tap: it is watched to its end.
    if "GoldBreakUI" in windows:
        game.ask("advert complete")
        game.ask("wait 800")
        return False
    # Windows slide in: their buttons take taps once they have arrived.
    if "ClickInfoUI" in windows:  # a notice, read and tapped away
        game.ask("wait 800")
        game.ask("tapname onNext")
        game.ask("wait 800")
        return False
    if "UserPrivacyUI" in windows:
        game.ask("wait 800")
        game.ask("tapname onOK")
        game.ask("wait 800")
        return False
    if "YesNoUI2" in windows:
        game.ask("wait 800")
        price = re.search(r"消耗金币(\d+)", json.dumps(s["windowTexts"], ensure_ascii=False))
        affordable = not price or s["gold"] >= int(price.group(1))
        # Short of gold the prompt offers an advert, once a level; after that the player leaves
        # the level and earns gold elsewhere.
        if affordable or not game.advert_used:
            game.advert_used = game.advert_used or not affordable
            game.ask("tapname onOK")
        else:
            game.ask("tapname onNO")
            game.ask("wait 800")
            if s["screen"] == "play":
                game.ask("tapname btn.onExit")
                game.ask("wait 800")
                game.ask("tapname onExitGame")
            else:
                game.ask("wait 5000")
        game.ask("wait 800")
        return False
    if "NextLevelUI" in windows:
        game.advert_used = False
        game.ask("wait 800")
        game.ask("tapname onNext")
        game.ask("wait 800")
        return True
    if s["screen"] == "home":
        game.ask("tapname onNewGame")
        game.ask("wait 1500")
    elif s["screen"] == "select":
        # Short of gold the player gathers some with the free-gold advert (one every 40
        # seconds) before playing on: the prices within a level grow by half with each purchase.
        # A map that is still locked once the one before it is done is opened with gold.
        if s["gold"] < POOR and game.ask("find onFreeGold") != "[]":
            if s["t"] - game.advert_at > 41000:
                game.advert_at = s["t"]
                game.ask("tapname onFreeGold")
            else:
                game.ask("wait 5000")
        elif game.ask("find onUserUnLock") != "[]":
            game.ask("tapname onUserUnLock")
        else:
            game.ask("tapname btn.onPlay")
        game.ask("wait 800")
    elif s["screen"] == "play":
        play = s["play"]
        if play["ended"]:
            game.ask("wait 1000")
            return False
        # One tap a step, each on a card the state shows now: a card taken by a pair is gone.
        cards = {c["key"]: c for c in tappable(play)}
        selected = cards.get(play["selected"])
        pair = free_pair(play)
        if selected:
            partner = next((c for c in cards.values() if c["key"] != selected["key"] and
                            (c["rank"] == selected["rank"] or JOKER in (c["rank"], selected["rank"]))), None)
            game.ask("tapcard %d" % (partner or selected)["key"])
            game.ask("wait 1200" if partner else "wait 300")
        elif play["selected"] is not None:
            game.ask("wait 300")
        elif pair:
            game.ask("tapcard %d" % pair[0]["key"])
            game.ask("wait 200")
        else:
            # The two drawn cards fly to the bottom row and take taps once they are there.
            game.ask("tapname onMoreCard")
            game.ask("wait 1600")
    else:
        game.ask("wait 500")
    return False


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--minutes", type=float, default=20)
    parser.add_argument("--every", type=float, default=30, help="seconds between reports")
    parser.add_argument("--program", default=os.path.join(ROOT, "build/default/app/pairfall"))
    args = parser.parse_args()

    with tempfile.TemporaryDirectory(prefix="pairfall-soak-") as data_dir:
        game = Game(args.program, data_dir)
        game.ask("wait 1000")
        start = time.monotonic()
        next_report = start
        levels = 0
        samples = []
        print("%8s %7s %9s" % ("seconds", "levels", "rss MB"), flush=True)
        while True:
            now = time.monotonic()
            if now >= next_report:
                rss = game.rss_mb()
                samples.append(rss)
                print("%8.0f %7d %9.1f" % (now - start, levels, rss), flush=True)
                next_report += args.every
                if now - start >= args.minutes * 60:
                    break
            if step(game):
                levels += 1
        game.quit()

    half = len(samples) // 2
    first, second = max(samples[1:half + 1] or samples), max(samples[half:])
    growth = second - first
    print("soak: %d levels; peak %.1f MB in the first half, %.1f MB in the second" % (levels, first, second))
    if growth > max(10.0, first * 0.1):
        print("soak: memory still grows (%.1f MB)" % growth)
        return 1
    print("soak: memory levelled off")
    return 0


if __name__ == "__main__":
    sys.exit(main())
