#!/usr/bin/env python3
"""Writes the smallest 64-bit Windows program that osslsigncode signs:
   tiny-pe.py OUT
Headers, one section holding a `ret`, 1,024 bytes; never meant to run. The
release's signing check signs it before a long build, and the tests sign
it without a Windows build."""
import struct
import sys


def tiny_pe():
    dos = bytearray(64)
    dos[0:2] = b'MZ'
    struct.pack_into('<I', dos, 0x3C, len(dos))  # where the PE header starts
    # COFF: x86-64, one section, no time, a 240-byte optional header,
    # executable and large-address aware.
    coff = struct.pack('<HHIIIHH', 0x8664, 1, 0, 0, 0, 240, 0x0022)
    # PE32+: the code at 0x1000, aligned 0x1000 in memory and 0x200 on disk,
    # Windows 6.0, a GUI program, 16 empty data directories (the fifth,
    # index 4, the certificate table, is where a signature goes).
    optional = struct.pack('<HBBIIIII', 0x20B, 14, 0, 0x200, 0, 0, 0x1000, 0x1000)
    optional += struct.pack('<QIIHHHHHHIIIIHH', 0x140000000, 0x1000, 0x200,
                            6, 0, 0, 0, 6, 0, 0, 0x2000, 0x200, 0, 2, 0x8160)
    optional += struct.pack('<QQQQII', 0x100000, 0x1000, 0x100000, 0x1000, 0, 16)
    optional += bytes(16 * 8)
    assert len(optional) == 240
    section = struct.pack('<8sIIIIIIHHI', b'.text', 1, 0x1000, 0x200, 0x200,
                          0, 0, 0, 0, 0x60000020)
    head = bytes(dos) + b'PE\0\0' + coff + optional + section
    head += bytes(0x200 - len(head))
    return head + b'\xc3' + bytes(0x1FF)


if __name__ == '__main__':
    if len(sys.argv) != 2:
        sys.exit('usage: tiny-pe.py OUT')
    with open(sys.argv[1], 'wb') as out:
        out.write(tiny_pe())
