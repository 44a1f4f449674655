#!/usr/bin/env bash
# Every XML the app reads goes through the one guarded parser (src/platform/Xml):
# no DTD, bounded depth. A direct QDomDocument::setContent elsewhere in src/
# would read outside input without those guards.
set -euo pipefail
cd "$(dirname "$0")/.."
# BaseTheme::setContent places a slide into a theme slot; it parses nothing.
found=$(grep -rnE '\bsetContent[[:space:]]*\(' src --include='*.cpp' --include='*.h' |
    grep -vE '^src/platform/Xml\.(cpp|h):' |
    grep -vE '^src/player/engine/BaseTheme\.(cpp|h):.*(BaseTheme::setContent|void setContent)\(int' |
    grep -vE '^src/player/engine/BaseThemesController\.cpp:.*m_player->setContent\(' || true)
if [ -n "$found" ]; then
    echo "XML must be read through Xml::parse (src/platform/Xml.h), not setContent:" >&2
    echo "$found" >&2
    exit 1
fi
echo "xml parser check: ok"
