#!/usr/bin/env python3
"""Packs the assets for the browser: the first package (everything the plan does not
name: the start, the menus, the pickers) and one package for each entry of the plan
(web/packages.json, written by assetgen), in its order. Files with the same bytes travel
once, in the first package that has them; the others become links to it.

Writes into OUT: FIRST_NAME.data and NAME.data for each planned package, and
assets-packages.js, which hands the page their contents:
  Module.receivePackages({packages: [{name, file, size, files: [[path, start, end], ...],
                                      links: [[path, target], ...]}, ...],
                          kinds: {type: [package, ...]}, links: [every link]})
A package's links name files of its own or of an earlier package.
"""
import argparse
import hashlib
import json
import os
import sys

FIRST = 'start'
# Not for the app in a browser: the page's own pictures and the desktop's icons.
LEFT_OUT = ('web/', 'desktop/')


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('assets')
    parser.add_argument('out')
    parser.add_argument('--first-file', default='tidewisp.data')
    parser.add_argument('--mount', default='/assets')
    args = parser.parse_args()

    with open(os.path.join(args.assets, 'web', 'packages.json'), encoding='utf-8') as f:
        plan = json.load(f)

    every = []
    for folder, _, names in os.walk(args.assets):
        for name in names:
            path = os.path.relpath(os.path.join(folder, name), args.assets).replace(os.sep, '/')
            if name == '.stamp' or path.startswith(LEFT_OUT) or name.endswith('.part'):
                continue
            every.append(path)
    every.sort()
    planned = {}
    for p in plan['packages']:
        for path in p['files']:
            planned[path] = p['name']
    missing = [path for path in planned if path not in set(every)]
    if missing:
        sys.exit('pack_assets: the plan names files the assets lack: ' + ', '.join(missing[:5]))

    order = [FIRST] + [p['name'] for p in plan['packages']]
    contents = {name: [] for name in order}
    for path in every:
        contents[planned.get(path, FIRST)].append(path)

    first_of = {}
    links = []
    packages = []
    for name in order:
        file = args.first_file if name == FIRST else name + '.data'
        offset = 0
        entries = []
        package_links = []
        with open(os.path.join(args.out, file), 'wb') as data:
            for path in contents[name]:
                with open(os.path.join(args.assets, path), 'rb') as f:
                    b = f.read()
                digest = hashlib.sha256(b).hexdigest()
                if digest in first_of:
                    link = [args.mount + '/' + path, args.mount + '/' + first_of[digest]]
                    links.append(link)
                    package_links.append(link)
                    continue
                first_of[digest] = path
                data.write(b)
                entries.append([args.mount + '/' + path, offset, offset + len(b)])
                offset += len(b)
        packages.append({'name': name, 'file': file, 'size': offset, 'files': entries, 'links': package_links})

    manifest = {'packages': packages, 'kinds': plan['kinds'], 'links': links}
    with open(os.path.join(args.out, 'assets-packages.js'), 'w', encoding='utf-8') as f:
        f.write('// The asset packages: the first before the app starts, the others after it.\n')
        f.write('window.Module.receivePackages(' + json.dumps(manifest, separators=(',', ':')) + ');\n')


if __name__ == '__main__':
    main()
