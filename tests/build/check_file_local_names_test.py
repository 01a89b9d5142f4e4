#!/usr/bin/env python3
"""The check of file-local names on hand-written targets of a few files each: what a batch
would mix up is found, with its file and line, and what it would not is left alone."""
import io
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'tools'))
import check_file_local_names as check  # noqa: E402

# Each case: the files of one target (name -> text), extra headers (name -> text), and the
# report lines expected, each as the (file, name) it must name; none when the files are safe.
CASES = [
    ('attributes before the definitions', {
        'a.cpp': 'namespace tz {\nnamespace {\nconst char* kBrace = "}";  // }\n[[gnu::always_inline]] inline std::uint64_t Load8(const char* p) {\n'
                 '  return 0;\n}\n}  // namespace\n}  // namespace tz\n',
        'b.cpp': 'namespace {\n\n[[noreturn]] void Fail();\n[[nodiscard]] [[gnu::noinline]] static int Load8(long x) '
                 '{ return 1; }\n}\n',
    }, {}, [('a.cpp', 'Load8'), ('b.cpp', 'Load8')]),
    ('return types with parentheses and templates', {
        'a.cpp': 'namespace {\ntemplate <std::size_t... K>\ndecltype(auto) SpareBytes(const char* r, '
                 'std::index_sequence<K...>) {\n  return (r[K] + ...);\n}\n'
                 'std::array<int, sizeof(long)> Widths(int n) { return {}; }\n}\n',
        'b.cpp': 'namespace {\n__attribute__((unused)) auto SpareBytes(int x) -> int { return x; }\n'
                 'std::function<void(int)> Widths() { return {}; }\n}\n',
    }, {}, [('a.cpp', 'SpareBytes'), ('b.cpp', 'SpareBytes'), ('a.cpp', 'Widths'), ('b.cpp', 'Widths')]),
    ('a using-directive outside a function, at file scope or in a namespace', {
        'a.cpp': 'using namespace radio_map;\nnamespace tz {\nusing namespace tz::map;\n'
                 'void F() {\n  using namespace list_kind;\n}\nusing namespace std::string_view_literals;\n}\n',
        'b.cpp': 'int G() { return 1; }\n',
    }, {}, [('a.cpp', 'radio_map'), ('a.cpp', 'tz::map')]),
    ('a header another file of the target reads', {
        'a.cpp': '#include "h/other.h"\nnamespace tz {\nnamespace {\nint Members(int count) { return count; }\n}\n}\n',
        'b.cpp': '#include "h/wide.h"\nvoid Use() {}\n',
    }, {
        'h/wide.h': '#pragma once\n#include "h/deep.h"\n',
        'h/deep.h': '#pragma once\nnamespace tz {\ntemplate <class A>\nvoid Members(StreamBytes& b, const A& m, '
                    'int count, bool wide) {}\n}\n',
        'h/other.h': '#pragma once\nint Other();\n',
    }, [('a.cpp', 'Members')]),
    ('names that never meet', {
        'a.cpp': '#include "h/own.h"\nnamespace tz {\nnamespace {\nint Twice(int x) { return 2 * x; }\n'
                 'struct Row {\n  int Size() const { return 1; }\n};\nint kTable[] = {Size(1)};\n'
                 'const auto kCall = Make(3);\n}\nint Own(long x) { return Twice(x); }\n'
                 'int Row2::Size() const { return 2; }\n}\n'
                 'TEST(Rows, Size) {\n  auto f = [](int x) { return Inner(x); };\n}\n'
                 'const char* kText = "namespace { int Hidden(int); }";\n'
                 '// namespace { int Commented(int) { return 0; } }\n'
                 'const char* kRaw = R"(namespace { int Raw(int) { return 0; } })";\n',
        'b.cpp': 'namespace {\nvoid PrintTo(const Row2& r, std::ostream* os) {}\nint Thrice(int x) { return 3 * x; }\n'
                 'int Size(int x) { return x; }\n'
                 'int Hidden(long) { return 0; }\nint Commented(long) { return 0; }\n'
                 'int Raw(long) { return 0; }\nint Inner(int) { return 0; }\nint Make(int) { return 0; }\n}\n'
                 'int Own(int x);\n',
    }, {
        'h/own.h': '#pragma once\nnamespace tz {\nint Own(long x);\nvoid PrintTo(const Row& r, std::ostream* os);\n}\n',
    }, []),
]


class CheckFileLocalNamesTest(unittest.TestCase):
    def test_cases(self):
        for what, sources, headers, expected in CASES:
            with self.subTest(what), tempfile.TemporaryDirectory() as root:
                for name, text in list(sources.items()) + list(headers.items()):
                    path = os.path.join(root, name)
                    os.makedirs(os.path.dirname(path), exist_ok=True)
                    with open(path, 'w', encoding='utf-8') as f:
                        f.write(text)
                target = {'tz_fixture': [os.path.join(root, n) for n in sources]}
                lines = check.check(root, target, out=io.StringIO())
                self.assertEqual(len(lines), len(expected), '\n'.join(lines))
                for file, name in expected:
                    self.assertTrue(any(f' {file}:' in line and name in line for line in lines),
                                    f'{file} {name} not reported in:\n' + '\n'.join(lines))

    def test_targets_are_checked_apart(self):
        # One name in two targets never meets in a batch; the list the build writes is read by
        # target, and a target of one file has nothing to clash with.
        with tempfile.TemporaryDirectory() as root:
            for name in ('lib/a.cpp', 'test/a_test.cpp', 'test/b_test.cpp'):
                os.makedirs(os.path.join(root, os.path.dirname(name)), exist_ok=True)
                with open(os.path.join(root, name), 'w', encoding='utf-8') as f:
                    f.write('namespace {\nint HiddenBytes(int x) { return x; }\n}\n' if 'a' in
                            os.path.basename(name) else 'namespace {\nint Other() { return 0; }\n}\n')
            listing = os.path.join(root, 'batched_sources.txt')
            with open(listing, 'w', encoding='utf-8') as f:
                f.write(f'tz_lib {root}/lib/a.cpp\ntz_tests {root}/test/a_test.cpp\ntz_tests {root}/test/b_test.cpp\n')
            targets = check.read_target_list(listing)
            self.assertEqual(check.check(root, targets, out=io.StringIO()), [])
            with open(listing, 'a', encoding='utf-8') as f:
                f.write(f'tz_tests {root}/lib/a.cpp\n')
            targets = check.read_target_list(listing)
            lines = check.check(root, targets, out=io.StringIO())
            self.assertEqual(len(lines), 2, lines)
            self.assertTrue(all(line.startswith('tz_tests: the file-local function HiddenBytes') for line in lines))


if __name__ == '__main__':
    unittest.main()
