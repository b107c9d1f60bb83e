#!/usr/bin/env python3
"""The mutation tool's own counting, on a tiny tree of its own: which mutants
the equivalent list leaves out, and what a score divides by."""
import importlib.util
import tempfile
import unittest
import unittest.mock
from pathlib import Path

TOOL = Path(__file__).resolve().parent.parent / 'scripts' / 'mutate.py'
found = importlib.util.spec_from_file_location('mutate', TOOL)
mutate = importlib.util.module_from_spec(found)
found.loader.exec_module(mutate)

SOURCE = '''int twice(int x) {
    int y = x + x;  // doubled
    return y;
}
int again(int x) {
    int y = x + x;  // doubled
    return y;
}
const char* name = "a + b";
'''


class Tree:
    def __init__(self, test, source, listed):
        folder = tempfile.TemporaryDirectory(prefix='mutate-test-')
        test.addCleanup(folder.cleanup)
        self.root = Path(folder.name)
        (self.root / 'src' / 'a').mkdir(parents=True)
        (self.root / 'src' / 'a' / 'x.cpp').write_text(source)
        (self.root / 'listed.txt').write_text(listed)

    def left_in(self):
        """The mutants left to test, as (line, mutated line)."""
        known = mutate.read_equivalents(self.root / 'listed.txt')
        return {(m['line'], m['new'].strip()) for m in mutate.all_mutants(['src/*/*.cpp'], self.root)
                if not mutate.listed_entry(m, known)}


class EquivalentList(unittest.TestCase):
    def test_entries_name_the_line_by_its_text_and_occurrence(self):
        cases = [
            # (entry, lines whose "x + x -> x - x" mutant is left out)
            ('src/a/x.cpp: int y = x + x;  // doubled  =>  int y = x - x;  // doubled  # why', {2, 6}),
            ('src/a/x.cpp [2]: int y = x + x;  // doubled  =>  int y = x - x;  // doubled  # why', {6}),
            ('src/a/x.cpp [1]: int y = x + x;  // doubled  =>  int y = x - x;  // doubled  # why', {2}),
            ('src/a/x.cpp [3]: int y = x + x;  // doubled  =>  int y = x - x;  // doubled  # why', set()),
            ('src/b/x.cpp: int y = x + x;  // doubled  =>  int y = x - x;  // doubled  # why', set()),
            ('src/a/x.cpp: int y = x + x;  =>  int y = x - x;  # the comment is part of the line', set()),
        ]
        for entry, out in cases:
            with self.subTest(entry=entry):
                for source in (SOURCE, '// an edit above\n\n' + SOURCE):
                    shift = 0 if source == SOURCE else 2
                    tree = Tree(self, source, '# a comment\n\n' + entry + '\n')
                    left = tree.left_in()
                    for line in (2, 6):
                        mutant = (line + shift, 'int y = x - x;  // doubled')
                        self.assertEqual(mutant not in left, line in out, f'line {line}, shifted by {shift}')

    def test_strings_and_comments_are_not_mutated(self):
        left = Tree(self, SOURCE, '').left_in()
        self.assertFalse([new for line, new in left if line == 9])
        self.assertIn((2, 'int y = x - x;  // doubled'), left)

    def test_an_entry_without_its_arrow_is_named(self):
        tree = Tree(self, SOURCE, '# header\nsrc/a/x.cpp:2: int y = x - x;  # the old form\n')
        with self.assertRaises(SystemExit) as stop:
            mutate.read_equivalents(tree.root / 'listed.txt')
        self.assertIn('listed.txt:2', str(stop.exception))


class Scores(unittest.TestCase):
    def test_a_score_is_the_killed_share_of_what_built(self):
        def m(path):
            return {'file': path}
        results = [(m('src/a/x.cpp'), 'killed'), (m('src/a/x.cpp'), 'killed'), (m('src/a/y.cpp'), 'survived'),
                   (m('src/a/x.cpp'), 'stillborn'), (m('src/b/z.cpp'), 'stillborn')]
        table = mutate.scores(results)
        self.assertEqual(table['src/a'], {'killed': 2, 'survived': 1, 'stillborn': 1, 'score': 200 / 3})
        self.assertEqual(table['src/b']['score'], None)
        self.assertEqual(table['all'], {'killed': 2, 'survived': 1, 'stillborn': 2, 'score': 200 / 3})


class Outcomes(unittest.TestCase):
    """What one mutant counts as, with the builds and the suites stood in for."""

    def outcome(self, file='src/a/x.cpp', builds=0, sanitized_builds=0, suites=True, tool_builds=0):
        tree = Tree(self, SOURCE, '')
        (tree.root / file).parent.mkdir(parents=True, exist_ok=True)
        (tree.root / file).write_text(SOURCE)
        worker = mutate.Worker.__new__(mutate.Worker)  # no copy of the tree, no build
        worker.tree = tree.root
        worker.make = lambda: builds
        worker.make_sanitized = lambda: sanitized_builds
        worker.suites_pass = lambda *args, **named: suites

        def run(command, cwd, timeout, env=None):
            return tool_builds if command[:2] == ['cmake', '--build'] else 0
        with unittest.mock.patch.object(mutate, 'run', run):
            outcome = worker.test({'file': file, 'line': 2, 'new': '    int y = x - x;  // doubled\n'}, 10, 0, True)
        self.assertEqual((tree.root / file).read_text(), SOURCE, 'the edit is taken back')
        return outcome

    def test_a_mutant_that_does_not_build_is_stillborn_never_killed(self):
        cases = [
            ({'builds': 1}, 'stillborn'),
            ({'builds': 'timeout'}, 'stillborn'),
            ({'sanitized_builds': 1}, 'stillborn'),
            ({'file': 'src/gfx/text_styles.h', 'tool_builds': 1}, 'stillborn'),
            ({'suites': False}, 'killed'),
            ({}, 'survived'),
        ]
        for given, outcome in cases:
            with self.subTest(**{k: str(v) for k, v in given.items()}):
                self.assertEqual(self.outcome(**given), outcome)


if __name__ == '__main__':
    unittest.main()
