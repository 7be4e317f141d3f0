"""Adds to the template the texts that have a version for a touch screen: every text whose
English translation (po/en.po) names a click of the mouse, in the context "touch", where the
catalogues say "tap" instead (docs/translating.md). Run by update_po.sh after the template is
made; usage: touch_texts.py ROOT TEMPLATE."""
import re
import sys

CLICK = re.compile(r'\bclick', re.IGNORECASE)
ENTRY = re.compile(r'^(?:msgctxt ("(?:[^"\\]|\\.)*")\n)?msgid ((?:"(?:[^"\\]|\\.)*"\n?)+)msgstr ((?:"(?:[^"\\]|\\.)*"\n?)+)',
                   re.MULTILINE)


def joined(quoted):
    return ''.join(re.findall(r'"((?:[^"\\]|\\.)*)"', quoted))


def main():
    root, template = sys.argv[1:3]
    with open(f'{root}/po/en.po', encoding='utf-8') as f:
        english = f.read()
    texts = []
    for context, msgid, msgstr in ENTRY.findall(english):
        if not context and CLICK.search(joined(msgstr)) and joined(msgid):
            texts.append(msgid.strip())
    with open(template, 'a', encoding='utf-8') as out:
        for msgid in texts:
            out.write(f'\nmsgctxt "touch"\nmsgid {msgid}\nmsgstr ""\n')


if __name__ == '__main__':
    main()
