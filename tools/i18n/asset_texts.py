#!/usr/bin/python3
"""Writes a gettext template of the texts a player reads that are not in the code.

Usage: asset_texts.py ROOT OUTPUT.pot

The texts of the text and input fields of the asset libraries (assets/swf/*.lib and the game
package package/GameV1.lib), the achievement names of the workbook's source
(tools/workbook/achievements.txt) and each line of the help texts (assets/data/help*.txt),
each with where it stands. Only texts with Chinese in them are written: numbers and marks
read the same in every language.
"""
import glob
import os
import re
import sys

CJK = re.compile('[\u2e80-\u9fff\uf900-\ufaff\ufe30-\ufe4f\uff00-\uffef]')
# A value of a child line: quoted (with the library's escapes) or up to the next blank.
VALUE = re.compile(r'(\w+)=("(?:[^"\\]|\\.)*"|\S*)')
ESCAPES = {'"': '"', '\\': '\\', 'n': '\n', 'r': '\r'}


def unquote(value):
    if not value.startswith('"'):
        return value
    return re.sub(r'\\(.)', lambda m: ESCAPES[m.group(1)], value[1:-1])


def library_texts(path, relative):
    with open(path, encoding='utf-8-sig') as f:
        for number, line in enumerate(f, 1):
            words = line.split(None, 1)
            if len(words) < 2 or words[0] not in ('text', 'input'):
                continue
            for key, value in VALUE.findall(line):
                if key in ('text', 'html'):
                    yield unquote(value), f'{relative}:{number}'


def workbook_names(path, relative):
    with open(path, encoding='utf-8') as f:
        for number, line in enumerate(f, 1):
            if line.startswith('#') or not line.strip():
                continue
            yield line.rstrip('\n').split('\t')[2], f'{relative}:{number}'


# A help line may begin with the condition under which it shows ("{login}·..."): no part of its text.
CONDITION = re.compile(r'^\{\w+\}')


def help_lines(path, relative):
    with open(path, encoding='utf-8') as f:
        for number, line in enumerate(f, 1):
            yield CONDITION.sub('', line.rstrip('\r\n').strip()), f'{relative}:{number}'


def po_string(text):
    escaped = (text.replace('\\', '\\\\').replace('"', '\\"').replace('\n', '\\n')
               .replace('\r', '\\r').replace('\t', '\\t'))
    return f'"{escaped}"'


def main():
    root, output = sys.argv[1:3]
    sources = []
    for path in sorted(glob.glob(os.path.join(root, 'package', '*.lib'))) + \
            sorted(glob.glob(os.path.join(root, 'assets', 'swf', '*.lib'))):
        sources.append(library_texts(path, os.path.relpath(path, root)))
    book = os.path.join(root, 'tools', 'workbook', 'achievements.txt')
    sources.append(workbook_names(book, os.path.relpath(book, root)))
    for path in sorted(glob.glob(os.path.join(root, 'assets', 'data', 'help*.txt'))):
        sources.append(help_lines(path, os.path.relpath(path, root)))

    places = {}  # text -> where it stands, in the order first met
    for source in sources:
        for text, place in source:
            if CJK.search(text):
                places.setdefault(text, []).append(place)

    with open(output, 'w', encoding='utf-8') as out:
        out.write('msgid ""\nmsgstr ""\n"Content-Type: text/plain; charset=UTF-8\\n"\n')
        for text, where in places.items():
            out.write(f'\n#: {" ".join(where)}\nmsgid {po_string(text)}\nmsgstr ""\n')


if __name__ == '__main__':
    main()
