#!/usr/bin/env python3
"""Damaged content through the whole program: copies the content folder, damages one JSON file
at a time (a value of the wrong type, a number no float holds, a negative scene number, children
nested far too deep, a truncated or garbled text), and runs the gamebox program headless on the
copy, booting the scene the file belongs to. Every run must end with exit 0, 2 or 4 (never an
abort, a crash or an unhandled error), and a run that fails must name the damaged file.

    tools/fuzz/mutate_content.py [--runs N] [--seed S] [--gamebox build/app/gamebox] [--jobs J]

Prints one line per failing run and a summary; exits 1 when any run failed.
"""
import argparse
import concurrent.futures
import json
import os
import random
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
CONTENT = os.path.join(ROOT, "content")

HOSTILE = [1e308, -1e308, -1, -2147483649, 2147483648, 0, "", "x" * 300, None, True, [], {}, [[[]]],
           {"a": {"b": 1}}, 1.5, "1e308", -0.0]


def nodes(value, path=()):
    """Every (path, value) in a JSON document."""
    yield path, value
    if isinstance(value, dict):
        for k, v in value.items():
            yield from nodes(v, path + (k,))
    elif isinstance(value, list):
        for i, v in enumerate(value):
            yield from nodes(v, path + (i,))


def put(doc, path, value):
    if not path:
        return value
    target = doc
    for p in path[:-1]:
        target = target[p]
    target[path[-1]] = value
    return doc


DEEP = "@@deep@@"


def deep_children(depth):
    """An object with children nested `depth` levels, as text (too deep for Python's encoder)."""
    return '{"name": "n", "children": [' * depth + '{"name": "leaf"}' + "]}" * depth


def mutate(rel, text, rng):
    """A damaged version of `text` and a word on what was done."""
    kind = rng.random()
    if kind < 0.12:
        cut = rng.randrange(max(1, len(text)))
        return text[:cut], "truncated at byte %d" % cut
    if kind < 0.2:
        b = bytearray(text.encode("utf-8"))
        for _ in range(rng.randint(1, 8)):
            if b:
                b[rng.randrange(len(b))] = rng.randrange(256)
        return b.decode("utf-8", "replace"), "garbled bytes"
    try:
        doc = json.loads(text)
    except ValueError:
        return "{", "not JSON"
    all_nodes = list(nodes(doc))
    if kind < 0.27 and rel.startswith(("scenes/", "prefabs/")):
        holders = [p for p, v in all_nodes if isinstance(v, dict) and isinstance(v.get("children", None), list)]
        if holders:
            p = rng.choice(holders)
            node = doc
            for step in p:
                node = node[step]
            node["children"].append(DEEP)
            text = json.dumps(doc).replace(json.dumps(DEEP), deep_children(rng.choice([600, 20000])), 1)
            return text, "children nested deep under %s" % "/".join(map(str, p))
    if kind < 0.35 and rel == "build.json":
        scenes = doc.get("scenes", [])
        if scenes:
            s = rng.choice(scenes)
            s["number"] = rng.choice([-1, -2147483648, scenes[0].get("number", 0), 1e308, "3"])
            return json.dumps(doc), "scene number %r" % (s["number"],)
    path, value = rng.choice(all_nodes)
    if isinstance(value, (int, float)) and not isinstance(value, bool) and rng.random() < 0.6:
        new = rng.choice([1e308, -1e308, 3.4e39, -2147483649, 2147483648, -1])
    else:
        new = rng.choice(HOSTILE)
    doc = put(doc, path, new)
    return json.dumps(doc), "%s set to %s" % ("/".join(map(str, path)) or "(root)", json.dumps(new)[:40])


def scene_for(rel, build):
    """The scene to boot for a damaged file: its own scene, one that uses it, or the hub."""
    if rel.startswith("scenes/"):
        name = os.path.splitext(os.path.basename(rel))[0]
        return name
    if rel.startswith(("prefabs/", "anim/", "data/")):
        ref = os.path.splitext(rel.split("/", 1)[1])[0] if not rel.startswith("anim/") else os.path.splitext(rel)[0]
        for s in build:
            path = os.path.join(CONTENT, "scenes", s + ".json")
            if os.path.exists(path) and ref in open(path, encoding="utf-8").read():
                return s
    return "GameBox"


def run_one(args, i, rel, text, how, scene):
    with tempfile.TemporaryDirectory(prefix="gamebox-mutant-") as tmp:
        copy = os.path.join(tmp, "content")
        shutil.copytree(CONTENT, copy, symlinks=False, ignore=shutil.ignore_patterns("*.png", "*.wav", "*.ogg", "*.ttf"))
        # Art and sounds are linked, not copied: the runs damage JSON only.
        for dirpath, _, files in os.walk(CONTENT):
            for f in files:
                if f.endswith((".png", ".wav", ".ogg", ".ttf")):
                    src = os.path.join(dirpath, f)
                    dst = os.path.join(copy, os.path.relpath(src, CONTENT))
                    os.makedirs(os.path.dirname(dst), exist_ok=True)
                    os.symlink(src, dst)
        with open(os.path.join(copy, rel), "w", encoding="utf-8") as f:
            f.write(text)
        cmd = [args.gamebox, "--headless", "--seconds", "2", "--content", copy, "--data-dir", os.path.join(tmp, "data")]
        if scene != "GameBox":
            cmd += ["--scene", scene]
        try:
            p = subprocess.run(cmd, capture_output=True, text=True, errors="replace", timeout=300)
        except subprocess.TimeoutExpired:
            return i, rel, how, "timeout", ""
        out = p.stdout + p.stderr
        # The file is named by its name, or by its content path without the extension.
        named = os.path.basename(rel) in out or os.path.splitext(rel)[0] in out
        ok = p.returncode in (0, 2, 4) and (p.returncode == 0 or named)
        return i, rel, how, p.returncode if ok else "FAIL %d" % p.returncode, "" if ok else out[-1500:]


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--runs", type=int, default=1000)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--gamebox", default=os.path.join(ROOT, "build", "app", "gamebox"))
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 4)
    args = ap.parse_args()
    rng = random.Random(args.seed)
    files = sorted(os.path.relpath(os.path.join(d, f), CONTENT)
                   for d, _, fs in os.walk(CONTENT) for f in fs if f.endswith(".json"))
    build = [s["name"] for s in json.load(open(os.path.join(CONTENT, "build.json")))["scenes"]]
    build += sorted(os.path.splitext(f)[0] for f in os.listdir(os.path.join(CONTENT, "scenes")) if f.endswith(".json"))
    jobs = []
    for i in range(args.runs):
        # The files that every run reads are damaged more often than one scene among many.
        rel = rng.choice(["build.json", "sorting_layers.json"] if rng.random() < 0.15 else files)
        text = open(os.path.join(CONTENT, rel), encoding="utf-8").read()
        damaged, how = mutate(rel, text, rng)
        jobs.append((i, rel, damaged, how, scene_for(rel, build)))
    codes = {}
    failures = 0
    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        for i, rel, how, code, out in pool.map(lambda j: run_one(args, *j), jobs):
            codes[code] = codes.get(code, 0) + 1
            if isinstance(code, str):
                failures += 1
                print("run %d: %s (%s): %s\n%s" % (i, rel, how, code, out), flush=True)
    print("content mutation: %d runs, exit codes %s, %d failures" %
          (args.runs, ", ".join("%s: %d" % (k, v) for k, v in sorted(codes.items(), key=str)), failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
