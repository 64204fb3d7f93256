#!/usr/bin/env python3
"""Packs a host build's asset folder into the page's downloads: one pack for the title, one for the
rest of the play scene, and for each band of levels one pack of pictures and one of its music. Each
pack is the files one after another, gzipped (the browser unzips it natively), named after a hash
of its bytes, so that an unchanged pack of a new build is the same file. packs.json lists the packs
in the order the page fetches them, with every file's place in the page's file system.

The tables decide what belongs to a band: data/scenery.json names each band's backgrounds, clouds
and music; a level's melt stages are Prefabs/<level>. Any file type goes where its path says.

Usage: pack-assets.py ASSET_DIR FONT_DIR OUT_DIR
  FONT_DIR holds the two faces to package (the page's own copies, see build.sh).
"""
import gzip
import hashlib
import json
import os
import sys

LEVELS_PER_BAND = 15
ASSET_ROOT = '/assets'  # where the page's game reads them (--assets)
FONT_ROOT = '/usr/share/fonts/truetype/nanum'  # where the game opens its faces
# The title scene's own pictures and sounds, and what the window reads before the first frame. The
# title's tune waits for a pack of its own: browsers start no sound before the first touch anyway.
TITLE_PREFIXES = ('data/', 'Title/', 'Icon/IceRub.png', 'Sound/Clip/CLIP_DOOR_OPEN.')
LEFT_OUT = ('Icon/IceRub_',)  # the home-screen icons lie beside the page
MUSIC_PREFIX = 'Sound/Music/'


def resource_of(path):
    return os.path.splitext(path)[0]


def asset_files(assets):
    """Every file of the folder the game reads: the manifest's, the manifest itself and the tables."""
    with open(os.path.join(assets, 'manifest.txt'), encoding='utf-8') as f:
        files = [line.strip() for line in f if line.strip()]
    files.append('manifest.txt')
    for folder, _, names in os.walk(os.path.join(assets, 'data')):
        files += [os.path.relpath(os.path.join(folder, n), assets) for n in sorted(names)]
    return [f for f in files if not f.startswith(LEFT_OUT)]


def band_owners(assets):
    """Resource path -> the pack of the band that uses it, and how many bands there are."""
    with open(os.path.join(assets, 'data', 'scenery.json'), encoding='utf-8') as f:
        bands = json.load(f)['bands']
    owners = {}
    for band, table in enumerate(bands):
        for path in table.get('backgrounds', []) + table.get('clouds', []):
            owners[path] = f'band{band}'
        if table.get('music'):
            owners[table['music']] = f'music{band}'
    return owners, len(bands)


def pack_of(path, owners):
    resource = resource_of(path)
    if path.startswith(TITLE_PREFIXES) or path == 'manifest.txt':
        return 'title'
    if resource in owners:
        return owners[resource]
    parts = resource.split('/')
    if parts[0] == 'Prefabs' and len(parts) == 3 and parts[1].isdigit():
        return f'band{int(parts[1]) // LEVELS_PER_BAND}'
    if path.startswith(MUSIC_PREFIX):
        return 'music'  # a tune no band claims: the title's
    return 'play'


def fetch_order(band_count):
    """After the title: the rest of the play scene, then band 0's pictures, the title's tune, band
    0's music, and the later bands. The page moves the player's band to the front (packs.js)."""
    order = [('title', None), ('play', None), ('band0', 0), ('music', None), ('music0', 0)]
    for band in range(1, band_count):
        order += [(f'band{band}', band), (f'music{band}', band)]
    return order


def write_pack(name, band, members, out):
    """members: (page path, source file). Returns the pack's entry of packs.json."""
    body = bytearray()
    files = []
    for page_path, source in members:
        with open(source, 'rb') as f:
            data = f.read()
        files.append([page_path, len(body), len(data)])
        body += data
    packed = gzip.compress(bytes(body), compresslevel=9, mtime=0)
    url = f'packs/{name}.{hashlib.sha256(packed).hexdigest()[:12]}.gz'
    with open(os.path.join(out, url), 'wb') as f:
        f.write(packed)
    return {'name': name, 'url': url, 'bytes': len(packed), 'size': len(body), 'band': band, 'files': files}


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    assets, fonts, out = sys.argv[1:]
    owners, band_count = band_owners(assets)
    order = fetch_order(band_count)
    members = {name: [] for name, _ in order}
    for path in asset_files(assets):
        members[pack_of(path, owners)].append((f'{ASSET_ROOT}/{path}', os.path.join(assets, path)))
    for face in sorted(os.listdir(fonts)):
        members['title'].append((f'{FONT_ROOT}/{face}', os.path.join(fonts, face)))
    os.makedirs(os.path.join(out, 'packs'), exist_ok=True)
    packs = [write_pack(name, band, members[name], out) for name, band in order if members[name]]
    with open(os.path.join(out, 'packs.json'), 'w', encoding='utf-8') as f:
        json.dump({'packs': packs}, f, separators=(',', ':'))
    for p in packs:
        print(f"{p['name']:8} {len(p['files']):5} files {p['size']:11,} bytes, {p['bytes']:11,} gzipped", file=sys.stderr)


if __name__ == '__main__':
    main()
