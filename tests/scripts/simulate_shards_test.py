#!/usr/bin/env python3
"""The balance simulator end to end: two shards merged give the very report of one
unsharded run, a sheet override changes the play and is kept, and bad shards, overrides,
difficulties, damaged reports or a shard merged twice are refused with a message, before any
match is played and leaving nothing behind."""
import json
import pathlib
import subprocess
import sys
import tempfile

PROGRAM = sys.argv[1]
RUN = ["--mode", "hunting", "--matches", "3", "--max-seconds", "4"]


def simulate(*args):
    return subprocess.run([PROGRAM, "simulate", *args], capture_output=True, text=True, timeout=600)


def main():
    failures = []
    with tempfile.TemporaryDirectory() as tmp:
        root = pathlib.Path(tmp)
        whole = simulate(*RUN, "--jobs", "3", "--out", str(root / "whole"))
        first = simulate(*RUN, "--shard", "1/2", "--jobs", "2", "--out", str(root / "s1"))
        second = simulate(*RUN, "--shard", "2/2", "--out", str(root / "s2"))
        for run in (whole, first, second):
            if run.returncode != 0:
                failures.append("a run failed: " + run.stderr)
        merged = simulate("merge", str(root / "s1"), str(root / "s2"), "--out", str(root / "merged"))
        if merged.returncode != 0:
            failures.append("merge failed: " + merged.stderr)
        if not failures:
            a = (root / "whole" / "report.json").read_text()
            b = (root / "merged" / "report.json").read_text()
            if a != b:
                failures.append("the merged report differs from the unsharded one")
            if len(json.loads(a)["matches"]) != 3 or "<svg" not in (root / "whole" / "report.html").read_text():
                failures.append("the report misses matches or its charts")
            if len(json.loads((root / "s1" / "report.json").read_text())["matches"]) != 2:
                failures.append("shard 1/2 of 3 seeds should play 2")
        changed = simulate(*RUN, "--set", "GameSettings.0.trainSpeed=9", "--out", str(root / "changed"))
        if changed.returncode != 0:
            failures.append("the run with an override failed: " + changed.stderr)
        elif not failures:
            mine = json.loads((root / "changed" / "report.json").read_text())
            plain = json.loads((root / "whole" / "report.json").read_text())
            if mine["overrides"] != ["GameSettings.0.trainSpeed=9"] or mine["matches"] == plain["matches"]:
                failures.append("the override was not kept in the report or changed nothing")
        twice = simulate("merge", str(root / "s1"), str(root / "s1"), "--out", str(root / "m1"))
        if twice.returncode == 0 or "both hold" not in twice.stderr:
            failures.append("a shard merged twice was not refused: " + twice.stderr)
        (root / "bad").mkdir()
        (root / "bad" / "report.json").write_text('{"max_seconds": 4, "matches": [{"seed": 1}]}')
        for args, words in [
            (RUN + ["--shard", "3/2"], "K/N"),
            (RUN + ["--shard", "x"], "K/N"),
            (["merge", str(root / "bad")], "bad/report.json is damaged: a match record has no 'mode'"),
            (["--mode", "survival", "--matches", "1", "--difficulty", "3"], "Survival"),
            (RUN + ["--set", "Nope.0.x=1"], "no sheet 'Nope'"),
            (RUN + ["--set", "GameSettings.7.trainSpeed=1"], "no row with id 7"),
            (RUN + ["--set", "GameSettings.0.speed=1"], "no column 'speed'"),
            (RUN + ["--set", "GameSettings.0.trainSpeed=fast"], "trainSpeed"),
            (RUN + ["--set", "trainSpeed"], "Sheet.row.column=value"),
            (RUN + ["--set", "DifficultyLevels.3.level=2"], "duplicate key 2"),
            (RUN + ["--difficulty", "13"], "no level 13"),
        ]:
            run = simulate(*args, "--out", str(root / "refused"))
            if run.returncode == 0 or words not in run.stderr:
                failures.append(f"{args} was not refused with '{words}': {run.stderr}")
        if (root / "refused").exists():
            failures.append("a refused run left " + str(list((root / "refused").iterdir())))
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
