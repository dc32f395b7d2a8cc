#!/usr/bin/env python3
"""Every include of the layers, the programs and the tests, as the compiler
resolves it, against the graph of the targets that CMake writes.

    tools/check_includes.py BUILD [--jobs N]

BUILD is a configured build folder: it holds layer_graph.txt (one line per
target: kind, name, folders, what it links) and compile_commands.json. Each
source is preprocessed with its own compile command and -H, which names every
header as it is opened and by which file; each header of a layer's folder is
also preprocessed on its own, so that its includes count even where only a
higher layer includes it. A header already opened is not named again, so the
include lines of each file are also looked up in the same folders, in the
compiler's order. An include is judged at the file that makes it:

  - a file of a layer's folder sees its layer and the layers it is built on;
    any other file (src/main.cpp, a test) sees what its target links;
  - the headers of a user interface library belong to the front end that
    owns it (curses to the terminal's, SDL and X11 to the window's,
    emscripten to the browser's); a test may use them where it links that
    front end or library;
  - the program's layers talk to the PC, never to the operating system: no
    POSIX header there;
  - the headers of a library that a layer links for its own work (Boost.Math
    for the report's figures, nlohmann-json for its writers) are that layer's:
    a layer above it may not include them, so that the report's writers
    compute no statistics and its figures write no JSON.

Exit status 1 with one line per wrong include (file:line: the include, what
it reaches and who may not see it), 2 when the check cannot run.
"""

import argparse
import collections
import concurrent.futures
import functools
import json
import os
import re
import shlex
import subprocess
import sys
import time

# Headers of the user interface libraries, by the name they are included
# under: what they are, the front end folder that owns them, and the
# libraries whose linking lets a test include them.
UI_HEADERS = [
    ("curses", re.compile(r"(ncursesw?/.*|n?curses\w*\.h|curs\w*\.h|term(cap|_entry)?\.h|terminfo.*|tic\.h|unctrl\.h"
                          r"|panel\.h|menu\.h|form\.h|etip?\.h)"), "src/front/terminal", re.compile(r"(?i)curses")),
    ("SDL", re.compile(r"(SDL2?/.*|SDL\w*\.h)"), "src/front/window", re.compile(r"SDL")),
    ("X11", re.compile(r"X11/.*"), "src/front/window", re.compile(r"X11")),
    ("emscripten", re.compile(r"emscripten(/.*|\.h)"), "src/front/web", re.compile(r"(?i)emscripten")),
]

# The operating system's own interfaces (POSIX and Linux), kept out of the
# program's layers.
SYSTEM_HEADERS = re.compile(r"(sys|netinet|arpa|net|linux|asm|asm-generic)/.*|csignal|(unistd|fcntl|signal|termios"
                            r"|termio|poll|pthread|dirent|spawn|dlfcn|pwd|grp|sched|semaphore|syslog|netdb|libgen|glob"
                            r"|ftw|fnmatch|mqueue|aio|utime|utmp|pty|wait|wordexp|ucontext|mntent|paths|err)\.h")

# Headers of libraries that belong to the layers linking them directly, by
# the name they are included under, and the link names that grant them.
LAYER_LIBRARY_HEADERS = [
    ("Boost", re.compile(r"boost/.*"), re.compile(r"^Boost::")),
    ("nlohmann-json", re.compile(r"nlohmann/.*"), re.compile(r"^nlohmann_json::")),
]

INCLUDE_LINE = re.compile(r'\s*#\s*include\s*([<"])([^>"]+)[>"]')
LAYER_KINDS = ("layer", "program_layer")


