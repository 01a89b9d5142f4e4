#!/usr/bin/env python3
"""Finds names that a batched (unity) build could mix up.

The scripted build compiles the files of each library and test program in batches, one
translation unit a batch, and which files share a batch changes as files come and go. A batch
holds everything its files declare outside of functions and classes:
- two files that each define a file-local function of one name (in an anonymous namespace, or
  `static`) see each other's: with the same parameters the batch does not compile, with
  different ones a call of one file can silently reach the other file's overload;
- likewise a file-local function and a function of that name that a header declares, when
  another file of the target reads that header (the file alone never saw it);
- a `using namespace` outside a function carries into every later file of the batch, whose
  unqualified calls may then find that namespace's functions.

The check reads the code as the compiler does, token by token: comments, texts and
preprocessor lines removed, attributes (`[[gnu::always_inline]]`, `[[noreturn]]`),
`__attribute__((...))`, `decltype(...)`, template arguments, trailing return types, classes
and function bodies all stepped over by their brackets.

Usage: check_file_local_names.py <source root> <batched sources list>
The list (written by the build into its folder) has one "<target> <absolute path>" a line.
Prints each clash with its files and exits 1 when there is any.
"""
import collections
import os
import re
import sys

KEYWORDS_BEFORE_PARENS = {
    'decltype', 'alignas', 'alignof', 'sizeof', 'noexcept', 'requires', '__attribute__',
    '__declspec', 'static_assert', 'typeid', 'if', 'while', 'for', 'switch', 'return', 'throw',
    'explicit', 'void', 'bool', 'char', 'short', 'int', 'long', 'float', 'double', 'unsigned',
    'signed', 'auto', 'const', 'volatile', 'constexpr', 'consteval', 'constinit', 'static',
    'inline', 'extern', 'typename', 'template', 'new', 'delete'}
CLASS_KEYS = {'class', 'struct', 'union', 'enum'}


def strip_code(text):
    """The code without comments, string and character literals, and preprocessor lines;
    returns (code, includes). Line breaks are kept so positions keep their line numbers."""
    out = []
    includes = []
    i = 0
    n = len(text)
    at_line_start = True
    while i < n:
        c = text[i]
        if at_line_start and c in ' \t':
            out.append(c)
            i += 1
            continue
        if at_line_start and c == '#':
            # A preprocessor line, continued by backslashes.
            j = i
            while True:
                e = text.find('\n', j)
                if e < 0:
                    e = n
                if e > 0 and text[e - 1] == '\\' and e < n:
                    j = e + 1
                    continue
                break
            directive = text[i:e]
            m = re.match(r'#\s*include\s*"([^"]+)"', directive)
            if m:
                includes.append(m.group(1))
            out.append('\n' * directive.count('\n'))
            i = e
            continue
        at_line_start = False
        if c == '\n':
            at_line_start = True
            out.append(c)
            i += 1
        elif text.startswith('//', i):
            e = text.find('\n', i)
            i = n if e < 0 else e
        elif text.startswith('/*', i):
            e = text.find('*/', i + 2)
            e = n if e < 0 else e + 2
            out.append('\n' * text.count('\n', i, e))
            i = e
        elif c == 'R' and text.startswith('R"', i) and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == '_')
                                                          or text[i - 1] in 'u8UL'):
            m = re.match(r'R"([^()\\\s]{0,16})\(', text[i:])
            if not m:
                out.append(c)
                i += 1
                continue
            end = ')' + m.group(1) + '"'
            e = text.find(end, i + m.end())
            e = n if e < 0 else e + len(end)
            out.append('""' + '\n' * text.count('\n', i, e))
            i = e
        elif c in '"\'':
            # A digit separator (1'000) is no character literal.
            if c == "'" and i > 0 and text[i - 1].isalnum() and i + 1 < n and text[i + 1].isalnum():
                i += 1
                continue
            j = i + 1
            while j < n and text[j] != c and text[j] != '\n':
                j += 2 if text[j] == '\\' else 1
            out.append(c + c)
            i = j + 1
        else:
            out.append(c)
            i += 1
    return ''.join(out), includes


TOKEN = re.compile(r'[A-Za-z_]\w*|\d[\w.\']*|::|->|\.\.\.|<=>|[=!<>+\-*/%&|^]=|&&|\|\||>>|\S')


def tokens(code):
    """(token, line) pairs."""
    result = []
    line = 1
    pos = 0
    for m in TOKEN.finditer(code):
        line += code.count('\n', pos, m.start())
        pos = m.start()
        result.append((m.group(0), line))
    return result


def skip_balanced(toks, i):
    """Index after the bracket group that opens at toks[i]."""
    pairs = {'(': ')', '[': ']', '{': '}'}
    stack = [pairs[toks[i][0]]]
    i += 1
    while i < len(toks) and stack:
        t = toks[i][0]
        if t in pairs:
            stack.append(pairs[t])
        elif stack and t == stack[-1]:
            stack.pop()
        i += 1
    return i


