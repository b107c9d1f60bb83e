#!/usr/bin/env python3
"""Mutation testing for chaos-game: small faults put into src/ one at a time.

Each mutant is one mechanical edit of one line: a relational or equality
operator swapped, + and - or * and / swapped, an integer literal moved by
one, a condition negated, && and || swapped, a call statement removed, a
returned value changed. Every worker builds its own copy of the tree once;
then, for each mutant, it puts the edit into its copy, rebuilds what changed
and runs the headless suite (the unit tests, the finer text against the
fonts, the gallery drawing every picture of the documentation again, and,
for a file a generator reads, the generator's output against the committed
one), then the unit tests again built with AddressSanitizer and UBSan, as the
test command's sanitizer stage runs them; only the mutants that survive all
that run the real-window tests. A mutant that does not compile is stillborn
and counts for nothing; one that the tests do not fail survives. --again LOG tests only the survivors that an earlier run
printed, after tests were added.

Usage: scripts/mutate.py [--jobs N] [--files GLOB ...] [--sample N] [--seed S]
                         [--timeout SECONDS] [--no-window] [--no-sanitizers]
                         [--window-files GLOB ...] [--window-jobs N]
                         [--again LOG] [--results FILE] [--resume FILE] [--list]

Survivors are printed with file, line and diff, then a score per folder: the
killed share of the mutants that built. Mutants listed in
tests/equivalent-mutants.txt cannot change what the program does and are left
out. Each entry names the file, the original line and the mutated line, so
that an edit elsewhere in the file moves nothing:
    FILE: ORIGINAL LINE  =>  MUTATED LINE  # why it changes nothing
and, where the original line stands more than once in the file, which of them
(counted from 1) as FILE [N]: ... An entry that matches no mutant is named.
"""
import argparse
import concurrent.futures
import fnmatch
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
# Generated, or not built natively (the page's window is tested in browsers).
EXCLUDED = ['src/gfx/glyph_table.cpp', 'src/platform/web/*']
DEFAULT_FILES = ['src/*.cpp', 'src/*/*.cpp', 'src/*/*.h', 'src/*/*/*.cpp', 'src/*/*/*.h']
# Files a generator reads: their survivors also run the test that the
# committed output is still what the generator writes (its tool, its test).
GENERATED_FROM = {'src/gfx/text_styles.h': ('make_glyphs', '^data[.]glyph_table_reproduces$'),
                  'src/gfx/icon.cpp': ('make_icon', '^data[.]chaos-game.*_reproduces$')}


def code_part(line):
    """The line without a trailing // comment, and whether it is code at all."""
    stripped = line.strip()
    if not stripped or stripped.startswith(('//', '#', '*', '/*')):
        return None
    # Strings and characters are blanked so that no operator inside them moves.
    blanked = re.sub(r'"(\\.|[^"\\])*"|\'(\\.|[^\'\\])*\'', lambda m: '"' + ' ' * (len(m.group(0)) - 2) + '"', line)
    cut = blanked.find('//')
    return blanked if cut < 0 else blanked[:cut]


SWAPS = [
    (r'(?<![<>=!-])<(?![<=])', '<='), (r'(?<![<>=!])<=', '<'),
    (r'(?<![<>=-])>(?![>=])', '>='), (r'(?<![<>=!])>=', '>'),
    (r'==', '!='), (r'!=', '=='),
    (r'&&', '||'), (r'\|\|', '&&'),
    (r'(?<=\w|\)|\]) \+ (?=[\w(])', ' - '), (r'(?<=\w|\)|\]) - (?=[\w(])', ' + '),
    (r'(?<=\w|\)|\]) \* (?=[\w(])', ' / '), (r'(?<=\w|\)|\]) / (?=[\w(])', ' * '),
]


