#!/usr/bin/env python3
"""Hostile workbooks and report templates through the administration tool.

Each input is small on disk (or a pipe) and asks for gigabytes, hours or an endless wait.
The tool is run on each under /usr/bin/time -v; the script prints its peak memory, wall
and processor time, its first line of output and whether the limits (200 MB, 5 s to the
message) were met.

    bench/hostile_inputs.py BUILD_DIR [WORK_DIR]

WORK_DIR (default: a temporary folder) receives the installation and the inputs; the
large inputs are written streamed, so writing them takes time but little memory.
"""

import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import zipfile
import zlib

LIMIT_MB = 200
LIMIT_S = 5.0

MAIN = 'http://schemas.openxmlformats.org/spreadsheetml/2006/main'
REL = 'http://schemas.openxmlformats.org/officeDocument/2006/relationships'


def xlsx(path, pieces):
    """An .xlsx whose first sheet is the pieces (strings, or (text, times) repeated)."""
    if os.path.exists(path):  # written by an earlier run into the same WORK_DIR
        return
    with zipfile.ZipFile(path, 'w', zipfile.ZIP_DEFLATED, compresslevel=1) as z:
        z.writestr('xl/workbook.xml',
                   f'<workbook xmlns="{MAIN}" xmlns:r="{REL}"><sheets>'
                   '<sheet name="S" sheetId="1" r:id="rId1"/></sheets></workbook>')
        z.writestr('xl/_rels/workbook.xml.rels',
                   '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/'
                   f'relationships"><Relationship Id="rId1" Type="{REL}/worksheet" '
                   'Target="worksheets/sheet1.xml"/></Relationships>')
        with z.open('xl/worksheets/sheet1.xml', 'w', force_zip64=True) as sheet:
            sheet.write(f'<worksheet xmlns="{MAIN}"><sheetData>'.encode())
            for piece in pieces:
                if isinstance(piece, tuple):
                    block = piece[0].encode() * (1 << 20)
                    for _ in range(piece[1] >> 20):
                        sheet.write(block)
                else:
                    sheet.write(piece.encode())
            sheet.write(b'</sheetData></worksheet>')


def ods(path, rows):
    content = ('<office:document-content '
               'xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" '
               'xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" '
               'xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"><office:body>'
               '<office:spreadsheet><table:table table:name="S">' + rows +
               '</table:table></office:spreadsheet></office:body></office:document-content>')
    with zipfile.ZipFile(path, 'w') as z:
        z.writestr('mimetype', 'application/vnd.oasis.opendocument.spreadsheet',
                   compress_type=zipfile.ZIP_STORED)
        z.writestr('content.xml', content, compress_type=zipfile.ZIP_DEFLATED)


def write_png(path, width, height):
    """A PNG of one colour, with a stripe so that it is not all alike."""
    def chunk(kind, data):
        return (struct.pack('>I', len(data)) + kind + data +
                struct.pack('>I', zlib.crc32(kind + data) & 0xFFFFFFFF))
    row = b'\x00' + bytes([30, 120, 60]) * (width // 2) + bytes([200, 40, 40]) * (width - width // 2)
    data = zlib.compress(row * height, 6)
    with open(path, 'wb') as out:
        out.write(b'\x89PNG\r\n\x1a\n')
        out.write(chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 2, 0, 0, 0)))
        out.write(chunk(b'IDAT', data))
        out.write(chunk(b'IEND', b''))


def template(band_attributes, objects):
    return ('<?xml version="1.0" encoding="UTF-8"?>\n<depo-report version="1"><page/>'
            '<band kind="master-data" name="Urunler" dataset="Fr_Rapor_Ust" ' +
            band_attributes + '>' + objects + '</band></depo-report>\n')


def memo(expression):
    return ('<text name="Hesap" x="0" y="0" width="60" height="5">[' + expression +
            ']</text>')


def picture(path):
    return f'<picture name="Resim" x="0" y="0" width="30" height="30">{path}</picture>'


def measure(arguments):
    run = subprocess.run(['/usr/bin/time', '-v'] + arguments, capture_output=True, text=True)
    report = run.stderr
    peak_kb = int(re.search(r'Maximum resident set size \(kbytes\): (\d+)', report).group(1))
    wall = re.search(r'Elapsed \(wall clock\) time \(h:mm:ss or m:ss\): (\S+)', report).group(1)
    seconds = 0.0
    for part in wall.split(':'):
        seconds = seconds * 60 + float(part)
    user = float(re.search(r'User time \(seconds\): (\S+)', report).group(1))
    system = float(re.search(r'System time \(seconds\): (\S+)', report).group(1))
    said = [line for line in
            (run.stdout + report.split('\tCommand being timed')[0]).strip().splitlines()
            if not line.startswith('QStandardPaths')]
    return peak_kb / 1024, seconds, user + system, run.returncode, (said or [''])[0]


