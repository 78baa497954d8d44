#!/usr/bin/env python3
"""The layer check on a two-module tree: `low` below `high`. Every way of writing an
include that the compiler would follow upward must be caught; downward ones must pass."""
import pathlib
import subprocess
import sys
import tempfile

SCRIPT = pathlib.Path(__file__).resolve().parents[2] / "scripts" / "check-layers"

CASES = [  # (include line in low/a.cpp, caught)
    ('#include "high/b.hpp"', True),
    ('#include <high/b.hpp>', True),
    ('#include "../high/b.hpp"', True),
    ('#  include   <low/../high/b.hpp>', True),
    ('#include "a.hpp"', False),
    ('#include <vector>', False),
]


def run(include):
    with tempfile.TemporaryDirectory() as root:
        r = pathlib.Path(root)
        for folder, deps in (("low", ""), ("high", " DEPS low")):
            (r / folder).mkdir()
            (r / folder / "CMakeLists.txt").write_text(f"cubetrain_module(NAME {folder}{deps})\n")
        (r / "high" / "b.hpp").write_text('#include "low/a.hpp"\n')
        (r / "low" / "a.hpp").write_text("")
        (r / "low" / "a.cpp").write_text(include + "\n")
        return subprocess.run([sys.executable, str(SCRIPT), root], capture_output=True, text=True)


failures = 0
for include, caught in CASES:
    done = run(include)
    if (done.returncode == 1) != caught or (caught and "low/a.cpp:1" not in done.stderr):
        failures += 1
        print(f"FAIL {include!r}: rc={done.returncode} {done.stderr.strip()}")
sys.exit(1 if failures else 0)
