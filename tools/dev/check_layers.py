#!/usr/bin/env python3
"""Prints the include edges between the source folders (one CMake library each) and fails when
they form a circle. With --deps, also fails when a library's CMake DEPS differ from the folders
its sources include, or when a .cpp file of a library or test folder is named by no CMake list
(the lists are explicit, so a file left out would silently not build).
Usage: tools/dev/check_layers.py [--deps]"""
import collections
import os
import re
import sys

ROOTS = ['platform', 'game', 'foundation', 'library', 'prototypes', 'app']
ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..'))


def folder(path):
    parts = path.split('/')
    if parts[:2] == ['platform', 'backends'] and len(parts) > 3:
        return '/'.join(parts[:3])
    if parts[0] in ('platform', 'game', 'library') and len(parts) > 2:
        return '/'.join(parts[:2])
    return parts[0]


def target(folder_name):
    return 'mr_' + folder_name.replace('/', '_')


def include_edges():
    edges = collections.defaultdict(set)
    for r in ROOTS:
        for dp, _, fs in os.walk(os.path.join(ROOT, r)):
            for f in fs:
                if not f.endswith(('.h', '.cpp')):
                    continue
                p = os.path.relpath(os.path.join(dp, f), ROOT)
                src = folder(p)
                for inc in re.findall(r'#include "([^"]+)"', open(os.path.join(ROOT, p), errors='replace').read()):
                    if inc.split('/')[0] in ROOTS and folder(inc) != src:
                        edges[src].add(folder(inc))
    return edges


def circles(edges):
    state, found = {}, []

    def visit(n, stack):
        state[n] = 1
        stack.append(n)
        for m in sorted(edges.get(n, ())):
            if state.get(m) == 1:
                found.append(stack[stack.index(m):] + [m])
            elif not state.get(m):
                visit(m, stack)
        stack.pop()
        state[n] = 2

    for n in sorted(edges):
        if not state.get(n):
            visit(n, [])
    return found


def cmake_deps(folder_name):
    path = os.path.join(ROOT, folder_name, 'CMakeLists.txt')
    if not os.path.exists(path):
        return None
    m = re.search(r'mr_library\(NAME \S+(?: DEPS ([^)]*?))?\s+SOURCES [^)]*\)', open(path).read())
    return set(m.group(1).split()) if m and m.group(1) else (set() if m else None)


def unlisted_sources():
    """The .cpp files under the source and test folders that no CMakeLists.txt there names."""
    missing = []
    cmake_text = ''.join(open(os.path.join(dp, f)).read() for dp, _, fs in os.walk(ROOT)
                         if not os.path.relpath(dp, ROOT).startswith(('build', '.git', 'web/node_modules'))
                         for f in fs if f == 'CMakeLists.txt' or f.endswith('.cmake'))
    for r in ROOTS + ['tests', 'bench']:
        for dp, _, fs in os.walk(os.path.join(ROOT, r)):
            if os.path.relpath(dp, ROOT).startswith('tests/fuzz'):
                continue  # built by tests/fuzz/run.sh with the fuzzing compiler
            for f in sorted(fs):
                if not f.endswith('.cpp'):
                    continue
                # The nearest CMakeLists.txt at or above the file names it relative to itself.
                d, rel = dp, f
                while not os.path.exists(os.path.join(d, 'CMakeLists.txt')) and d != ROOT:
                    rel = os.path.basename(d) + '/' + rel
                    d = os.path.dirname(d)
                text = open(os.path.join(d, 'CMakeLists.txt')).read()
                if not re.search(r'(?<![\w/.])' + re.escape(rel) + r'(?![\w.])', text) and \
                        not re.search(r'(?<![\w/.])' + re.escape(rel[:-4]) + r'(?![\w.])', text) and \
                        '${CMAKE_SOURCE_DIR}/' + os.path.relpath(os.path.join(dp, f), ROOT) not in cmake_text:
                    missing.append(os.path.relpath(os.path.join(dp, f), ROOT))
    return missing


def main():
    edges = include_edges()
    for src in sorted(edges):
        print(f'{src} -> {" ".join(sorted(edges[src]))}')
    bad = circles(edges)
    for c in bad:
        print('circle: ' + ' -> '.join(c), file=sys.stderr)
    status = 1 if bad else 0
    if '--deps' in sys.argv:
        for src in sorted(edges):
            deps = cmake_deps(src)
            if deps is None:
                continue
            wanted = {target(d) for d in edges[src]}
            if deps != wanted:
                print(f'{src}: CMake DEPS {sorted(deps)} but includes {sorted(wanted)}', file=sys.stderr)
                status = 1
        for path in unlisted_sources():
            print(f'{path}: named by no CMakeLists.txt', file=sys.stderr)
            status = 1
    print('no circle between folders' if not bad else 'circles found')
    return status


if __name__ == '__main__':
    sys.exit(main())
