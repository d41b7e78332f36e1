#!/usr/bin/env python3
"""scripts/include-loops --baseline on small trees of its own: a grown or a new loop fails and
leaves the baseline as it was; a loop that shrank passes and the baseline is rewritten."""
import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'scripts', 'include-loops')


def write_tree(root, includes):
    """includes: component -> the components its header includes, all in model/."""
    for name, targets in includes.items():
        path = os.path.join(root, 'model', name + '.h')
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, 'w') as f:
            f.write('#pragma once\n')
            for target in targets:
                f.write('#include "model/%s.h"\n' % target)


def write_baseline(path, loops):
    with open(path, 'w') as f:
        for loop in loops:
            f.write('model:\n')
            for member in sorted(loop):
                f.write('  model/%s\n' % member)


class IncludeLoopsBaseline(unittest.TestCase):
    CASES = [
        # (name, the tree's includes, the baseline's loops, passes, baseline rewritten)
        ('unchanged loop', {'a': ['b'], 'b': ['a']}, [['a', 'b']], True, False),
        ('loop grew by one', {'a': ['b'], 'b': ['c'], 'c': ['a']}, [['a', 'b']], False, False),
        ('two held loops joined', {'a': ['b'], 'b': ['c'], 'c': ['d'], 'd': ['a']}, [['a', 'b'], ['c', 'd']],
         False, False),
        ('new loop', {'a': ['b'], 'b': ['a'], 'x': ['y'], 'y': ['x']}, [['a', 'b']], False, False),
        ('loop shrank', {'a': ['b'], 'b': ['a'], 'c': ['a']}, [['a', 'b', 'c']], True, True),
        ('loop cut', {'a': ['b'], 'b': []}, [['a', 'b']], True, True),
    ]

    def test_baseline_cases(self):
        for name, includes, loops, passes, rewritten in self.CASES:
            with self.subTest(name), tempfile.TemporaryDirectory() as root:
                write_tree(root, includes)
                baseline = os.path.join(root, 'baseline')
                write_baseline(baseline, loops)
                with open(baseline) as f:
                    before = f.read()
                run = subprocess.run([sys.executable, SCRIPT, '--baseline', baseline], cwd=root,
                                     capture_output=True, text=True)
                self.assertEqual(run.returncode == 0, passes, run.stdout + run.stderr)
                with open(baseline) as f:
                    self.assertEqual(f.read() != before, rewritten)


if __name__ == '__main__':
    unittest.main()
