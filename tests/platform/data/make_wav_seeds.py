#!/usr/bin/env python3
"""Makes the seed files of the WAVE fuzz target (tests/fuzz/fuzz_wav.cpp):
files written by Python's wave module in each accepted format, and layouts
written chunk by chunk (JUNK and list chunks, odd chunks with and without
their pad byte, an 18-byte format, no data chunk). The files are committed;
run this again only to change them:  python3 tests/platform/data/make_wav_seeds.py
"""
import os
import struct
import wave

FOLDER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "wav")


def samples(count, channels):
    return struct.pack("<%dh" % (count * channels), *[(i * 2654) % 65536 - 32768 for i in range(count * channels)])


def with_wave(name, channels, rate, frames):
    with wave.open(os.path.join(FOLDER, name), "wb") as w:
        w.setnchannels(channels)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(samples(frames, channels))


def chunk(cid, body):
    return cid + struct.pack("<I", len(body)) + body


def fmt(channels, rate, extra=b""):
    align = channels * 2
    return chunk(b"fmt ", struct.pack("<HHIIHH", 1, channels, rate, rate * align, align, 16) + extra)


def by_hand(name, *chunks):
    body = b"WAVE" + b"".join(chunks)
    with open(os.path.join(FOLDER, name), "wb") as f:
        f.write(b"RIFF" + struct.pack("<I", len(body)) + body)


os.makedirs(FOLDER, exist_ok=True)
with_wave("mono22050.wav", 1, 22050, 24)
with_wave("stereo44100.wav", 2, 44100, 16)
data = chunk(b"data", samples(8, 2))
by_hand("junk_list.wav", chunk(b"JUNK", bytes(28)), fmt(2, 44100), chunk(b"LIST", b"INFOISFT\x04\x00\x00\x00abc\x00"), data)
by_hand("odd_padded.wav", chunk(b"JUNK", b"abc") + b"\x00", fmt(2, 44100), chunk(b"LIST", b"INFOa") + b"\x00", data)
by_hand("odd_unpadded.wav", fmt(2, 44100), chunk(b"LIST", b"INFOa"), data)
by_hand("long_format.wav", fmt(1, 22050, b"\x00\x00"), chunk(b"data", samples(5, 1) + b"x"))
by_hand("no_data.wav", fmt(1, 44100), chunk(b"LIST", b"INFOa") + b"\x00")
