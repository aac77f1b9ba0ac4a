#!/usr/bin/env python3
"""Packs the game's assets for the page: a few files the page fetches and unpacks into its file
system, so the first visit fetches only what it needs (the interface, puzzles 1-24, sounds, music
and one language's voices) and the rest when it is wanted.

  pack.py ASSETS OUT [OGG_CACHE [COMPACT]]   writes OUT/packs/<name>.pack, OUT/packs/index.json
                                             and OUT/assets/Bundles/

COMPACT is the build's compact copy of the assets (WebP pictures, Ogg music, a smaller bundle);
when given, everything but the voices and the fonts comes from there. The page plays Vorbis, so the
voices are encoded from ASSETS, and the compact copy leaves the fonts to the system, which a page
does not have.

Music and voices become Ogg Vorbis (a tenth of the size; the game plays either); encoded clips are
kept in OGG_CACHE (default OUT/../ogg-cache) between runs. A pack is a little-endian 32-bit header length, a JSON
header [[path, size], ...] and the files' bytes one after the other."""
import concurrent.futures
import hashlib
import json
import os
import shutil
import struct
import subprocess
import sys


def group_of(rel):
    top = rel.split("/", 1)[0]
    if top == "Bundles":
        return None  # downloaded by the game itself, as on the desktop
    if top == "Voices":
        return "voices-" + rel.split("/")[1]
    if top.startswith("Daily Bonus"):
        return "daily"
    return "core"


def sources(assets, compact):
    """(folder, which of its files to take): all of ASSETS, or the compact copy with the voices
    and fonts of ASSETS."""
    if not compact:
        return [(assets, lambda rel: True)]
    from_full = ("Voices/", "fonts/")
    return [(compact, lambda rel: not rel.startswith(from_full)),
            (assets, lambda rel: rel.startswith(from_full))]


def encode(src, dst):
    if os.path.exists(dst) and os.path.getmtime(dst) >= os.path.getmtime(src):
        return dst
    os.makedirs(os.path.dirname(dst), exist_ok=True)
    tmp = dst + ".tmp"
    subprocess.run(["oggenc", "-Q", "-q", "2", "-o", tmp, src], check=True)
    os.replace(tmp, dst)
    return dst


def main():
    assets, out = sys.argv[1], sys.argv[2]
    compact = sys.argv[4] if len(sys.argv) > 4 and os.path.isdir(sys.argv[4]) else ""
    cache = sys.argv[3] if len(sys.argv) > 3 else os.path.join(
        os.path.dirname(os.path.abspath(out)), "ogg-cache")
    have_oggenc = shutil.which("oggenc") is not None
    files = {}  # group -> [(path in the pack, file on disk)]
    jobs = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
        for root, wanted in sources(assets, compact):
            for dirpath, dirs, names in os.walk(root):
                dirs[:] = [d for d in dirs if not d.startswith(".")]
                for name in sorted(n for n in names if not n.startswith(".")):
                    full = os.path.join(dirpath, name)
                    rel = os.path.relpath(full, root).replace(os.sep, "/")
                    group = group_of(rel) if wanted(rel) else None
                    if group is None:
                        continue
                    if have_oggenc and rel.endswith(".wav") and rel.split("/")[0] in ("Music", "Voices"):
                        rel = rel[:-4] + ".ogg"
                        target = os.path.join(cache, rel)
                        jobs.append((group, rel, pool.submit(encode, full, target)))
                    else:
                        files.setdefault(group, []).append((rel, full))
        for group, rel, job in jobs:
            files.setdefault(group, []).append((rel, job.result()))

    packs = os.path.join(out, "packs")
    os.makedirs(packs, exist_ok=True)
    index = {}
    for group, entries in sorted(files.items()):
        entries.sort()
        header = json.dumps([[rel, os.path.getsize(path)] for rel, path in entries]).encode()
        digest = hashlib.sha1(header)
        name = group + ".pack"
        tmp = os.path.join(packs, name + ".tmp")
        with open(tmp, "wb") as f:
            f.write(struct.pack("<I", len(header)))
            f.write(header)
            for _, path in entries:
                with open(path, "rb") as src:
                    data = src.read()
                    digest.update(data)
                    f.write(data)
        os.replace(tmp, os.path.join(packs, name))
        index[group] = {"file": name, "bytes": os.path.getsize(os.path.join(packs, name)),
                        "version": digest.hexdigest()[:12]}
    with open(os.path.join(packs, "index.json"), "w") as f:
        json.dump(index, f, indent=1, sort_keys=True)

    bundle = os.path.join(compact or assets, "Bundles", "puzzle-art.zip")
    if os.path.exists(bundle):
        os.makedirs(os.path.join(out, "assets", "Bundles"), exist_ok=True)
        shutil.copyfile(bundle, os.path.join(out, "assets", "Bundles", "puzzle-art.zip"))
    for group in sorted(index):
        print("  %-12s %6.1f MB" % (group, index[group]["bytes"] / 1e6))


if __name__ == "__main__":
    main()
