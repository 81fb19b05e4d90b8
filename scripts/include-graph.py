#!/usr/bin/env python3
"""Prints the include graph between the folders of src/ and checks the layering.

Folders: src/app, each src/platform/<folder>, and every other src/<folder> (a game folder). The
platform folders are layered in the order src/platform/CMakeLists.txt lists them
(BRIMHOLLOW_PLATFORM_FOLDERS), bottom first; the game folders sit above them all, and app above
the game. A file may include its own folder and the folders below it, never one above.

Each platform folder names in its CMakeLists.txt (brimhollow_platform_library ... USES) exactly
the platform folders it includes.

Outside libraries are reached only from the folders that wrap them: a file elsewhere may not
include their headers, directly or through a header of ours that includes them.

Usage: include-graph.py [--root DIR] [--quiet]
Exits 1, naming file and line, on any break of those rules.
"""
import argparse
import re
import sys
from pathlib import Path

# (library, header pattern, folders that may include it). The patterns catch the spellings that
# reach /usr/include without an include path too (<SDL2/SDL.h>, <bullet/...>, <imgui/...>).
OUTSIDE_LIBRARIES = [
    ("SDL", re.compile(r"^SDL2?/|^SDL(_[A-Za-z0-9_]+)?\.h$"),
     {"platform/input", "platform/device", "platform/audio", "app"}),
    ("Bullet", re.compile(r"^(bullet/|BulletCollision/|BulletDynamics/|BulletSoftBody/|LinearMath/|bt[A-Z]\w*\.h$)"),
     {"platform/physics"}),
    ("Recast/Detour", re.compile(r"^(recastnavigation/|Recast\w*\.h$|Detour\w*\.h$|DebugDraw\.h$)"), {"platform/nav"}),
    ("OpenGL", re.compile(r"^(epoxy/|GL/|GLES\d*/|KHR/|glad/)"), {"platform/render", "platform/gui"}),
    ("ImGui", re.compile(r"^(imgui/|imgui(_\w+)?\.h$|imconfig\.h$|imstb\w*\.h$)"), {"platform/gui"}),
    ("stb", re.compile(r"^(stb/|stb_\w+\.h$)"), {"platform/render"}),
]

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
SOURCE_SUFFIXES = {".h", ".hpp", ".cpp", ".cc", ".inl"}


def platform_order(src):
    cmake = src / "platform" / "CMakeLists.txt"
    if not cmake.exists():
        return []
    found = re.search(r"set\(\s*BRIMHOLLOW_PLATFORM_FOLDERS\s+([^)]*)\)", cmake.read_text())
    return found.group(1).split() if found else []


def declared_uses(src, folder):
    """The folders a platform folder's CMakeLists.txt says it uses, or None without a declaration."""
    cmake = src / "platform" / folder / "CMakeLists.txt"
    if not cmake.exists():
        return None
    call = re.search(r"brimhollow_platform_library\(\s*" + re.escape(folder) + r"\b([^)]*)\)", cmake.read_text())
    if not call:
        return None
    words = call.group(1).split()
    keywords = {"COMPONENTS", "SOURCES", "USES", "PUBLIC", "PRIVATE"}
    uses, inside = set(), False
    for word in words:
        if word in keywords:
            inside = word == "USES"
        elif inside:
            uses.add(word)
    return uses


