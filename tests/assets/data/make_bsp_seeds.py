#!/usr/bin/python3
"""Writes the seed dumps of the BSP node-dump fuzz target into bsp/: records
of 41 bytes (nine float corners, a signed tag, a mask: bit 0 a back subtree
follows, bit 1 a front subtree), in pre-order.

Run from this folder: /usr/bin/python3 make_bsp_seeds.py
"""
import os
import struct


def record(index, mask):
    corners = (index, 0, 0, index + 1, 0, 0, index, 1, index * 0.5)
    return struct.pack('<9fiB', *corners, index - 3, mask)


seeds = {
    'one.bin': record(0, 0),
    'both_sides.bin': record(0, 3) + record(1, 0) + record(2, 0),
    'chain.bin': b''.join(record(i, 2 if i % 2 else 1) for i in range(7)) + record(7, 0),
    'trailing.bin': record(0, 2) + record(1, 0) + b'extra',
    'high_mask_bits.bin': record(0, 0xFD) + record(1, 0xF0),
    'cut.bin': (record(0, 1) + record(1, 0))[:60],
}
os.makedirs('bsp', exist_ok=True)
for name, data in seeds.items():
    with open(os.path.join('bsp', name), 'wb') as out:
        out.write(data)
