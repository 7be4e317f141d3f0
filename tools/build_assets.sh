#!/usr/bin/env bash
# Rebuilds every generated asset from the sources in tools/. The outputs are committed;
# run this after changing a generator and commit what changed.
set -euo pipefail
cd "$(dirname "$0")/.."

/usr/bin/python3 tools/workbook/make_workbook.py
/usr/bin/python3 tools/sounds/make_sounds.py
/usr/bin/python3 tools/video/make_video.py
/usr/bin/python3 tools/art/draw_cards.py
/usr/bin/python3 tools/art/draw_ui.py
/usr/bin/python3 tools/art/draw_scenes.py
/usr/bin/python3 tools/art/make_libraries.py
/usr/bin/python3 tools/art/draw_icon.py
