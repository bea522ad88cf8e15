#!/usr/bin/python3
"""Writes the model files of the tests (and the fuzzer's seeds) into cm/ with
struct, independently of the engine's writer.

Accepted: static_triangle, skinned_two_joints, wide_indices.
Refused (each breaks one rule of the reader): every file named refused_*.

Run from this folder: /usr/bin/python3 make_cm_files.py
"""
import os
import struct


def q15(v):
    return struct.pack('<h', int(v * 32767.0))


def string(s):
    return struct.pack('<H', len(s)) + s


def joint(name, parent, pos, orient_xyz):
    return string(name) + struct.pack('<h', parent) + struct.pack('<3f', *pos) + b''.join(q15(c) for c in orient_xyz)


def static_record(pos, uv, normal, tangent, bitangent):
    return (struct.pack('<3f', *pos) + struct.pack('<2f', *uv) +
            b''.join(q15(c) for c in normal + tangent + bitangent))


def skinned_record(pos, uv, normal, tangent, bitangent, indices, weights):
    return (static_record(pos, uv, normal, tangent, bitangent) + bytes(indices) +
            b''.join(q15(w) for w in weights))


def mesh(name, material, indices, wide, records, vertex_count=None):
    out = string(name) + string(material) + struct.pack('<i', len(indices))
    out += b''.join(struct.pack('<I' if wide else '<H', i) for i in indices)
    out += struct.pack('<i', len(records) if vertex_count is None else vertex_count)
    return out + b''.join(records)


def model(joints, meshes, static, box, wide=0, magic=0x6D63, static_flag=None, joint_count=None, mesh_count=None):
    out = struct.pack('<HB', magic, wide)
    out += struct.pack('<H', len(joints) if joint_count is None else joint_count) + b''.join(joints)
    out += struct.pack('<HB', len(meshes) if mesh_count is None else mesh_count,
                       (1 if static else 0) if static_flag is None else static_flag)
    return out + b''.join(meshes) + struct.pack('<6f', *box)


TRI = [static_record((0, 2, 0), (0, 0), (0, 1, 0), (1, 0, 0), (0, 0, 1)),
       static_record((1, 2, 0), (1, 0), (0, 1, 0), (1, 0, 0), (0, 0, 1)),
       static_record((0, 2, 1), (0, 1), (0, 0.5, -0.5), (0.25, 0, 0), (0, 0, -1))]
BOX = (0, 2, 0, 1, 2.1, 1)
static_triangle = model([], [mesh(b'Tri', b'Walls/Stone', [0, 1, 2], 0, TRI)], True, BOX)

SKIN = [skinned_record((1, 0, 0), (0.5, 0.5), (0, 0, 1), (1, 0, 0), (0, 1, 0), (0, 1, 0, 0), (0.5, 0.5, 0, 0)),
        skinned_record((0, 1, 0), (0, 1), (0, 0, 1), (1, 0, 0), (0, 1, 0), (1, 0, 0, 0), (1, 0, 0, 0)),
        skinned_record((0, 0, 1), (1, 1), (0, 0, 1), (1, 0, 0), (0, 1, 0), (255, 0, 0, 0), (1, 0, 0, 0))]
# The root comes second: a parent may come later in the list.
JOINTS = [joint(b'Arm', 1, (0, 1, 0), (0, 0, 0.6)), joint(b'Root', -1, (0, 0, 0), (0, 0, 0))]
skinned_two_joints = model(JOINTS, [mesh(b'Body', b'', [0, 1, 2, 2, 1, 0], 0, SKIN)], False, (-1, -1, -1, 1, 1, 1))

wide_indices = model([], [mesh(b'', b'', [0, 1, 2], 1, TRI)], True, BOX, wide=1)

files = {
    'static_triangle': static_triangle,
    'skinned_two_joints': skinned_two_joints,
    'wide_indices': wide_indices,
    'refused_box_cut': static_triangle[:-10],
    'refused_magic': b'mc' + static_triangle[2:],
    'refused_width_2': model([], [], True, BOX, wide=2),
    'refused_static_flag_2': model([], [], True, BOX, static_flag=2),
    'refused_parent_is_count': model([joint(b'A', -1, (0, 0, 0), (0, 0, 0)), joint(b'B', 2, (0, 0, 0), (0, 0, 0))],
                                     [], False, BOX),
    'refused_parent_below_minus_one': model([joint(b'A', -2, (0, 0, 0), (0, 0, 0))], [], False, BOX),
    'refused_zero_in_name': model([], [mesh(b'Tr\0i', b'', [0, 1, 2], 0, TRI)], True, BOX),
    'refused_name_top_bit': struct.pack('<HBHHB', 0x6D63, 0, 0, 1, 1) + struct.pack('<H', 0x8000) + b'x' * 64,
    'refused_joint_count_8000': model([], [], True, BOX, joint_count=0x8000),
    'refused_mesh_count_8000': model([], [], True, BOX, mesh_count=0x8000),
    # Counts that ask for gigabytes from a few bytes.
    'refused_index_count_huge': struct.pack('<HBHHB', 0x6D63, 1, 0, 1, 1) + string(b'') + string(b'') +
                                struct.pack('<i', 0x7FFFFFFF) + b'\0' * 8,
    'refused_vertex_count_huge': struct.pack('<HBHHB', 0x6D63, 0, 0, 1, 0) + string(b'') + string(b'') +
                                 struct.pack('<ii', 0, 0x7FFFFFFF) + b'\0' * 60,
    'refused_index_count_negative': struct.pack('<HBHHB', 0x6D63, 0, 0, 1, 1) + string(b'') + string(b'') +
                                    struct.pack('<ii', -3, 0) + struct.pack('<6f', *BOX),
    'refused_index_past_vertices': model([], [mesh(b'Tri', b'', [0, 1, 3], 0, TRI)], True, BOX),
    'refused_mesh_count_too_many': model([], [mesh(b'Tri', b'', [0, 1, 2], 0, TRI)], True, BOX, mesh_count=2),
}
os.makedirs('cm', exist_ok=True)
for name, data in files.items():
    with open(os.path.join('cm', name + '.cModel'), 'wb') as f:
        f.write(data)