class Graph:
    """The targets of layer_graph.txt: kind, folders (relative to the
    source folder) and links (any item, ours or not)."""

    def __init__(self, path):
        self.kind, self.folders, self.links = {}, {}, {}
        with open(path, encoding="utf-8") as f:
            for line in f:
                if line.startswith("#") or not line.strip():
                    continue
                kind, name, folders, links = (line.rstrip("\n").split("\t") + [""] * 4)[:4]
                self.kind[name] = kind
                self.folders[name] = [x for x in folders.split(";") if x]
                # Links made from another folder come wrapped in ::@(...) markers.
                self.links[name] = [x for x in links.split(";") if x and not x.startswith("::@")]
        self.layer_of_folder = {f: t for t, k in self.kind.items() if k in LAYER_KINDS for f in self.folders[t]}

    @functools.lru_cache(maxsize=None)
    def built_on(self, target):
        """Every target of ours that `target` links, nearest first."""
        order, todo = [], collections.deque(self.links.get(target, []))
        while todo:
            t = todo.popleft()
            if t in self.kind and t != target and t not in order:
                order.append(t)
                todo.extend(self.links[t])
        return tuple(order)

    def sight(self, target):
        return {target, *self.built_on(target)}

    @functools.lru_cache(maxsize=None)
    def owners(self, rel):
        """The targets whose folders hold `rel`: the layer of the deepest
        layer folder around it, else the targets with sources in its folder."""
        layers = [f for f in self.layer_of_folder if rel.startswith(f + "/")]
        if layers:
            return frozenset({self.layer_of_folder[max(layers, key=len)]})
        folder = os.path.dirname(rel)
        return frozenset(t for t, k in self.kind.items() if k not in LAYER_KINDS and folder in self.folders[t])

    def layer(self, rel):
        owners = self.owners(rel)
        return next(iter(owners)) if len(owners) == 1 and self.kind[next(iter(owners))] in LAYER_KINDS else None

    def libraries(self, target):
        return [x for t in self.sight(target) for x in self.links[t] if x not in self.kind]


class Compiler:
    """What the check needs to know of a compiler: whether it is gcc, and
    the folders it looks in for the system's headers."""

    def __init__(self, path, cwd):
        version = subprocess.run([path, "--version"], capture_output=True, text=True, cwd=cwd).stdout
        self.gcc = "Free Software Foundation" in version and "clang" not in version
        run = subprocess.run([path, "-xc++", "-E", "-v", "-"], stdin=subprocess.DEVNULL, capture_output=True,
                             text=True, cwd=cwd)
        self.dirs, inside = [], False
        for line in run.stderr.splitlines():
            if line.startswith("#include <...> search starts here"):
                inside = True
            elif line.startswith("End of search list"):
                inside = False
            elif inside:
                self.dirs.append(os.path.join(cwd, line.strip().split(" (")[0]))


@functools.lru_cache(maxsize=None)
def compiler(path, cwd):
    return Compiler(path, cwd)


class Run:
    """One preprocessor run of `main`, a source of `target` or a header of a
    layer, with the compile command `command`: the includes it made, as
    (includer, included) paths as the compiler opened them."""

    def __init__(self, target, main, command, cwd, header=False):
        args, skip = [], False
        for a in shlex.split(command):
            if skip:
                skip = False
            elif a in ("-o", "-MF", "-MT", "-MQ"):
                skip = True
            elif a not in ("-c", "-MD", "-MMD") and os.path.join(cwd, a) != os.path.join(cwd, main):
                args.append(a)
        self.target, self.main, self.cwd = target, os.path.join(cwd, main), cwd
        cc = compiler(args[0], cwd)
        # gcc may leave the macros of the text unexpanded: the same headers, sooner.
        self.args = args + ["-E", "-H", "-w", "-o", os.devnull] + (["-fdirectives-only"] if cc.gcc else [])
        self.args += ["-x", "c++"] if header else []
        quote, angle, take = [], [], None
        for a in args[1:]:
            if take is not None:
                take.append(os.path.join(cwd, a))
                take = None
            elif a in ("-iquote", "-I", "-isystem", "-idirafter"):
                take = quote if a == "-iquote" else angle
            elif a.startswith("-I"):
                angle.append(os.path.join(cwd, a[2:]))
        self.angle = tuple(angle + cc.dirs)
        self.quote = tuple(quote) + self.angle
        self.edges, self.error = [], None

    def __call__(self):
        proc = subprocess.run(self.args + [self.main], cwd=self.cwd, capture_output=True, text=True)
        stack, other = [self.main], []
        for line in proc.stderr.splitlines():
            m = re.match(r"(\.+) (.+)$", line)
            if not m:
                other.append(line)
                continue
            opened = os.path.join(self.cwd, m.group(2))
            del stack[len(m.group(1)):]
            self.edges.append((stack[-1], opened))
            stack.append(opened)
        if proc.returncode != 0:
            self.error = next((x for x in other if re.search(r": (fatal )?error: ", x)), "the preprocessor failed")
        return self