def mutants_of_line(text, code):
    """(description, new line) for every mutant of one line of code."""
    out = []
    for pattern, replacement in SWAPS:
        for m in re.finditer(pattern, code):
            new = text[:m.start()] + replacement + text[m.end():]
            out.append((f'{m.group(0).strip()} -> {replacement.strip()}', new))
    for m in re.finditer(r'(?<![\w.])(\d+)(?![\w.])', code):
        value = int(m.group(1))
        for moved in (value + 1, value - 1):
            if moved >= 0:
                out.append((f'{value} -> {moved}', text[:m.start()] + str(moved) + text[m.end():]))
    m = re.search(r'\b(if|while) \(', code)
    if m:
        start = m.end() - 1
        depth = 0
        for i in range(start, len(code)):
            depth += code[i] == '('
            depth -= code[i] == ')'
            if depth == 0:
                inner = text[start + 1:i]
                out.append((f'{m.group(1)} negated', text[:start + 1] + '!(' + inner + ')' + text[i:]))
                break
    if re.match(r'^\s*[\w:.>\-\[\]]+\(.*\);\s*$', code) and not re.match(r'^\s*(return|case|else)\b', code):
        out.append(('call removed', re.match(r'^\s*', text).group(0) + ';\n'))
    m = re.match(r'^(\s*return )(true|false);', code)
    if m:
        other = 'false' if m.group(2) == 'true' else 'true'
        out.append((f'return {other}', text.replace(f'return {m.group(2)};', f'return {other};', 1)))
    elif re.match(r'^\s*return [^;]+;', code) and 'return {' not in code:
        m = re.match(r'^(\s*return )([^;]+);', text)
        out.append(('return value changed', f'{m.group(1)}!({m.group(2)});' + text[m.end():]))
    return out


def all_mutants(patterns, root=ROOT):
    files = set()
    for pattern in patterns:
        files.update(p for p in root.glob(pattern) if p.is_file())
    mutants = []
    for path in sorted(files):
        rel = str(path.relative_to(root))
        if any(fnmatch.fnmatch(rel, e) for e in EXCLUDED):
            continue
        lines = path.read_text().splitlines(keepends=True)
        seen = {}
        for number, text in enumerate(lines, 1):
            seen[text.strip()] = occurrence = seen.get(text.strip(), 0) + 1
            code = code_part(text)
            if code is None:
                continue
            for what, new in mutants_of_line(text, code):
                if new != text:
                    mutants.append({'file': rel, 'line': number, 'occurrence': occurrence, 'what': what, 'old': text,
                                    'new': new})
    return mutants


def read_equivalents(path):
    """The listed equivalents as (file, occurrence or None, original, mutated)."""
    known = set()
    if not path.exists():
        return known
    for number, entry in enumerate(path.read_text().splitlines(), 1):
        if not entry.strip() or entry.startswith('#'):
            continue
        where, _, rest = entry.partition(': ')
        place = re.fullmatch(r'(\S+)(?: \[([1-9]\d*)\])?', where)
        old, arrow, new = rest.partition('  =>  ')
        if not place or not arrow:
            raise SystemExit(f'{path}:{number}: not "FILE [N]: ORIGINAL  =>  MUTATED  # why": {entry}')
        occurrence = int(place.group(2)) if place.group(2) else None
        known.add((place.group(1), occurrence, old.strip(), new.split('  #')[0].strip()))
    return known


def listed_entry(mutant, known):
    """The entry of `known` that lists this mutant, or None."""
    for occurrence in (None, mutant['occurrence']):
        entry = (mutant['file'], occurrence, mutant['old'].strip(), mutant['new'].strip())
        if entry in known:
            return entry
    return None


def scores(results):
    """Per folder, and 'all': killed, survived, stillborn and the score, the
    killed share of the mutants that built (None when none did)."""
    table = {}
    for m, outcome in results:
        for folder in (str(Path(m['file']).parent), 'all'):
            table.setdefault(folder, {'killed': 0, 'survived': 0, 'stillborn': 0})[outcome] += 1
    for c in table.values():
        built = c['killed'] + c['survived']
        c['score'] = 100 * c['killed'] / built if built else None
    return table


SANITIZER_ENV = {'LSAN_OPTIONS': f"suppressions={ROOT / 'tests' / 'lsan.supp'}:print_suppressions=0",
                 'UBSAN_OPTIONS': 'halt_on_error=1:print_stacktrace=1'}


