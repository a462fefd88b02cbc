#!/usr/bin/env python3
"""scripts/web-pack's sorting of the shipped files into packages, on a small planted assets tree:
each file lands in the package whose entry names it most closely, whatever its extension; faults
in the list stop the build naming the line or the file."""
import importlib.machinery
import importlib.util
import os
import sys
import tempfile

loader = importlib.machinery.SourceFileLoader("web_pack", sys.argv[1])
spec = importlib.util.spec_from_loader("web_pack", loader)
web_pack = importlib.util.module_from_spec(spec)
loader.exec_module(web_pack)

FILES = ["UI/Logo.png", "UI/Gallery/Empty.webp", "UI/Gallery/Photo.png", "Sounds/click.ogg",
         "Sounds/design_music.ogg", "BG/0/0.png", "BG/1/0.webp", "Ring/2.png", "Ring/4.png", "Ring/12.png",
         "Ring/40.png", "manifest.json", "sheets/UI.png", "README.md"]

LIST = """# a comment
package first Splash MainMenu
UI
Sounds
manifest
Ring/[4-9]
Ring/1?   # a pattern over stems
package design GamePlay
Sounds/design_music
*
package gallery Gallery
UI/Gallery/
"""

EXPECTED = {
    "first": ["Ring/12.png", "Ring/4.png", "Sounds/click.ogg", "UI/Logo.png", "manifest.json"],
    "design": ["BG/0/0.png", "BG/1/0.webp", "Ring/2.png", "Ring/40.png", "Sounds/design_music.ogg"],
    "gallery": ["UI/Gallery/Empty.webp", "UI/Gallery/Photo.png"],
}

# name, list, a text the failure must hold
FAULTS = [
    ("an entry naming nothing", "package first A\nUI\nSounds\nRing\nmanifest\nBG\nNoSuchFolder\n", ":7: 'NoSuchFolder'"),
    ("a file no entry takes", "package first A\nUI\nSounds\nmanifest\nBG\n", "takes Ring/"),
    ("an entry outdone by an earlier tie", "package first A\nUI\n*\npackage g B\nUI\n", ":5: 'UI' names no file"),
    ("a path out of assets/", "package first A\n../secret\n", ":2: '../secret' is not a path"),
    ("an entry before any package", "UI\npackage first A\n", ":1: 'UI' comes before"),
    ("a first package without scenes", "package first\n*\n", "names no first package with its scenes"),
    ("a package named twice", "package first A\n*\npackage first B\n", ":3: a package needs a new name"),
]


def sort(root, text):
    path = os.path.join(root, "packages.txt")
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)
    packages = web_pack.read_list(path)
    web_pack.assign(packages, web_pack.shipped_files(os.path.join(root, "assets")), path)
    return {p["name"]: sorted(p["files"]) for p in packages}


def main():
    failures = []
    with tempfile.TemporaryDirectory() as root:
        for name in FILES:
            os.makedirs(os.path.dirname(os.path.join(root, "assets", name)) or root, exist_ok=True)
            open(os.path.join(root, "assets", name), "w").close()
        got = sort(root, LIST)
        if got != EXPECTED:
            failures.append(f"sorted as {got}, not {EXPECTED}")
        for name, text, wanted in FAULTS:
            try:
                sort(root, text)
                failures.append(f"{name}: accepted")
            except SystemExit as stop:
                if wanted not in str(stop):
                    failures.append(f"{name}: said '{stop}', not '{wanted}'")
    for failure in failures:
        print("FAILED:", failure)
    print(f"web-pack: {1 + len(FAULTS) - len(failures)} of {1 + len(FAULTS)} cases hold")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
