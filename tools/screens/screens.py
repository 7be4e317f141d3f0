#!/usr/bin/python3
"""Plays the real game headless through the script driver and shoots its screens.

Usage: screens.py PAIRFALL_BINARY OUT_DIR WORK_DIR [LANGUAGE]

Each session starts the program on a fresh data directory with a fixed seed and talks to
it through `--script -`. Fixed screens come from the plain script files next to this one
(their `shot NAME.png` lines write into OUT_DIR); whole levels are played here by reading
`state` and tapping cards, so the save a later screen needs is made by playing.
"""
import json
import os
import re
import subprocess
import sys
from collections import Counter

HERE = os.path.dirname(os.path.abspath(__file__))


class Game:
    """One run of the program, driven line by line through a pipe."""

    language = None  # the --lang of every run; None for the locale's choice

    def __init__(self, binary, data_dir, seed, out_dir, extra=()):
        os.makedirs(data_dir, exist_ok=True)
        lang = ('--lang', Game.language) if Game.language else ()
        self.proc = subprocess.Popen(
            [binary, '--headless', '--data-dir', data_dir, '--seed', str(seed), *lang, *extra,
             '--script', '-'],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
            text=True, bufsize=1, cwd=out_dir)

    def cmd(self, line):
        self.proc.stdin.write(line + '\n')
        self.proc.stdin.flush()
        answer = self.proc.stdout.readline()
        if not answer:
            err = self.proc.stderr.read().strip()
            raise RuntimeError(f'the game stopped at {line!r} (status {self.proc.wait()}): {err}')
        answer = answer.strip()
        return json.loads(answer) if answer[:1] in '[{' else answer

    def state(self):
        return self.cmd('state')

    def shot(self, name):
        print('  ' + name, flush=True)
        self.cmd(f'shot {name}.png')

    def run_file(self, name):
        """Runs a plain script file of this folder, line by line."""
        with open(os.path.join(HERE, name), encoding='utf-8') as f:
            for raw in f:
                line = raw.strip()
                if not line or line.startswith('#'):
                    continue
                if line.startswith('shot '):
                    print('  ' + line[5:].removesuffix('.png'), flush=True)
                self.cmd(line)

    def close(self):
        if self.proc.poll() is None:
            self.cmd('quit')
        self.proc.wait()


def free_cards(s):
    return [c for c in s['play']['table'] if not c['covered']]


def pile_tops(s):
    tops = {}
    for c in s['play']['bottom']:
        tops[c['x']] = c
    return [c for c in tops.values() if not c['covered']]


def matches(a, b):
    return a['key'] != b['key'] and (a['rank'] == b['rank'] or 14 in (a['rank'], b['rank']))


def find_pair(s, kinds=('table', 'mixed', 'piles')):
    """Two free cards that pair, of the first of kinds that has one: two table cards,
    a table card and a pile top, or the two pile tops."""
    table, tops = free_cards(s), pile_tops(s)
    groups = {'table': (table, table), 'mixed': (table, tops), 'piles': (tops, tops)}
    for kind in kinds:
        left, right = groups[kind]
        for a in left:
            for b in right:
                if matches(a, b):
                    return a['key'], b['key']
    return None


def level_running(s):
    return s.get('screen') == 'play' and not s['play']['ended'] and not s['windows']


def gold_amount(text):
    """A price as the prompt writes it: 3375, or 1万5000 for fifteen thousand; in English
    "Costs 15,000 gold"."""
    m = re.search(r'Costs ([\d,]+) gold', text)
    if m:
        return int(m.group(1).replace(',', ''))
    m = re.search(r'消耗金币(?:(\d+)万)?(\d*)', text)
    return int(m.group(1) or 0) * 10000 + int(m.group(2) or 0)


def buy(g, button):
    """Taps a table button that sells something and answers its prompt with yes. When gold
    is short, it says no and lets the gold of one a second grow first (quick on the manual
    clock)."""
    g.cmd(f'tapname {button}')
    g.cmd('wait 600')
    s = g.state()
    if 'YesNoUI2' not in s['windows']:
        return
    price = gold_amount(' '.join(sum(s['windowTexts'], [])))
    if price > s['gold']:
        g.cmd('tapname onNO')
        g.cmd(f'wait {(price - s["gold"] + 2) * 1000}')
        g.cmd(f'tapname {button}')
        g.cmd('wait 600')
    g.cmd('tapname onOK')
    g.cmd('wait 1600')


def take_pair(g, keys):
    g.cmd(f'tapcard {keys[0]}')
    g.cmd(f'tapcard {keys[1]}')
    g.cmd('wait 1200')


def draw(g):
    """Draws two cards; with none left, buys five more."""
    if g.state()['play']['draws'] > 0:
        g.cmd('tapname onMoreCard')
        g.cmd('wait 1100')
    else:
        buy(g, 'onMoreCard')


def pairs_among_themselves(cards):
    """Whether the cards can all be paired with each other (jokers pair with anything)."""
    jokers = sum(c['rank'] == 14 for c in cards)
    odd = sum(n % 2 for n in Counter(c['rank'] for c in cards if c['rank'] != 14).values())
    return odd <= jokers and (jokers - odd) % 2 == 0


def spend_draws(g):
    while g.state()['play']['draws'] > 0:
        g.cmd('tapname onMoreCard')
        g.cmd('wait 1100')


