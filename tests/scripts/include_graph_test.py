#!/usr/bin/env python3
"""Runs scripts/include-graph on small trees made for each case: a tree that keeps to its layers
passes; a planted cycle, an include that goes up, an include between folders of one layer and a
design file reaching into a controller it is not allowed to fail, naming what is wrong."""
import os
import subprocess
import sys
import tempfile

SCRIPT = sys.argv[1]

ENGINE_CMAKE = "foreach(module io core render app)\nendforeach()\n"
GAME_CMAKE = 'set(NIVETTA_GAME_LAYERS\n  "core"\n  "ui ads"\n  "design shop"\n  "scenes")\n'

# Files of a tree that keeps to its layers.
LAYERED = {
    "engine/io/Log.h": "#pragma once\n",
    "engine/core/World.h": '#include "engine/io/Log.h"\n',
    "engine/render/Camera.cpp": '#include "engine/core/World.h"\n#include "engine/io/Log.h"\n',
    "engine/app/Main.cpp": '#include "engine/render/Camera.h"\n',
    "game/core/Constant.h": '#include "engine/core/World.h"\n',
    "game/ui/SceneKit.cpp": '#include "game/core/Constant.h"\n#include "engine/render/Camera.h"\n',
    "game/ads/AdInHouse.cpp": '#include "game/core/Constant.h"\n',
    "game/design/Paint.cpp": '#include "game/ui/SceneKit.h"\n#include "game/ads/AdInHouse.h"\n',
    "game/shop/Shop.cpp": '  #  include "game/ui/SceneKit.h"\n// #include "game/design/Paint.h" is only a comment\n',
    "game/scenes/Build.cpp": '#include "game/shop/Shop.h"\n#include "game/design/Paint.h"\n'
                             '#include "game/design/MenuItemSelector.h"\n',
    # A controller's own file may include the controllers.
    "game/design/HandItemSelector.cpp": '#include "game/design/HandItemSelector.h"\n'
                                        '#include "game/design/MenuItemSelector.h"\n',
}

CASES = [
    # name, files added on top of LAYERED, expected exit code, texts the report must hold
    ("layered tree", {}, 0, ["game/scenes -> game/design, game/shop", "no cycles"]),
    ("planted cycle", {"game/core/Constant.cpp": '#include "game/design/Paint.h"\n'}, 1,
     ["cycle among game/ads, game/core, game/design, game/ui",
      "game/core/Constant.cpp:1: game/core includes game/design, which is not below it"]),
    ("engine module reaching up", {"engine/render/Loop.h": '#include "engine/app/Main.h"\n'}, 1,
     ["cycle among engine/app, engine/render", "engine/render/Loop.h:1: engine/render includes engine/app"]),
    ("two features of one layer", {"game/shop/Price.cpp": '\n\n#include "game/design/Paint.h"\n'}, 1,
     ["game/shop/Price.cpp:3: game/shop includes game/design, which is not below it"]),
    ("a design file reaching into a controller", {"game/design/Sparkle.cpp": '#include "game/ui/SceneKit.h"\n'
                                                                             '#include "game/design/MenuItemSelector.h"\n'}, 1,
     ["game/design/Sparkle.cpp:2: includes game/design/MenuItemSelector.h"]),
    ("a folder outside the order", {"game/extra/Thing.cpp": '#include "game/core/Constant.h"\n'}, 1,
     ["game/extra is not in the layer order"]),
]


def make_tree(root, extra):
    files = dict(LAYERED, **extra)
    files["engine/CMakeLists.txt"] = ENGINE_CMAKE
    files["game/CMakeLists.txt"] = GAME_CMAKE
    for path, text in files.items():
        full = os.path.join(root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8") as f:
            f.write(text)


def main():
    failures = []
    for name, extra, expected_code, expected_texts in CASES:
        with tempfile.TemporaryDirectory() as root:
            make_tree(root, extra)
            run = subprocess.run([sys.executable, SCRIPT, root], capture_output=True, text=True)
        report = run.stdout + run.stderr
        if run.returncode != expected_code:
            failures.append(f"{name}: exit {run.returncode}, expected {expected_code}\n{report}")
        for text in expected_texts:
            if text not in report:
                failures.append(f"{name}: the report lacks '{text}'\n{report}")
    for failure in failures:
        print("FAIL " + failure)
    print(f"{len(CASES)} cases, {len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
