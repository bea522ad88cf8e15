#!/usr/bin/python3
"""Writes the camera path files of the tests (and the fuzzer's seeds) into cc/
with struct, independently of the engine's writer.

Accepted: two_shots (see SHOTS: the second shot's last key has a stored field
of view of 8639, the first shot no keys), empty_25fps.
Refused (each breaks one rule of the reader): every file named refused_*.

Run from this folder: /usr/bin/python3 make_cc_files.py
"""
import os
import struct


def string(s):
    return struct.pack('<H', len(s)) + s


def key(pos, orient_xyz, fov_stored):
    return struct.pack('<3f', *pos) + struct.pack('<3f', *orient_xyz) + struct.pack('<h', fov_stored)


def shot(name, znear, zfar, start, keys, key_count=None):
    out = string(name) + struct.pack('<ffi', znear, zfar, start)
    out += struct.pack('<i', len(keys) if key_count is None else key_count)
    return out + b''.join(keys)


def path(shots, fps=25, magic=0x6363, reserved=0, shot_count=None):
    out = struct.pack('<HBi', magic, reserved, fps)
    out += struct.pack('<i', len(shots) if shot_count is None else shot_count)
    return out + b''.join(shots)


# Values chosen to be exact in float32. Orientation x, y, z as stored: the
# reader rebuilds w = sqrt(1 - x^2 - y^2 - z^2).
SHOTS = [
    shot(b'Empty', 0.5, 100.0, 7, []),
    shot(b'Dolly', 1.0, 2000.0, 50, [
        key((1.0, 2.0, 3.0), (0.0, 0.0, 0.0), 5760),        # 45 degrees: 5760 * 256 / 32767
        key((-4.5, 0.25, 1000.0), (0.6, 0.0, 0.0), -100),   # w rebuilt as 0.8
        key((0.0, 0.0, -8.0), (0.0, 0.0, 1.0), 8639),       # 67.5 degrees as the writer stores it
    ]),
]
two_shots = path(SHOTS)
empty_25fps = path([])
assert empty_25fps == bytes([0x63, 0x63, 0x00, 0x19, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00])

files = {
    'two_shots': two_shots,
    'empty_25fps': empty_25fps,
    'refused_magic': b'cd' + two_shots[2:],
    'refused_reserved_1': path(SHOTS, reserved=1),
    'refused_fps_negative': path(SHOTS, fps=-25),
    'refused_shot_count_negative': path([], shot_count=-1),
    # Counts that ask for gigabytes of shots or keys from a few bytes.
    'refused_shot_count_huge': path([], shot_count=0x7FFFFFFF) + b'\0' * 64,
    'refused_key_count_huge': path([shot(b'Big', 1.0, 2.0, 0, [], key_count=0x7FFFFFFF)]) + b'\0' * 64,
    'refused_key_count_negative': path([shot(b'Back', 1.0, 2.0, 0, [], key_count=-1)]),
    'refused_start_frame_negative': path([shot(b'Early', 1.0, 2.0, -1, [])]),
    'refused_zero_in_name': path([shot(b'Do\0lly', 1.0, 2.0, 0, [])]),
    'refused_name_top_bit': struct.pack('<HBii', 0x6363, 0, 25, 1) + struct.pack('<H', 0x8000) + b'x' * 64,
    'refused_keys_cut': two_shots[:-1],
}
os.makedirs('cc', exist_ok=True)
for name, data in files.items():
    with open(os.path.join('cc', name + '.cCamera'), 'wb') as f:
        f.write(data)