def play_level(g, few_stars=False, max_steps=400):
    """Plays the level on the table until it ends.

    Every pair and every draw left at the end fill the star bar. few_stars spends the
    draws at the deal, and again once the cards left on the table are all free and pair
    among themselves, and buys jokers rather than draws, so that the level ends with no
    draws left and few pairs made."""
    if few_stars:
        spend_draws(g)
    for _ in range(max_steps):
        s = g.state()
        if not level_running(s):
            return s
        table = s['play']['table']
        if (few_stars and s['play']['draws'] > 0 and not any(c['covered'] for c in table)
                and pairs_among_themselves(table)):
            spend_draws(g)
            continue
        keys = find_pair(s)
        if keys:
            take_pair(g, keys)
        elif few_stars and s['play']['draws'] == 0:
            buy(g, 'onProp1')
        else:
            draw(g)
    s = g.state()
    raise RuntimeError(f'level {s["level"]} did not end: {s["windows"]} {s["windowTexts"]} '
                       f'{s["messages"]} {s["gold"]} {s["play"]["draws"]}')


def top_up_gold(g, least):
    """At level select: rewarded adverts for gold, one every 40 s, until there is enough."""
    while g.state()['gold'] < least:
        g.cmd('wait 41000')
        g.cmd('tapname onFreeGold')
        g.cmd('wait 600')
        g.cmd('tapname onOK')
        g.cmd('wait 600')
        g.cmd('advert complete')
        g.cmd('wait 600')
        g.cmd('tapname onNext')
        g.cmd('wait 800')


def start_next_level(g):
    """From level select: the map's play button, then yes to the price."""
    g.cmd('tapname btn.onPlay')
    g.cmd('wait 500')
    g.cmd('tapname onOK')
    g.cmd('wait 1500')
    s = g.state()
    if s['screen'] != 'play':
        raise RuntimeError(f'no level started: {s["windows"]} {s["windowTexts"]}')
    return s


def finish_level(g):
    """Lets the level-end count run out, then leaves the result window to level select."""
    g.cmd('wait 6000')
    s = g.state()
    if s['windows'] != ['NextLevelUI']:
        raise RuntimeError(f'no result window: {s["windows"]} {s["windowTexts"]} {s["messages"]}')
    # "返回选关"; "继续" offers the next level for its price instead
    g.cmd('tapname backMenu')
    g.cmd('wait 1500')


def session_first_start(binary, out, work):
    """A first start: consent, home, level select and its windows, the first levels."""
    g = Game(binary, os.path.join(work, 'first'), 1, out)
    g.run_file('first-start.txt')

    # Level 1 has draws left at its end: shoot the count while it runs, then the result.
    play_level(g)
    g.cmd('wait 700')
    g.shot('level-end-count')
    g.cmd('wait 5000')
    g.shot('level-result')
    g.cmd('tapname backMenu')
    g.cmd('wait 1500')

    for _ in range(2, 6):
        start_next_level(g)
        play_level(g)
        finish_level(g)

    # Level 6 deals cards with a life: two moves, then a free card selected.
    start_next_level(g)
    for _ in range(2):
        keys = find_pair(g.state())
        take_pair(g, keys) if keys else draw(g)
    s = g.state()
    if not any(c['life'] for c in s['play']['table']):
        raise RuntimeError('level 6 shows no card with a life')
    pair = find_pair(s)
    g.cmd(f'tapcard {pair[0]}')
    g.cmd('wait 500')
    g.shot('table-mid-level-selection')
    g.cmd(f'tapcard {pair[1]}')
    g.cmd('wait 1200')

    # A joker bought swells as it lands, seen even on a joker.
    g.cmd('tapname btn.onProp1')
    g.cmd('wait 600')
    g.cmd('tapname onOK')
    g.cmd('wait 1080')
    g.shot('table-joker-lands')
    g.cmd('wait 1000')

    # Spend the draws: an empty place where the pile was; then ask for more.
    spend_draws(g)
    g.shot('table-empty-pile')
    g.cmd('tapname onMoreCard')
    g.cmd('wait 600')
    g.shot('buy-draws-prompt')
    g.close()


def session_map_unlock(binary, out, work):
    """Map 1 played to its end with few stars: map 2 then offers its 500-gold unlock."""
    g = Game(binary, os.path.join(work, 'unlock'), 2, out)
    g.run_file('consent-only.txt')
    for _ in range(20):
        top_up_gold(g, 10000)
        start_next_level(g)
        play_level(g, few_stars=True)
        finish_level(g)
        s = g.state()
        print(f'  level {s["maps"][0]["lastLevel"]} done, {s["maps"][0]["stars"]} stars in all',
              flush=True)
    if s['maps'][1]['unlocked']:
        raise RuntimeError(f'map 2 should be locked with map 1 complete: {s["maps"]}')
    top_up_gold(g, 1000)
    g.run_file('map-unlock.txt')
    g.close()


def session_identity(binary, out, work):
    """The identity check of the app-store profile, with an error."""
    g = Game(binary, os.path.join(work, 'identity'), 3, out, ('--store-profile', 'app_store1'))
    g.run_file('identity-check.txt')
    g.close()


def main():
    binary, out, work = sys.argv[1:4]
    Game.language = sys.argv[4] if len(sys.argv) > 4 else 'CN'
    for session in (session_first_start, session_identity, session_map_unlock):
        print(session.__doc__.splitlines()[0], flush=True)
        session(binary, out, work)


if __name__ == '__main__':
    main()
