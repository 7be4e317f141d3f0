#!/usr/bin/python3
"""Writes the game's workbook (resources/gameDataXLS.xls, Excel 97-2003) from achievements.txt.

Sheet 0 holds a header row and one row per achievement, its row number being the
achievement's id: column 0 id, 1 key, 2 name, 3 counter index, 4 target, 5 reward gold.
The table is checked before anything is written; a bad row stops the build with its line.

Run with the system interpreter, which has xlwt: /usr/bin/python3 tools/workbook/make_workbook.py
"""
import os
import sys

import xlwt

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
SOURCE = os.path.join(HERE, "achievements.txt")
OUTPUT = os.path.join(ROOT, "resources", "gameDataXLS.xls")

HEADER = ["id", "key", "name", "counter", "target", "reward"]
COUNT = 40
MAX_STARS = 300  # five maps of 20 levels, three stars each
STARS = 3


def fail(line, message):
    sys.exit("%s:%d: %s" % (SOURCE, line, message))


def read_rows():
    rows = []
    with open(SOURCE, encoding="utf-8") as f:
        for number, text in enumerate(f, 1):
            text = text.rstrip("\n")
            if not text.strip() or text.startswith("#"):
                continue
            fields = text.split("\t")
            if len(fields) != len(HEADER):
                fail(number, "expected %d tab-separated fields, found %d" % (len(HEADER), len(fields)))
            try:
                ident, counter, target, reward = (int(fields[i]) for i in (0, 3, 4, 5))
            except ValueError:
                fail(number, "id, counter, target and reward must be whole numbers")
            key, name = fields[1], fields[2]
            if ident != len(rows) + 1:
                fail(number, "ids must run 1, 2, 3, ...; expected %d" % (len(rows) + 1))
            if not 1 <= counter <= 5:
                fail(number, "counter must be 1..5")
            if target <= 0 or reward <= 0:
                fail(number, "target and reward must be positive")
            if counter == STARS and target > MAX_STARS:
                fail(number, "no player can hold more than %d stars" % MAX_STARS)
            if not key or not name:
                fail(number, "key and name must not be empty")
            rows.append((number, [ident, key, name, counter, target, reward]))
    if len(rows) != COUNT:
        sys.exit("%s: expected %d achievements, found %d" % (SOURCE, COUNT, len(rows)))
    for column, what in ((1, "key"), (2, "name")):
        seen = {}
        for number, row in rows:
            if row[column] in seen:
                fail(number, "%s %r is already used on line %d" % (what, row[column], seen[row[column]]))
            seen[row[column]] = number
    # Within one counter a harder target must pay more.
    by_counter = {}
    for number, row in rows:
        by_counter.setdefault(row[3], []).append((row[4], row[5], number))
    for counter, entries in sorted(by_counter.items()):
        entries.sort()
        for (t0, r0, _), (t1, r1, number) in zip(entries, entries[1:]):
            if t1 == t0 or r1 <= r0:
                fail(number, "counter %d: targets must differ and rewards grow with them" % counter)
    if sorted(by_counter) != [1, 2, 3, 4, 5]:
        sys.exit("%s: every counter 1..5 needs at least one achievement" % SOURCE)
    return [row for _, row in rows]


def main():
    rows = read_rows()
    book = xlwt.Workbook(encoding="utf-8")
    sheet = book.add_sheet("chengjiu")
    for column, title in enumerate(HEADER):
        sheet.write(0, column, title)
    for row in rows:
        for column, value in enumerate(row):
            sheet.write(row[0], column, value)
    os.makedirs(os.path.dirname(OUTPUT), exist_ok=True)
    book.save(OUTPUT)
    print("wrote %s (%d achievements)" % (os.path.relpath(OUTPUT, ROOT), len(rows)))


if __name__ == "__main__":
    main()
