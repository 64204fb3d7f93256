"""tools/web/pack-assets.py on a small asset folder: each file lands in the pack of what uses it
(the title, a band by the scenery table or its level, a band's tune, the rest of play), a pack
unzips to exactly its files, the home-screen icons stay out, and the title's pack comes first."""
import gzip
import json
import os
import subprocess
import sys
import tempfile
import unittest

PACKER = os.path.join(os.path.dirname(__file__), '..', '..', 'tools', 'web', 'pack-assets.py')

# file -> the pack it belongs in (None: left out)
CASES = {
    'Title/Logo.qoi': 'title',
    'Sound/Clip/CLIP_DOOR_OPEN.wav': 'title',
    'Icon/IceRub.png': 'title',
    'Icon/IceRub_192.png': None,
    'Prefabs/0/3.qoi': 'band0',
    'Prefabs/16/0.qoi': 'band1',
    'Background/1/0.qoi': 'band1',
    'Cloud/0/2.qoi': 'band0',
    'Sound/Music/Play/1.ogg': 'music1',
    'Sound/Music/Title.ogg': 'music',
    'Sound/Clip/CLIP_CLEAR.wav': 'play',
    'Glove/0.qoi': 'play',
}
SCENERY = {'bands': [
    {'backgrounds': ['Background/0/0'], 'clouds': ['Cloud/0/2'], 'music': 'Sound/Music/Play/0'},
    {'backgrounds': ['Background/1/0'], 'clouds': [], 'music': 'Sound/Music/Play/1'},
]}


class PackAssets(unittest.TestCase):
    def test_each_file_goes_to_the_pack_of_what_uses_it(self):
        with tempfile.TemporaryDirectory() as root:
            assets, fonts, out = (os.path.join(root, d) for d in ('assets', 'fonts', 'out'))
            for name in list(CASES) + ['data/scenery.json']:
                os.makedirs(os.path.dirname(os.path.join(assets, name)), exist_ok=True)
            for name in CASES:
                with open(os.path.join(assets, name), 'wb') as f:
                    f.write(name.encode())  # each file's bytes name it
            with open(os.path.join(assets, 'data', 'scenery.json'), 'w') as f:
                json.dump(SCENERY, f)
            with open(os.path.join(assets, 'manifest.txt'), 'w') as f:
                f.write('\n'.join(CASES) + '\n')
            os.makedirs(fonts)
            with open(os.path.join(fonts, 'Face.ttf'), 'wb') as f:
                f.write(b'face')
            subprocess.run([sys.executable, PACKER, assets, fonts, out], check=True, capture_output=True)

            with open(os.path.join(out, 'packs.json')) as f:
                packs = json.load(f)['packs']
            self.assertEqual(packs[0]['name'], 'title')
            found = {}
            for pack in packs:
                with gzip.open(os.path.join(out, pack['url'])) as f:
                    body = f.read()
                self.assertEqual(len(body), pack['size'])
                for path, offset, length in pack['files']:
                    found[path] = pack['name']
                    if path.startswith('/assets/') and not path.endswith('.json') and not path.endswith('.txt'):
                        self.assertEqual(body[offset:offset + length], path[len('/assets/'):].encode(), path)
            for name, pack in CASES.items():
                self.assertEqual(found.get('/assets/' + name), pack, name)
            self.assertEqual(found['/usr/share/fonts/truetype/nanum/Face.ttf'], 'title')
            self.assertEqual(found['/assets/data/scenery.json'], 'title')
            self.assertEqual(found['/assets/manifest.txt'], 'title')


if __name__ == '__main__':
    unittest.main()
