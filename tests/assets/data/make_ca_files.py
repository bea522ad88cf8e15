#!/usr/bin/python3
"""Writes the animation files of the tests (and the fuzzer's seeds) into ca/
with struct, independently of the engine's writer.

Accepted: two_joints_three_frames (every pose field holds a distinct stored
value: see POSES and BOXES), no_frames (hierarchy and fps only), empty_30fps.
Refused (each breaks one rule of the reader): every file named refused_*.

Run from this folder: /usr/bin/python3 make_ca_files.py
"""
import os
import struct


def string(s):
    return struct.pack('<H', len(s)) + s


def joint(name, parent):
    return string(name) + struct.pack('<h', parent)


def clip(joints, frames, boxes, fps=30, magic=0x6163, version=0, joint_count=None, frame_count=None):
    out = struct.pack('<HBH', magic, version, fps)
    out += struct.pack('<H', len(joints) if joint_count is None else joint_count) + b''.join(joints)
    out += struct.pack('<i', len(frames) if frame_count is None else frame_count)
    for poses in frames:
        out += b''.join(struct.pack('<9h', *pose) for pose in poses)
    return out + b''.join(struct.pack('<6h', *box) for box in boxes)


# Stored int16 values: position and scale q15/256 (s * 256 / 32767), the
# orientation's x, y, z q15 (s / 32767; w rebuilt).
JOINTS = [joint(b'Hips', -1), joint(b'Spine', 0)]
POSES = [
    [(128, -256, 3000, 0, 0, 0, 128, 128, 128), (0, 1280, 0, 16384, 0, 0, 128, 128, 128)],
    [(256, -256, 3000, 0, 23170, 0, 128, 128, 128), (0, 1280, 0, 0, 0, 32767, 128, 64, 256)],
    [(32767, -32768, 1, -9000, 100, 20000, 1, -1, 0), (-1, 1, 12, 0, -32767, 0, 128, 128, 128)],
]
BOXES = [(-128, -256, -512, 128, 256, 512), (0, 0, 0, 0, 0, 0), (-32768, -1, -2, 32767, 1, 2)]
two_joints_three_frames = clip(JOINTS, POSES, BOXES)
no_frames = clip(JOINTS, [], [], fps=24)
empty_30fps = clip([], [], [])
assert empty_30fps == bytes([0x63, 0x61, 0x00, 0x1E, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00])

files = {
    'two_joints_three_frames': two_joints_three_frames,
    'no_frames': no_frames,
    'empty_30fps': empty_30fps,
    'refused_magic': b'ac' + two_joints_three_frames[2:],
    'refused_version_1': clip(JOINTS, POSES, BOXES, version=1),
    'refused_fps_8000': clip(JOINTS, POSES, BOXES, fps=0x8000),
    'refused_joint_count_8000': clip([], [], [], joint_count=0x8000),
    'refused_parent_minus_two': clip([joint(b'Hips', -2)], [], []),
    'refused_parent_is_count': clip([joint(b'Hips', -1), joint(b'Spine', 2)], [], []),
    'refused_zero_in_name': clip([joint(b'Hi\0ps', -1)], [], []),
    'refused_name_top_bit': struct.pack('<HBHH', 0x6163, 0, 30, 1) + struct.pack('<H', 0x8000) + b'x' * 64,
    'refused_frame_count_negative': clip(JOINTS, [], [], frame_count=-1),
    # A count that asks for gigabytes of poses from a few bytes.
    'refused_frame_count_huge': clip(JOINTS, [], [], frame_count=0x7FFFFFFF) + b'\0' * 64,
    'refused_boxes_cut': two_joints_three_frames[:-1],
}
os.makedirs('ca', exist_ok=True)
for name, data in files.items():
    with open(os.path.join('ca', name + '.cAnim'), 'wb') as f:
        f.write(data)
