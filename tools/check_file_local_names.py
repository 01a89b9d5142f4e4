#!/usr/bin/env python3
"""Finds file-local functions that a batched (unity) build could mix up.

The scripted build compiles each library's files in batches, one translation unit a batch.
Two files of a library that each define a function of one name in an anonymous namespace then
see each other's: with the same parameters the batch does not compile, but with different
ones a call of one file can silently reach the other file's overload (a better match). The
same holds for a file-local function named like a function of the library's own headers.

Usage: check_file_local_names.py <source root> <library folder> ...
Prints each such name with its files and exits 1 when there is any.
"""
import collections
import os
import re
import sys

# A definition at the start of a line: return type, name, then "(" (clang-format's layout).
FUNCTION = re.compile(
    r'^(?:template <[^>]*>\s*)?(?:static |inline |constexpr |\[\[nodiscard\]\] )*'
    r'[A-Za-z_][\w:<>,\s\*&]*?[\s\*&]([A-Za-z_]\w*)\s*\(')
SKIP_STARTS = ('//', '#', '}', 'class ', 'struct ', 'using ', 'enum ', 'namespace', 'template <>',
               'public', 'private', 'protected', 'return ', 'static_assert', 'friend ')


def file_local_functions(path):
    """The names of the functions defined at file scope inside anonymous namespaces."""
    names = set()
    depth = 0
    anonymous = []  # the brace depths at which the open anonymous namespaces start
    with open(path, encoding='utf-8', errors='replace') as f:
        for line in f:
            code = re.sub(r'"(?:\\.|[^"\\])*"|\'(?:\\.|[^\'\\])*\'|//.*', '', line)
            if (anonymous and depth == anonymous[-1] + 1 and line and not line[0].isspace()
                    and not line.startswith(SKIP_STARTS)):
                m = FUNCTION.match(line)
                if m and m.group(1) != 'operator':
                    names.add(m.group(1))
            if re.match(r'^namespace\s*\{', line):
                anonymous.append(depth)
            depth += code.count('{') - code.count('}')
            while anonymous and depth <= anonymous[-1]:
                anonymous.pop()
    return names


def header_functions(path):
    """The names of the functions a header declares or defines at namespace scope."""
    names = set()
    with open(path, encoding='utf-8', errors='replace') as f:
        for line in f:
            if not line or line[0].isspace() or line.startswith(SKIP_STARTS):
                continue
            m = FUNCTION.match(line)
            if m and m.group(1) != 'operator':
                names.add(m.group(1))
    return names


def main(argv):
    root = argv[1]
    libraries = argv[2:]
    # A library's files may include the headers of any library below it: a batch of its files
    # sees every header one of them includes.
    public = collections.defaultdict(set)
    sources = {lib: collections.defaultdict(set) for lib in libraries}
    for lib in libraries:
        for folder, _, files in os.walk(os.path.join(root, lib)):
            for name in sorted(files):
                path = os.path.join(folder, name)
                rel = os.path.relpath(path, root)
                if name.endswith('.cpp'):
                    for fn in file_local_functions(path):
                        sources[lib][fn].add(rel)
                elif name.endswith('.h'):
                    for fn in header_functions(path):
                        public[fn].add(rel)
    found = 0
    for lib in libraries:
        for fn in sorted(sources[lib]):
            clash = sorted(sources[lib][fn])
            if len(clash) > 1 or fn in public:
                found += 1
                where = ', '.join(clash + sorted(public.get(fn, ())))
                print(f'{lib}: the file-local function {fn} has a namesake: {where}')
    return 1 if found else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
