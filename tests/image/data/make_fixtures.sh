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

mkdir -p jpeg
# Colour (4:2:0 and 4:4:4), grey, progressive, and four components (CMYK).
$IM source.png -quality 85 jpeg/rgb.jpg
$IM source.png -quality 85 -sampling-factor 1x1 jpeg/rgb444.jpg
$IM source.png -colorspace gray jpeg/grey.jpg
$IM source.png -interlace JPEG jpeg/progressive.jpg
$IM source.png -colorspace CMYK jpeg/cmyk.jpg

mkdir -p tiff
# Byte orders: II written by ImageMagick, MM (and LZW) rewritten by tiffcp.
$IM source.png -type truecolor -compress none tiff/rgb-ii.tif
tiffcp -B -c lzw tiff/rgb-ii.tif tiff/rgb-mm-lzw.tif
# Tiles larger than the picture.
tiffcp -t -w 64 -l 64 -c zip tiff/rgb-ii.tif tiff/rgb-tiled.tif
# Grey and palette, rewritten by tiffcp with compression.
$IM source.png -colorspace gray -compress none grey-plain.tif
tiffcp -c lzw grey-plain.tif tiff/grey-lzw.tif
$IM source.png -colors 16 -type palette -compress none palette-plain.tif
tiffcp -c zip palette-plain.tif tiff/palette-zip.tif
rm -f grey-plain.tif palette-plain.tif
# Two and four samples (with their extra-samples tag), and 16 bits.
$IM source-alpha.png -colorspace gray -type grayscalealpha -compress none tiff/grey-alpha.tif
$IM source-alpha.png -type truecoloralpha -compress none tiff/rgba.tif
$IM source16.png -type truecolor -compress none tiff/rgb16.tif

mkdir -p tga
# Raw and run-length encoded, bottom row first and top row first.
$IM source.png -type truecolor tga/rgb24.tga
$IM source.png -type truecolor -compress RLE tga/rgb24-rle.tga
$IM source.png -type truecolor -compress RLE -orient TopLeft tga/rgb24-rle-top.tga
$IM source-alpha.png -type truecoloralpha -compress RLE tga/rgba32-rle.tga
$IM source-alpha.png -type truecoloralpha -orient TopLeft tga/rgba32-top.tga
$IM source.png -colorspace gray tga/grey8.tga
$IM source.png -colorspace gray -compress RLE tga/grey8-rle.tga

mkdir -p bmp
# Version 3 bitmaps of 1, 4, 8, 24 and 32 bits.
$IM source.png -colors 2 BMP3:bmp/bits1.bmp
$IM source.png -colors 16 BMP3:bmp/bits4.bmp
$IM source.png -colors 200 -compress none BMP3:bmp/bits8.bmp
$IM source.png -type truecolor BMP3:bmp/bits24.bmp
$IM source-alpha.png -define bmp3:alpha=true BMP3:bmp/bits32.bmp

mkdir -p dds
# DXT1 and DXT5 with all levels of 16 x 16, and uncompressed colour.
$IM -size 16x16 gradient:red-blue -swirl 90 -depth 8 square.png
$IM square.png -alpha set -channel A -fx "j/h" +channel square-alpha.png
$IM square.png -define dds:compression=dxt1 -define dds:mipmaps=4 dds/dxt1-mips.dds
$IM square-alpha.png -define dds:compression=dxt5 -define dds:mipmaps=4 dds/dxt5-mips.dds
$IM square.png -define dds:compression=none -define dds:mipmaps=4 dds/rgb-mips.dds
$IM square-alpha.png -define dds:compression=none -define dds:mipmaps=0 dds/rgba.dds
rm -f square.png square-alpha.png

# The engine's own container of compressed textures: no tool writes it, so
# this seed for its fuzzer is written here (16 x 16, 5 levels, alpha flag 1).
mkdir -p pvr
python3 -c "
import struct, sys
data = struct.pack('<4sIIIB', b'PVR ', 16, 16, 5, 1) + bytes(range(128)) + bytes(4 * 32)
open('pvr/levels5.cPvr', 'wb').write(data)"

rm -f source.png source-alpha.png source16.png source16-alpha.png
