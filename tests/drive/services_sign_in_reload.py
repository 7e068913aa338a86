#!/usr/bin/env python3
"""An outside program signs in to the cloud save from the about dialog, as a player would,
and the game starts again with the progress: on a fresh data folder whose cloud folder is
not there yet (not signed in at start), a game is begun and left unfinished; the cloud
folder appears; settings -> About -> sign in. The run builds a fresh app on the same data
folder: start-up runs again (the loading dialog, signed in now), home is reached with the
unfinished game to continue, the board comes back as it was left, the cloud slot holds the
save, and the same script goes on driving the new app to its end.

Usage: services_sign_in_reload.py BUILD_DIR   (exit 0 when all of it held)"""

import json
import os
import shutil
import subprocess
import sys
import tempfile

from korvel_game import Game, at_home

SOURCE = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def find(tree, name):
    if tree.get("name") == name:
        return tree
    for child in tree.get("children", []):
        found = find(child, name)
        if found:
            return found
    return None


def visible(tree, name):
    node = find(tree, name)
    return bool(node and node.get("visible"))


def caption(tree, name):
    node = find(tree, name)
    label = find(node, "label") if node else None
    return label.get("text") if label else None


def next_to_blank(rows):
    """A tile beside the blank (0) of a board given as "a,b,c|d,e,f|...", to slide into it."""
    grid = [[int(cell) for cell in row.split(",")] for row in rows.split("|")]
    for r, row in enumerate(grid):
        for c, cell in enumerate(row):
            if cell == 0:
                for dr, dc in ((-1, 0), (0, -1), (1, 0), (0, 1)):
                    if 0 <= r + dr < len(grid) and 0 <= c + dc < len(row):
                        return grid[r + dr][c + dc]
    sys.exit("no blank on the board: " + rows)


def main():
    build = sys.argv[1]
    strings = json.load(open(os.path.join(SOURCE, "assets", "loc", "en.json")))["strings"]
    base = tempfile.mkdtemp(prefix="korvel-signin-")
    data, cloud = os.path.join(base, "data"), os.path.join(base, "cloud")
    os.mkdir(data)
    # Consent was given before; the cloud folder the settings name is not there yet.
    with open(os.path.join(data, "settings.json"), "w") as settings:
        json.dump({"gdpr.accept": 1, "cloud_dir": cloud}, settings)
    log_path = os.path.join(base, "log.txt")
    log = open(log_path, "w")

    game = Game(build, data, "--seed", "3", "--locale", "en", stderr=log)
    seen = []
    game.until(at_home, seen)

    # A game begun and left unfinished: two moves, then home through the leave dialog.
    game.send("tap buttonNew", "wait 1", "tap modes[0]", "wait 2")
    now = game.state()
    assert now["screen"] == "PlayScene", now
    if now["dialogs"]:
        game.send("back", "wait 1")  # the first game of a type shows its tutorial
    for _ in range(2):
        game.send("tapTile %d" % next_to_blank(game.state()["board"]["rows"]), "wait 0.3")
    left = game.state()["board"]
    assert left["moves"] == 2, left
    game.send("back", "wait 0.6", "tap LeavePopup/buttonQuit")
    game.until(at_home, seen)
    assert visible(game.answer("dump"), "buttonContinue")

    # Not signed in: the about dialog offers the sign-in.
    game.send("wait 1", "tap buttonSettings", "wait 0.6", "tap SettingsPopup/buttonAbout", "wait 0.6")
    tree = game.answer("dump")
    assert game.state()["dialogs"][-1] == "PersonalPopup"
    assert caption(tree, "buttonGooglePlay") == strings["connect_google_play"], caption(tree, "buttonGooglePlay")
    assert not os.path.exists(os.path.join(cloud, "data_cloud"))

    # The player's sync folder is there now: the sign-in succeeds and the app starts again.
    os.mkdir(cloud, 0o700)
    game.send("tap PersonalPopup/buttonGooglePlay")
    seen = []
    game.until(at_home, seen)
    assert any("LoadingPopup" in s["dialogs"] for s in seen), seen  # start-up ran again
    tree = game.answer("dump")
    assert visible(tree, "buttonContinue"), "the unfinished game is not offered after the reload"
    assert os.path.exists(os.path.join(cloud, "data_cloud")), os.listdir(cloud)

    # The fresh app is signed in, and the board is the one left before the reload.
    game.send("wait 1", "tap buttonSettings", "wait 0.6", "tap SettingsPopup/buttonAbout", "wait 0.6")
    tree = game.answer("dump")
    assert caption(tree, "buttonGooglePlay") == strings["connected_google_play"], caption(tree, "buttonGooglePlay")
    game.send("back", "wait 0.6", "back", "wait 0.6")
    game.until(at_home, seen)
    game.send("wait 1", "tap buttonContinue", "wait 2")
    now = game.state()
    assert now["screen"] == "PlayScene", now
    back = now["board"]
    assert (back["rows"], back["moves"]) == (left["rows"], left["moves"]), (back, left)
    game.send("quit")
    code = game.ends()
    log.close()
    assert code == 0, code

    lines = open(log_path).read().splitlines()
    reloads = [line for line in lines if "[SCENE] Reload" in line]
    starts = [line for line in lines if "[LOADING] Complete" in line]
    assert len(reloads) == 1, reloads
    assert len(starts) == 2, starts
    print("signed in from the about dialog; the fresh app came home with the unfinished game, in", base)
    shutil.rmtree(base)


if __name__ == "__main__":
    main()