class Tree:
    def __init__(self, root):
        self.src = root / "src"
        self.order = platform_order(self.src)
        self.problems = []
        self.files = sorted(p for p in self.src.rglob("*") if p.suffix in SOURCE_SUFFIXES and p.is_file())
        self.includes = {path: self.read_includes(path) for path in self.files}
        self.reach_memo = {}

    def folder_of(self, path):
        parts = path.relative_to(self.src).parts
        if len(parts) < 2:
            return None
        if parts[0] == "platform":
            return "platform/" + parts[1] if len(parts) > 2 else None
        return parts[0]

    def rank(self, folder):
        if folder == "app":
            return len(self.order) + 1
        if folder.startswith("platform/"):
            name = folder[len("platform/"):]
            return self.order.index(name) if name in self.order else None
        return len(self.order)  # a game folder

    def read_includes(self, path):
        found = []
        for number, line in enumerate(path.read_text(errors="replace").splitlines(), 1):
            match = INCLUDE.match(line)
            if match:
                found.append((number, match.group(1) == '"', match.group(2)))
        return found

    def resolve(self, path, quoted, name):
        """Our file that an include names, or None for a system or outside header."""
        if not quoted:
            return None
        for base in (path.parent, self.src):
            candidate = (base / name).resolve()
            if candidate in self.includes:
                return candidate
        return None

    def outside_library(self, name):
        for library, pattern, allowed in OUTSIDE_LIBRARIES:
            if pattern.search(name):
                return library, allowed
        return None

    def reaches(self, path, seen=None):
        """Outside headers a file reaches through its includes: {library: (header, where)}."""
        if path in self.reach_memo:
            return self.reach_memo[path]
        seen = seen or set()
        seen.add(path)
        found = {}
        for number, quoted, name in self.includes[path]:
            where = f"{self.show(path)}:{number}"
            outside = self.outside_library(name)
            if outside:
                found.setdefault(outside[0], (name, where))
                continue
            target = self.resolve(path, quoted, name)
            if target and target not in seen:
                for library, hit in self.reaches(target, seen).items():
                    found.setdefault(library, hit)
        self.reach_memo[path] = found
        return found

    def show(self, path):
        return str(path.relative_to(self.src.parent))

    def check(self):
        edges = {}
        for folder in sorted({f for f in map(self.folder_of, self.files) if f}):
            if self.rank(folder) is None:
                self.problems.append(f"src/{folder}: not in BRIMHOLLOW_PLATFORM_FOLDERS, "
                                     "so it has no place in the layers")
        for path in self.files:
            folder = self.folder_of(path)
            if not folder or self.rank(folder) is None:
                continue
            for number, quoted, name in self.includes[path]:
                self.check_include(path, folder, number, quoted, name, edges)
        self.check_declarations(edges)
        return edges

    def check_declarations(self, edges):
        for folder in self.order:
            if not (self.src / "platform" / folder).is_dir():
                continue
            declared = declared_uses(self.src, folder)
            cmake = f"src/platform/{folder}/CMakeLists.txt"
            if declared is None:
                self.problems.append(f"{cmake}: no brimhollow_platform_library({folder} ...) declaring what it uses")
                continue
            below = self.order[:self.order.index(folder)]
            included = {target[len("platform/"):] for (source, target) in edges
                        if source == "platform/" + folder and target[len("platform/"):] in below}
            for missing in sorted(included - declared, key=self.order.index):
                self.problems.append(f"{cmake}: platform/{folder} includes platform/{missing} "
                                     "but does not name it in USES")
            for unused in sorted(declared - included):
                self.problems.append(f"{cmake}: USES {unused}, which platform/{folder} never includes")

    def check_include(self, path, folder, number, quoted, name, edges):
        where = f"{self.show(path)}:{number}"
        outside = self.outside_library(name)
        if outside:
            library, allowed = outside
            if folder not in allowed:
                self.problems.append(f"{where}: includes <{name}> ({library}), "
                                     f"which only {', '.join(sorted(allowed))} may")
            return
        target = self.resolve(path, quoted, name)
        if not target:
            if quoted and name.startswith("platform/"):
                self.problems.append(f"{where}: includes {name}, which is not in the tree")
            return
        target_folder = self.folder_of(target)
        if target_folder and target_folder != folder:
            edges[(folder, target_folder)] = edges.get((folder, target_folder), 0) + 1
            target_rank = self.rank(target_folder)
            if target_rank is not None and target_rank > self.rank(folder):
                self.problems.append(f"{where}: upward include of {name}: {folder} is below {target_folder}")
        for library, (header, origin) in self.reaches(target).items():
            allowed = next(a for lib, _, a in OUTSIDE_LIBRARIES if lib == library)
            if folder not in allowed:
                self.problems.append(f"{where}: includes {name}, which reaches <{header}> ({library}) at {origin}; "
                                     f"only {', '.join(sorted(allowed))} may")


def print_graph(tree, edges):
    def order(folder):
        rank = tree.rank(folder)
        return (-1 if rank is None else rank, folder)

    folders = sorted({f for f in map(tree.folder_of, tree.files) if f}, key=order)
    print("Include graph between folders (include lines), bottom layer first:")
    for folder in folders:
        targets = sorted(((t, n) for (s, t), n in edges.items() if s == folder), key=lambda edge: order(edge[0]))
        files = sum(1 for p in tree.files if tree.folder_of(p) == folder)
        listed = ", ".join(f"{t} {n}" for t, n in targets) or "nothing"
        print(f"  {folder} ({files} files) -> {listed}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", type=Path, default=Path(__file__).resolve().parent.parent)
    parser.add_argument("--quiet", action="store_true", help="print only the problems")
    arguments = parser.parse_args()
    tree = Tree(arguments.root.resolve())
    if not tree.order:
        print(f"{tree.src}/platform/CMakeLists.txt: no BRIMHOLLOW_PLATFORM_FOLDERS list", file=sys.stderr)
        return 1
    edges = tree.check()
    if not arguments.quiet:
        print_graph(tree, edges)
    for problem in tree.problems:
        print(problem, file=sys.stderr)
    if tree.problems:
        print(f"{len(tree.problems)} layering problem(s)", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
