#!/usr/bin/env python3
"""An outside program plays today's daily challenge: from the home card (through the daily
tutorial), it reads the board with `state -`, asks `solve --type daily` for the moves, taps
numbers with `tapTile` and blocks (`B@row,col`) with `tapCell`, continues from the award to
the daily screen, checks with `dump -` that today's cell shows its medal, and reads the save
with `savetool decode` to see the win kept.

Usage: play_daily.py BUILD_DIR   (exit 0 when all of that held)"""

import json
import os
import subprocess
import sys
import tempfile

TODAY = "2026-03-05T10:00:00"  # March 2026 starts on a Sunday: the 5th is the grid's fifth cell


def find(node, name):
    if node.get("name") == name:
        return node
    for child in node.get("children", []):
        hit = find(child, name)
        if hit:
            return hit
    return None


def visible_pages(node, out):
    if node.get("name", "").startswith("Cell") and node.get("visible"):
        out.append(node)
    for child in node.get("children", []):
        visible_pages(child, out)
    return out


def main():
    build = sys.argv[1]
    data = tempfile.mkdtemp(prefix="korvel-daily-")
    # Consent was given before: this run is about something else.
    with open(os.path.join(data, "settings.json"), "w") as settings:
        settings.write('{"gdpr.accept": 1}')
    env = dict(os.environ, SDL_AUDIODRIVER="dummy")
    game = subprocess.Popen(
        [os.path.join(build, "korvel"), "--headless", "--script", "-", "--data-dir", data, "--seed", "5",
         "--now", TODAY],
        stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, env=env)

    def send(line):
        game.stdin.write(line + "\n")
        game.stdin.flush()

    def read(verb):
        send(verb + " -")
        line = game.stdout.readline()
        if not line:
            sys.exit("the game ended before answering " + verb)
        return json.loads(line)

    send("wait 3")
    assert read("state")["screen"] == "MainScene"
    send("tap dailyView/playHolder")
    send("wait 1")
    now = read("state")
    assert now["dialogs"] == ["TutorialDailyPopup"], now
    send("back")  # however the tutorial closes, today's daily follows
    send("wait 2")
    now = read("state")
    assert now["screen"] == "PlayScene", now
    while now["dialogs"]:
        send("back")  # the first daily shows the game tutorial
        send("wait 1")
        now = read("state")
    board = now["board"]
    assert board["type"] == "daily" and not board["solved"], board

    solve = subprocess.run([os.path.join(build, "solve"), "--type", "daily", board["rows"]],
                           capture_output=True, text=True)
    if solve.returncode != 0:
        sys.exit("solve failed: " + solve.stderr)
    moves = solve.stdout.split("\n")[0].split()
    for move in moves:
        if move.startswith("B@"):
            row, col = move[2:].split(",")
            send("tapCell %s %s" % (row, col))
        else:
            send("tapTile " + move)
        send("wait 0.25")
    played = read("state")
    print("moves:", len(moves), "of them blocks:", sum(m.startswith("B@") for m in moves), "board:", played.get("board"))
    assert played["board"]["solved"], played

    send("wait 6")  # the celebration, then the award
    end = read("state")
    assert "DailyAwardPopup" in end["dialogs"], end
    if "RateMePopup" in end["dialogs"]:
        send("tap RateMePopup/buttonNo")  # the first win asks for a rating
        send("wait 1")
    send("tap DailyAwardPopup/buttonContinueDaily")
    send("wait 4")  # the switch and the medal's flight
    end = read("state")
    assert end["screen"] == "DailyScene" and not end["dialogs"], end
    # The pages run from January: March is page 2 (the pager keeps its neighbour beside it).
    pages = visible_pages(read("dump"), [])
    march = [p for p in pages if p["name"] == "Cell2"]
    assert march, [p["name"] for p in pages]
    cell = find(march[0], "Item5")
    medal = find(cell, "medalGraphic")
    assert medal and medal["visible"], cell
    send("quit")
    game.wait(timeout=30)

    save = os.path.join(data, "GameData", "data")
    text = subprocess.run([os.path.join(build, "savetool"), "decode", save], capture_output=True, text=True)
    assert text.returncode == 0, text.stderr
    document = json.loads(text.stdout)
    days = [d for y in document["data"]["daily"]["list"] if y["y"] == 2026
            for m in y["md"] if m["m"] == 3 for d in m["dd"]]
    assert any(d["d"] == 5 and d["w"] == 1 for d in days), days
    print("today's medal is on screen and in the save")
    return 0


if __name__ == "__main__":
    sys.exit(main())