def skip_angles(toks, i):
    """Index after the template argument list that opens at toks[i] ('<')."""
    depth = 0
    while i < len(toks):
        t = toks[i][0]
        if t in '([{':
            i = skip_balanced(toks, i)
            continue
        if t == '<':
            depth += 1
        elif t == '>':
            depth -= 1
        elif t == '>>':
            depth -= 2
        elif t in (';', '}'):
            return i
        i += 1
        if depth <= 0:
            return i
    return i


def is_macro(name):
    return re.fullmatch(r'[A-Z][A-Z0-9_]*', name) is not None and len(name) > 1


class Declarations:
    """What a file declares outside of functions and classes."""

    def __init__(self):
        self.file_local = {}      # function name -> first line
        self.namespace_scope = {}  # every free function declared or defined: name -> line
        self.using_directives = []  # (line, namespace)


def read_declarations(path):
    with open(path, encoding='utf-8', errors='replace') as f:
        code, includes = strip_code(f.read())
    toks = tokens(code)
    found = Declarations()
    parse_scope(toks, 0, len(toks), [], found)
    return found, includes


def parse_scope(toks, i, end, namespaces, found):
    """Reads the declarations of a namespace body toks[i:end]; `namespaces` holds the names of
    the enclosing namespaces ('' for an anonymous one)."""
    while i < end:
        t = toks[i][0]
        if t == ';':
            i += 1
            continue
        if t == '}':
            return i + 1
        if t == 'inline' and i + 1 < end and toks[i + 1][0] == 'namespace':
            i += 1
            t = 'namespace'
        if t == 'namespace':
            j = i + 1
            name = []
            while j < end and toks[j][0] not in ('{', '=', ';'):
                if toks[j][0] not in ('::', 'inline'):
                    name.append(toks[j][0])
                j += 1
            if j < end and toks[j][0] == '{':
                close = skip_balanced(toks, j)
                parse_scope(toks, j + 1, close - 1, namespaces + (name or ['']), found)
                i = close
            else:
                i = statement_end(toks, j, end)
            continue
        if t == 'extern' and i + 2 < end and toks[i + 1][0] == '""' and toks[i + 2][0] == '{':
            close = skip_balanced(toks, i + 2)
            parse_scope(toks, i + 3, close - 1, namespaces, found)
            i = close
            continue
        if t == 'using' and i + 1 < end and toks[i + 1][0] == 'namespace':
            j = i + 2
            name = []
            while j < end and toks[j][0] != ';':
                name.append(toks[j][0])
                j += 1
            found.using_directives.append((toks[i][1], ''.join(name)))
            i = j + 1
            continue
        if t in ('using', 'typedef', 'friend', 'static_assert'):
            i = statement_end(toks, i, end)
            continue
        if is_macro(t) and i + 1 < end and toks[i + 1][0] == '(':
            # A macro at namespace scope (TEST(...) {...}, Q_DECLARE_METATYPE(...)): its
            # arguments, then a body if it has one.
            j = skip_balanced(toks, i + 1)
            if j < end and toks[j][0] == '{':
                j = skip_balanced(toks, j)
            i = j
            continue
        i = parse_declaration(toks, i, end, namespaces, found)
    return i


def statement_end(toks, i, end):
    """Index after the ';' that ends the statement at i, stepping over bracket groups."""
    while i < end:
        t = toks[i][0]
        if t in '([{':
            i = skip_balanced(toks, i)
            continue
        i += 1
        if t == ';':
            break
    return i