real = functools.lru_cache(maxsize=None)(os.path.realpath)


@functools.lru_cache(maxsize=None)
def include_lines(path):
    """The include lines of a file: (line number, "<" or '"', name)."""
    try:
        with open(path, encoding="utf-8", errors="replace") as f:
            return tuple((n, *m.groups()) for n, line in enumerate(f, 1) if (m := INCLUDE_LINE.match(line)))
    except OSError:
        return ()


@functools.lru_cache(maxsize=None)
def resolve(includer, quote, name, dirs):
    """Where the compiler finds `name` included from `includer` (opened
    there): the folder of the includer first for a quoted name, then `dirs`."""
    for place in ((os.path.dirname(includer),) if quote == '"' else ()) + dirs:
        candidate = os.path.join(place, name)
        if os.path.isfile(candidate):
            return candidate
    return None


class Checker:
    def __init__(self, source_dir, graph):
        self.source_dir, self.graph = source_dir, graph
        self.problems = {}

    @functools.lru_cache(maxsize=None)
    def rel(self, path):
        path = real(path)
        return os.path.relpath(path, self.source_dir) if path.startswith(self.source_dir + os.sep) else None

    def check(self, run):
        """Judges every include of the run: those the compiler named, and
        the include lines of our files that it opened again unnamed. A
        header guarded against a second inclusion is named only the first
        time, so a line naming a header the run opened somewhere is judged
        too; a line whose header the run never opened stands in a branch
        the preprocessor left out (#ifdef of a part this build lacks)."""
        named = collections.defaultdict(set)
        opened = set()
        for includer, included in run.edges:
            opened.add(real(included))
            if self.rel(includer) is not None:
                named[includer].add(real(included))
                self.judge(run, includer, included)
        for includer in {run.main, *(e[1] for e in run.edges)}:
            if self.rel(includer) is None:
                continue
            for _, quote, name in include_lines(includer):
                found = resolve(includer, quote, name, run.quote if quote == '"' else run.angle)
                if found and real(found) in opened and real(found) not in named[includer]:
                    self.judge(run, includer, found)

    def judge(self, run, includer, included):
        g, src = self.graph, self.rel(includer)
        if src is None:
            return  # a system header's own includes
        layer = g.layer(src)
        judge = layer or run.target
        dst = self.rel(included)
        if dst is not None:
            if g.owners(dst) & g.sight(judge):
                return
            what = f"{dst} of {' and '.join(sorted(g.owners(dst)))}" if g.owners(dst) else f"{dst}, in no layer"
            seen = f"sees only its own folder and the layers it is built on" if layer else "sees only what it links"
            why = f"reaches {what}: {judge} {seen} ({', '.join(g.built_on(judge)) or 'none'})"
        else:
            why = self.system_header(run, src, layer, judge, included)
        if why:
            number, text = self.spelled(run, includer, included)
            key = (src, number or 0, text)
            self.problems.setdefault(key, f"{src}:{number}: {text} {why}" if number else f"{src}: {text} {why}")

    def system_header(self, run, src, layer, judge, included):
        """Why a file may not include a header from outside the source
        tree, or None when it may."""
        g = self.graph
        name = self.header_name(run, included)
        for what, pattern, owner, library in UI_HEADERS:
            if pattern.fullmatch(name):
                if src.startswith(owner + "/"):
                    return None
                if not src.startswith("src/"):  # a test that links that front end or library
                    if g.layer_of_folder.get(owner) in g.sight(judge) or any(map(library.search, g.libraries(judge))):
                        return None
                return f"is a header of {what}, which only {owner} may include (not {judge})"
        for what, pattern, library in LAYER_LIBRARY_HEADERS:
            if pattern.fullmatch(name):
                if layer and not any(map(library.search, g.links[layer])):
                    return f"is a header of {what}, which {layer} does not link itself: it belongs to the layers that do"
                if not layer and not any(map(library.search, g.libraries(judge))):
                    return f"is a header of {what}, which {judge} does not link"
                return None
        if layer and g.kind[layer] == "program_layer" and SYSTEM_HEADERS.fullmatch(name):
            return f"is an operating system header: {layer} is of the program, which talks to the PC, never to the system"
        return None

    @staticmethod
    def header_name(run, opened):
        """A header outside the source tree as it is included: its path in
        the deepest include folder that holds it."""
        best = max((d.rstrip("/") for d in run.angle if opened.startswith(d.rstrip("/") + "/")), key=len, default="")
        return opened[len(best) + 1:] if best else os.path.basename(opened)

    def spelled(self, run, includer, included):
        """The line of `includer` that opens `included`, and its text."""
        target = real(included)
        fallback = (None, f"the include of {included}")
        for number, quote, name in include_lines(includer):
            text = f"#include {quote}{name}{'>' if quote == '<' else quote}"
            found = resolve(includer, quote, name, run.quote if quote == '"' else run.angle)
            if found and real(found) == target:
                return number, text
            if os.path.basename(name) == os.path.basename(target) and fallback[0] is None:
                fallback = (number, text)
        return fallback


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("build", help="a configured build folder")
    parser.add_argument("--jobs", type=int, default=min(6, os.cpu_count() or 1))
    options = parser.parse_args()
    started = time.monotonic()
    source_dir = os.path.dirname(os.path.dirname(os.path.realpath(__file__)))
    try:
        graph = Graph(os.path.join(options.build, "layer_graph.txt"))
        with open(os.path.join(options.build, "compile_commands.json"), encoding="utf-8") as f:
            commands = json.load(f)
    except OSError as e:
        print(f"check_includes: {e}", file=sys.stderr)
        return 2

    runs, layer_command = [], {}
    for entry in commands:
        m = re.search(r"CMakeFiles/([^/]+)\.dir/", entry["command"])
        if not m or m.group(1) not in graph.kind:
            continue  # fuzz targets, benchmarks
        runs.append(Run(m.group(1), entry["file"], entry["command"], entry["directory"]))
        layer_command.setdefault(m.group(1), entry)
    # Each header of a layer on its own, with the flags of its layer.
    for target, kind in graph.kind.items():
        if kind not in LAYER_KINDS or target not in layer_command:
            continue  # a layer without sources, or one this build leaves out
        like = layer_command[target]
        for folder in graph.folders[target]:
            path = os.path.join(source_dir, folder)
            for name in sorted(os.listdir(path)):
                if name.endswith(".h"):
                    header = os.path.join(path, name)
                    runs.append(Run(target, header, like["command"].replace(like["file"], header), like["directory"],
                                    header=True))

    checker = Checker(source_dir, graph)
    failed = []
    with concurrent.futures.ThreadPoolExecutor(options.jobs) as pool:
        for run in pool.map(lambda r: r(), runs):
            if run.error:
                failed.append(f"{os.path.relpath(run.main, source_dir)}: {run.error}")
            checker.check(run)
    problems = [checker.problems[k] for k in sorted(checker.problems, key=lambda k: (k[0], k[1], k[2]))]
    for line in problems + failed[:5]:
        print(line)
    if len(failed) > 5:
        print(f"... and {len(failed) - 5} more files the preprocessor could not read")
    summary = f"{len({r.main for r in runs})} files, {time.monotonic() - started:.1f} s"
    if problems or failed:
        print(f"check_includes: {len(problems)} wrong includes, {len(failed)} files not preprocessed ({summary})")
        return 1
    print(f"check_includes: every include keeps to the layers ({summary})")
    return 0


if __name__ == "__main__":
    sys.exit(main())
