#!/usr/bin/env python3
"""Runs scripts/include-graph.py on a fixture tree: the bad includes are named by file and line,
and the same tree without them passes and prints its graph."""
import shutil
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

SCRIPT = Path(sys.argv.pop(1) if len(sys.argv) > 1 else Path(__file__).parents[2] / "scripts" / "include-graph.py")
FIXTURE = Path(__file__).resolve().parent / "fixture"

# The fixture's faults: an upward include, a stray SDL include in a game folder, and a game file
# reaching SDL through a platform header.
FAULTS = {
    "src/platform/core/Mixer.cpp:2": "upward include of platform/audio/Sound.h",
    "src/play/Stray.cpp:2": "includes <SDL.h> (SDL)",
    "src/play/Leak.cpp:2": "reaches <SDL2/SDL.h> (SDL) at src/platform/audio/SdlSound.h:2",
}


def run(root):
    result = subprocess.run([sys.executable, str(SCRIPT), "--root", str(root)], capture_output=True, text=True)
    return result.returncode, result.stdout, result.stderr


class IncludeGraphTest(unittest.TestCase):
    def setUp(self):
        self.tree = Path(tempfile.mkdtemp())
        shutil.copytree(FIXTURE, self.tree, dirs_exist_ok=True)

    def tearDown(self):
        shutil.rmtree(self.tree)

    def remove_faults(self):
        for where in FAULTS:
            (self.tree / where.split(":")[0]).unlink()

    def test_names_each_fault_by_file_and_line_and_nothing_else(self):
        code, _, errors = run(self.tree)
        self.assertEqual(code, 1)
        problems = [line for line in errors.splitlines() if not line.endswith("layering problem(s)")]
        self.assertEqual(len(problems), len(FAULTS), errors)
        for where, text in FAULTS.items():
            self.assertTrue(any(line.startswith(where + ":") and text in line for line in problems),
                            f"{where} ({text}) not reported:\n{errors}")

    def test_the_tree_without_its_faults_passes_and_counts_its_edges(self):
        self.remove_faults()
        code, graph, errors = run(self.tree)
        self.assertEqual((code, errors), (0, ""))
        self.assertIn("platform/audio (3 files) -> platform/core 1", graph)
        self.assertIn("play (2 files) -> platform/core 1, platform/audio 1", graph)
        self.assertIn("app (1 files) -> platform/audio 1, play 1", graph)

    def test_a_folder_missing_from_the_layer_order_fails(self):
        self.remove_faults()
        extra = self.tree / "src/platform/extra"
        extra.mkdir()
        (extra / "Thing.h").write_text("#pragma once\n")
        code, _, errors = run(self.tree)
        self.assertEqual(code, 1)
        self.assertIn("src/platform/extra: not in BRIMHOLLOW_PLATFORM_FOLDERS", errors)

    def test_the_declared_uses_must_match_the_includes(self):
        self.remove_faults()
        cmake = self.tree / "src/platform/audio/CMakeLists.txt"
        cases = [
            ("USES core", "", "platform/audio includes platform/core but does not name it in USES"),
            ("USES core", "USES core audio", "USES audio, which platform/audio never includes"),
            ("brimhollow_platform_library(audio", "add_library(audio", "no brimhollow_platform_library(audio ...)"),
        ]
        original = cmake.read_text()
        for old, new, expected in cases:
            with self.subTest(new):
                cmake.write_text(original.replace(old, new))
                code, _, errors = run(self.tree)
                self.assertEqual(code, 1)
                self.assertIn("src/platform/audio/CMakeLists.txt: " + expected, errors)

    def test_a_tree_without_a_layer_order_fails(self):
        (self.tree / "src/platform/CMakeLists.txt").unlink()
        code, _, errors = run(self.tree)
        self.assertEqual(code, 1)
        self.assertIn("no BRIMHOLLOW_PLATFORM_FOLDERS", errors)


if __name__ == "__main__":
    unittest.main()
