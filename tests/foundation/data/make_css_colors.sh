#!/bin/sh
# Writes css_colors.txt, the reference values of the CSS colour keywords, once:
# one "name r g b" line each, from the table of Debian's node-color-name
# package (apt-get install node-color-name; not needed to build or test).
# Run from this folder.
node -e '
const table = require("/usr/share/nodejs/color-name");
for (const name of Object.keys(table).sort())
    console.log(name, table[name].join(" "));
' > css_colors.txt