def run(command, cwd, timeout, env=None):
    try:
        return subprocess.run(command, cwd=cwd, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL, timeout=timeout,
                              env={**os.environ, **env} if env else None).returncode
    except subprocess.TimeoutExpired:
        return 'timeout'


class Worker:
    """A private copy of the tree with its own build."""

    def __init__(self, base, index, sanitized):
        self.tree = base / f'tree{index}'
        shutil.copytree(ROOT, self.tree, ignore=shutil.ignore_patterns('build*', '.git', 'node_modules'))
        self.build = self.tree / 'build'
        subprocess.run(['cmake', '-S', '.', '-B', 'build', '-DCHAOS_BENCH=OFF'], cwd=self.tree,
                       stdout=subprocess.DEVNULL, check=True)
        self.make()
        if sanitized:
            subprocess.run(['cmake', '-S', '.', '-B', 'build-asan', '-DCMAKE_BUILD_TYPE=RelWithDebInfo',
                            '-DCHAOS_SANITIZE=ON', '-DCHAOS_BENCH=OFF'], cwd=self.tree, stdout=subprocess.DEVNULL,
                           check=True)
            self.make_sanitized()

    def make(self):
        return run(['cmake', '--build', 'build', '-j2', '--target', 'chaos_tests', 'fine_text_test', 'chaos-game',
                    'gallery', 'close_window', 'send_drop'], self.tree, 600)

    def make_sanitized(self):
        return run(['cmake', '--build', 'build-asan', '-j2', '--target', 'chaos_tests', 'fine_text_test'],
                   self.tree, 600)

    def suites_pass(self, build, timeout, env=None, shards=1):
        """Both suites pass, each split into shards that run at once."""
        tests = self.tree / build / 'tests'
        for suite in ('chaos_tests', 'fine_text_test'):
            command = [str(tests / suite), '--gtest_brief=1', '--gtest_fail_fast']
            with concurrent.futures.ThreadPoolExecutor(shards) as pool:
                codes = pool.map(lambda i: run(command, tests, timeout, {
                    **(env or {}), 'GTEST_TOTAL_SHARDS': str(shards), 'GTEST_SHARD_INDEX': str(i)}), range(shards))
                if any(code != 0 for code in codes):
                    return False
        return True

    def test(self, mutant, timeout, window, sanitized):
        path = self.tree / mutant['file']
        original = path.read_text()
        lines = original.splitlines(keepends=True)
        lines[mutant['line'] - 1] = mutant['new']
        path.write_text(''.join(lines))
        try:
            if self.make() != 0:
                return 'stillborn'
            if not self.suites_pass('build', timeout):
                return 'killed'
            if run(['ctest', '--test-dir', 'build', '-R', '^gallery[.]'], self.tree, timeout) != 0:
                return 'killed'
            if mutant['file'] in GENERATED_FROM:
                tool, test = GENERATED_FROM[mutant['file']]
                if run(['cmake', '--build', 'build', '--target', tool], self.tree, 600) != 0:
                    return 'stillborn'
                if run(['ctest', '--test-dir', 'build', '-R', test], self.tree, 3 * timeout) != 0:
                    return 'killed'
            # An access out of bounds or undefined arithmetic that only a
            # sanitizer sees, as the test command's sanitizer stage would.
            if sanitized:
                if self.make_sanitized() != 0:
                    return 'stillborn'
                if not self.suites_pass('build-asan', 3 * timeout, SANITIZER_ENV, 2):
                    return 'killed'
            window_tests = ['ctest', '--test-dir', 'build', '-L', 'window', '--stop-on-failure', '-j', str(window or 1)]
            if window and run(window_tests, self.tree, 20 * timeout) != 0:
                return 'killed'
            return 'survived'
        finally:
            path.write_text(original)
            os.utime(path, None)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument('--jobs', type=int, default=max(1, (os.cpu_count() or 2) // 2))
    parser.add_argument('--files', nargs='+', default=DEFAULT_FILES, help='globs below the project root')
    parser.add_argument('--sample', type=int, help='test this many mutants, picked at random')
    parser.add_argument('--seed', type=int, default=1)
    parser.add_argument('--timeout', type=int, default=60, help='seconds for the headless suite of one mutant')
    parser.add_argument('--no-window', action='store_true', help='headless suite only')
    parser.add_argument('--no-sanitizers', action='store_true',
                        help='skip the headless suite built with AddressSanitizer and UBSan')
    parser.add_argument('--list', action='store_true', help='list the mutants and stop')
    parser.add_argument('--again', metavar='LOG', help="only the survivors an earlier run's output lists")
    parser.add_argument('--window-jobs', type=int, default=4, help='real-window tests a worker runs at once')
    parser.add_argument('--window-files', nargs='+', metavar='GLOB',
                        help='run the real-window tests only for survivors in these files')
    parser.add_argument('--results', metavar='FILE', help='append each outcome to FILE as it comes')
    parser.add_argument('--resume', metavar='FILE', help='leave out the mutants whose outcome FILE (--results) holds')
    args = parser.parse_args()

    known = read_equivalents(ROOT / 'tests' / 'equivalent-mutants.txt')
    everything = all_mutants(args.files)
    used = {listed_entry(m, known) for m in everything}
    if args.files == DEFAULT_FILES:
        for entry in sorted(known - used, key=str):
            print(f'listed as equivalent but no such mutant: {entry[0]}: {entry[2]}  =>  {entry[3]}')
    mutants = [m for m in everything if not listed_entry(m, known)]
    if args.resume:
        done = set(re.findall(r'^\S+ (\S+):(\d+): (.*)$', Path(args.resume).read_text(), re.M))
        mutants = [m for m in mutants if (m['file'], str(m['line']), m['new'].strip()) not in done]
    if args.again:
        listed = re.findall(r'^SURVIVED (\S+):(\d+): .*\n  - .*\n  \+ (.*)$', Path(args.again).read_text(), re.M)
        wanted = {(f, int(n), new.strip()) for f, n, new in listed}
        mutants = [m for m in mutants if (m['file'], m['line'], m['new'].strip()) in wanted]
    if args.sample and args.sample < len(mutants):
        mutants = random.Random(args.seed).sample(mutants, args.sample)
    if args.list:
        for m in mutants:
            print(f"{m['file']}:{m['line']}: {m['what']}: {m['new'].strip()}")
        print(f'{len(mutants)} mutants')
        return 0

    started = time.time()
    base = Path(tempfile.mkdtemp(prefix='chaos-mutate-'))
    try:
        with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
            workers = list(pool.map(lambda i: Worker(base, i, not args.no_sanitizers), range(args.jobs)))
        print(f'{len(mutants)} mutants, {args.jobs} workers ready after {time.time() - started:.0f} s', flush=True)
        free = list(workers)
        results = []

        def one(m):
            worker = free.pop()
            window = not args.no_window and (
                not args.window_files or any(fnmatch.fnmatch(m['file'], g) for g in args.window_files))
            try:
                return m, worker.test(m, args.timeout, window and args.window_jobs, not args.no_sanitizers)
            finally:
                free.append(worker)

        with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
            for done, (m, outcome) in enumerate(pool.map(one, mutants), 1):
                results.append((m, outcome))
                if args.results:
                    with open(args.results, 'a') as out:
                        out.write(f"{outcome} {m['file']}:{m['line']}: {m['new'].strip()}\n")
                if outcome == 'survived':
                    print(f"SURVIVED {m['file']}:{m['line']}: {m['what']}\n  - {m['old'].strip()}\n"
                          f"  + {m['new'].strip()}", flush=True)
                if done % 50 == 0:
                    print(f'  {done}/{len(mutants)} after {time.time() - started:.0f} s', flush=True)
    finally:
        shutil.rmtree(base, ignore_errors=True)

    table = scores(results)
    print('\nfolder                 killed  survived  stillborn  score')
    for folder, c in sorted(table.items(), key=lambda item: (item[0] == 'all', item[0])):
        score = '-' if c['score'] is None else f"{c['score']:.1f} %"
        print(f"{folder:22} {c['killed']:6} {c['survived']:9} {c['stillborn']:10}  {score}")
    print(f'({time.time() - started:.0f} s)')
    return 0


if __name__ == '__main__':
    sys.exit(main())