def parse_declaration(toks, i, end, namespaces, found):
    """Reads one declaration at namespace scope from i; returns the index after it."""
    start_line = toks[i][1]
    name = None
    is_static = False
    is_class = False
    assigned = False
    after_operator = False
    parameters = False  # a parameter list seen (of a function of this name or a qualified one)
    previous = None
    while i < end:
        t = toks[i][0]
        if t == '[' and i + 1 < end and toks[i + 1][0] == '[':
            i = skip_balanced(toks, i)  # an attribute
            previous = None
            continue
        if t in ('__attribute__', '__declspec', 'alignas', 'decltype', 'noexcept', 'requires',
                 'sizeof', 'alignof') and i + 1 < end and toks[i + 1][0] == '(':
            i = skip_balanced(toks, i + 1)
            previous = ')'
            continue
        if t == 'template' and i + 1 < end and toks[i + 1][0] == '<':
            i = skip_angles(toks, i + 1)
            previous = None
            continue
        if t == '<' and previous is not None and (re.match(r'[A-Za-z_]', previous) or previous == '>'):
            if not assigned:
                i = skip_angles(toks, i)
                previous = '>'
                continue
        if t == 'static':
            is_static = True
        if t in CLASS_KEYS and name is None and not assigned:
            is_class = True
        if t == 'operator':
            after_operator = True
        if t == '=' and name is None:
            assigned = True
        if t == '(':
            if (name is None and not assigned and not is_class and previous is not None
                    and re.match(r'[A-Za-z_]\w*$', previous) and previous not in KEYWORDS_BEFORE_PARENS
                    and not after_operator and toks[i - 2][0] != '::' and toks[i - 2][0] != '.'
                    and toks[i - 2][0] != '->' and toks[i - 2][0] != '~'):
                name = previous
            if not assigned and not is_class:
                parameters = True
            i = skip_balanced(toks, i)
            previous = ')'
            continue
        if t == '[':
            i = skip_balanced(toks, i)
            previous = ']'
            continue
        if t == '{':
            close = skip_balanced(toks, i)
            if parameters and not assigned:
                # A function body (of a member or operator when it has no name here): the
                # declaration ends with it.
                if name is not None:
                    record(found, name, start_line, namespaces, is_static)
                return close
            i = close
            previous = '}'
            continue
        if t == ';':
            if name is not None and not assigned:
                record(found, name, start_line, namespaces, is_static, defined=False)
            return i + 1
        if t == '}':
            return i  # the end of the enclosing scope
        previous = t
        i += 1
    return i


def record(found, name, line, namespaces, is_static, defined=True):
    found.namespace_scope.setdefault(name, line)
    if defined and ('' in namespaces or is_static):
        found.file_local.setdefault(name, line)


def resolve_include(name, including, root):
    for base in (os.path.dirname(including), root):
        path = os.path.normpath(os.path.join(base, name))
        if os.path.isfile(path):
            return path
    return None


class Reader:
    """Reads each file once; follows the project's own includes."""

    def __init__(self, root):
        self.root = root
        self.cache = {}

    def read(self, path):
        if path not in self.cache:
            self.cache[path] = read_declarations(path)
        return self.cache[path]

    def headers_read(self, source):
        """The project headers a source reads, directly or through other headers."""
        seen = set()
        todo = [source]
        while todo:
            path = todo.pop()
            for name in self.read(path)[1]:
                header = resolve_include(name, path, self.root)
                if header and header not in seen:
                    seen.add(header)
                    todo.append(header)
        return seen


# Names that are an overload set by design, one overload for each type, found through the
# argument's type: GoogleTest's printer of a test's own type.
OVERLOAD_SETS = {'PrintTo'}


def carries_nothing(namespace):
    """A directive of the standard literals adds only suffixes without "_", which no other
    code may define: it can change no call of a later file."""
    return re.fullmatch(r'std::(?:literals(?:::\w+_literals)?|\w+_literals)', namespace) is not None


def check(root, targets, out=sys.stdout):
    """targets: target name -> source paths compiled in its batches. Returns the clashes."""
    reader = Reader(root)
    clashes = []

    def rel(path):
        return os.path.relpath(path, root)

    for target in sorted(targets):
        sources = sorted(set(p for p in targets[target] if p.endswith(('.cpp', '.cc', '.cxx'))))
        if len(sources) < 2:
            continue
        headers = {s: reader.headers_read(s) for s in sources}
        locals_of = {s: reader.read(s)[0].file_local for s in sources}
        # Which headers declare each free function name.
        declared_in = collections.defaultdict(set)
        for h in set().union(*headers.values()):
            for fn in reader.read(h)[0].namespace_scope:
                declared_in[fn].add(h)
        for s in sources:
            for line, namespace in reader.read(s)[0].using_directives:
                if carries_nothing(namespace):
                    continue
                clashes.append(f'{target}: {rel(s)}:{line}: "using namespace {namespace}" outside a function '
                               f'carries into the later files of its batch')
            for fn in sorted(locals_of[s]):
                if fn in OVERLOAD_SETS:
                    continue
                others = [f'{rel(o)}:{locals_of[o][fn]}' for o in sources if o != s and fn in locals_of[o]]
                seen_elsewhere = sorted(
                    rel(h) for h in declared_in.get(fn, ())
                    if h not in headers[s] and any(h in headers[o] for o in sources if o != s))
                if others or seen_elsewhere:
                    clashes.append(f'{target}: the file-local function {fn} of {rel(s)}:{locals_of[s][fn]} '
                                   f'has a namesake: {", ".join(others + seen_elsewhere)}')
    for c in clashes:
        print(c, file=out)
    return clashes


def read_target_list(path):
    targets = collections.defaultdict(list)
    with open(path, encoding='utf-8') as f:
        for line in f:
            parts = line.rstrip('\n').split(' ', 1)
            if len(parts) == 2:
                targets[parts[0]].append(parts[1])
    return targets


def main(argv):
    if len(argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    return 1 if check(os.path.abspath(argv[1]), read_target_list(argv[2])) else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