def main():
    if len(sys.argv) < 2:
        print(__doc__)
        return 2
    tool = os.path.join(sys.argv[1], 'tools', 'depo-stok-yonetim')
    work = sys.argv[2] if len(sys.argv) > 2 else tempfile.mkdtemp(prefix='depo-hostile-')
    os.makedirs(work, exist_ok=True)
    root = os.path.join(work, 'kurulum')
    if not os.path.isdir(root):
        for arguments in (['kur', root], ['firma-ekle', root, '--kod', 'DEMO'],
                          ['ornek-veri', root, '--firma', 'DEMO']):
            subprocess.run([tool] + arguments, check=True, capture_output=True)
        # 2 000 more cards, so that a picture on every row of the status report is read
        # 2 000 times.
        cards = os.path.join(work, 'kartlar.csv')
        with open(cards, 'w', encoding='utf-8') as out:
            for i in range(1, 2001):
                out.write(f'B{i:05d};Kart {i}\r\n')
        subprocess.run([tool, 'stok-aktar', root, '--firma', 'DEMO', '--dosya', cards,
                        '--ilk', '1', '--son', '2000', '--kolon', 'STOK_KODU=1', '--kolon',
                        'STOK_ADI=2'], check=True, capture_output=True)

    inputs = os.path.join(work, 'girdiler')
    os.makedirs(inputs, exist_ok=True)
    f = lambda name: os.path.join(inputs, name)
    print('writing the inputs ...', flush=True)
    ods(f('bosluk.ods'), '<table:table-row><table:table-cell office:value-type="string">'
        '<text:p>a<text:s text:c="1000000000"/></text:p></table:table-cell></table:table-row>')
    ods(f('tekrar.ods'), '<table:table-row table:number-rows-repeated="2000000000">'
        '<table:table-cell table:number-columns-repeated="2000000000" '
        'office:value-type="string"><text:p>x</text:p></table:table-cell></table:table-row>')
    xlsx(f('adres.xlsx'), ['<row r="1"><c r="ZZZZZZ1"><v>1</v></c></row>'])
    xlsx(f('gigabayt-hucre.xlsx'),
         ['<row r="1"><c r="A1" t="inlineStr"><is><t>', ('a', 1 << 30), '</t></is></c></row>'])
    xlsx(f('bosluklar.xlsx'), ['<row r="1"><c r="A1" t="inlineStr"><is><t>K</t></is></c></row>',
                               (' ', 4 << 30), '<row r="2"/>'])
    with open(f('satir.csv'), 'wb') as out:  # quick to write again
        out.write(b'K1;')
        block = b'a' * (1 << 20)
        for _ in range(100):
            out.write(block)
        out.write(b'\r\n')

    pictures = os.path.join(work, 'resimler')
    os.makedirs(pictures, exist_ok=True)
    pipe = os.path.join(pictures, 'boru.png')
    if not os.path.exists(pipe):
        os.mkfifo(pipe)
    large = os.path.join(pictures, 'buyuk.png')
    if not os.path.exists(large):
        write_png(large, 3000, 3000)
    templates = {
        'picture that is a pipe': template('height="30"', picture(pipe)),
        '3000x3000 picture on every row': template('height="30"', picture(large)),
        '600 000 objects': template(
            'height="5"', '<line name="L" x="0" y="0" width="1" height="1"/>' * 600000),
        'copies="10000"': template('height="250" copies="10000"', memo('1')),
        '100 000 nested brackets': template('height="5"',
                                            memo('(' * 100000 + '1' + ')' * 100000)),
        'sum of 10^6 terms': template('height="5"', memo('1' + '+1' * 999999)),
        '10^6 unary minus': template('height="5"', memo('-' * 1000000 + '1')),
        '2x10^5 not': template('height="5"', memo('not ' * 200000 + 'true')),
    }

    rows = []
    for name in ('bosluk.ods', 'tekrar.ods', 'adres.xlsx', 'gigabayt-hucre.xlsx',
                 'bosluklar.xlsx', 'satir.csv'):
        rows.append((name, measure([tool, 'stok-aktar', root, '--firma', 'DEMO', '--dosya',
                                    f(name), '--ilk', '1', '--son', '3', '--kolon',
                                    'STOK_KODU=1', '--kolon', 'STOK_ADI=2'])))
    status = os.path.join(root, 'Rapor', 'Stok.dsr')
    saved = os.path.join(work, 'Stok.dsr.asil')
    shutil.copyfile(status, saved)
    try:
        for name, text in templates.items():
            with open(status, 'w', encoding='utf-8') as out:
                out.write(text)
            rows.append((name, measure([tool, 'pdf', root, '--firma', 'DEMO', '--durum',
                                        '--cikti', os.path.join(work, 'cikti.pdf')])))
    finally:
        shutil.copyfile(saved, status)

    print(f'limits: peak memory <= {LIMIT_MB} MB, wall time <= {LIMIT_S} s')
    print('(wall time depends on the machine\'s load; processor time is user + system)')
    print(f'{"input":34} {"peak MB":>8} {"wall s":>7} {"cpu s":>6} {"code":>4}  met  output')
    every = True
    for name, (peak, wall, cpu, code, said) in rows:
        met = peak <= LIMIT_MB and wall <= LIMIT_S
        every = every and met
        print(f'{name:34} {peak:8.1f} {wall:7.2f} {cpu:6.2f} {code:4}  {"yes" if met else "NO ":3}'
              f'  {said[:110]}')
    print('all limits met' if every else 'SOME LIMITS MISSED')
    return 0 if every else 1


if __name__ == '__main__':
    sys.exit(main())
