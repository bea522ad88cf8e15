#!/bin/sh
# Makes the image fixtures of the codec tests with independent tools
# (ImageMagick, libtiff's tiffcp). The files are committed; run this again
# only to change them:  sh tests/image/data/make_fixtures.sh
# The tests take their reference pixels from the same tools at test time.
set -eu
cd "$(dirname "$0")"
export MAGICK_TIME=0   # no creation dates in the files
IM="convert -strip"

# The source picture: 13 x 7 (odd sizes catch packing and padding faults),
# colourful and with no two neighbours alike.
$IM -size 13x7 gradient:red-blue -swirl 90 -depth 8 source.png
# With an alpha channel that falls from top to bottom.
$IM source.png -alpha set -channel A -fx "j/h" +channel -depth 8 source-alpha.png
# 16-bit twins whose samples have two different bytes, so that a byte-order
# fault shows.
$IM -size 13x7 gradient:red-blue -swirl 90 -depth 16 source16.png
$IM source16.png -alpha set -channel A -fx "j/h" +channel -depth 16 source16-alpha.png

mkdir -p png
# Grey of every bit depth.
for bits in 1 2 4 8 16; do
    src=source.png; [ $bits = 16 ] && src=source16.png
    $IM $src -colorspace gray -depth $bits -define png:color-type=0 -define png:bit-depth=$bits png/grey$bits.png
done
# Palettes: 1, 2 and 4 bits, 8 bits with a transparency chunk shorter than the
# palette, and a 3-pixel row of 1-bit indices.
$IM source.png -colors 2 -define png:bit-depth=1 PNG8:png/palette1.png
$IM source.png -colors 4 -define png:bit-depth=2 PNG8:png/palette2.png
$IM source.png -colors 16 +dither -define png:color-type=3 -define png:bit-depth=4 png/palette4.png
$IM source-alpha.png -colors 12 PNG8:png/palette8-trns.png
$IM -size 3x1 xc:red -fill blue -draw "point 1,0" -colors 2 -define png:bit-depth=1 PNG8:png/palette1-3px.png
# Colour, grey with alpha, and colour with alpha in 8 and 16 bits.
$IM source.png PNG24:png/rgb8.png
$IM source16.png PNG48:png/rgb16.png
$IM source-alpha.png -colorspace gray -depth 8 -define png:color-type=4 png/grey-alpha8.png
$IM source16-alpha.png -colorspace gray -depth 16 -define png:color-type=4 png/grey-alpha16.png
$IM source-alpha.png PNG32:png/rgba8.png
$IM source16-alpha.png PNG64:png/rgba16.png
# Interlaced (Adam7), colour and palette.
$IM source.png -interlace PNG PNG24:png/rgb8-interlaced.png
$IM source.png -colors 16 +dither -interlace PNG -define png:color-type=3 -define png:bit-depth=4 png/palette4-interlaced.png

rm -f source.png source-alpha.png source16.png source16-alpha.png
