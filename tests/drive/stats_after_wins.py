#!/usr/bin/env python3
"""An outside program wins a 3 x 3 and a 4 x 4 game through the headless game's standard
input (the solve tool gives the moves), opens Statistics and reads each page's won count,
best time and fewest moves from `dump -`; they must equal the records of the save file
(read with savetool).

Usage: stats_after_wins.py BUILD_DIR   (exit 0 when the screen shows what the save holds)"""

import json
import os
import subprocess
import sys
import tempfile

PAGES = {0: "easy", 1: "basic"}


def main():
    build = sys.argv[1]
    data = tempfile.mkdtemp(prefix="korvel-stats-")
    # Consent was given before: this run is about something else.
    with open(os.path.join(data, "settings.json"), "w") as settings:
        settings.write('{"gdpr.accept": 1}')
    env = dict(os.environ, SDL_AUDIODRIVER="dummy")
    game = subprocess.Popen(
        [os.path.join(build, "korvel"), "--headless", "--script", "-", "--data-dir", data, "--seed", "5"],
        stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, env=env)

    def send(line):
        game.stdin.write(line + "\n")
        game.stdin.flush()

    def answer(verb):
        send(verb + " -")
        line = game.stdout.readline()
        if not line:
            sys.exit("the game ended before answering " + verb)
        return json.loads(line)

    def win(difficulty, side):
        send("tap buttonNew")
        send("wait 1")
        send("tap modes[%d]" % difficulty)
        send("wait 2")
        now = answer("state")
        assert now["screen"] == "PlayScene", now
        if now["dialogs"]:
            send("back")  # the first game of a type shows its tutorial
            send("wait 1")
            now = answer("state")
        board = now["board"]
        assert board["size"] == [side, side] and not board["solved"], board
        solve = subprocess.run([os.path.join(build, "solve"), "--type", board["type"], board["rows"]],
                               capture_output=True, text=True)
        if solve.returncode != 0:
            sys.exit("solve failed: " + solve.stderr)
        for number in solve.stdout.split("\n")[0].split():
            send("tapTile " + number)
            send("wait 0.25")
        assert answer("state")["board"]["solved"]
        send("wait 6")  # the celebration, then the result dialog
        if "RateMePopup" in answer("state")["dialogs"]:
            send("tap RateMePopup/buttonNo")  # the first win asks for a rating
            send("wait 1")
        send("tap buttonMenu")
        send("wait 2")
        assert answer("state")["screen"] == "MainScene"

    def shown(page):
        """The figures of a statistics page, as the screen shows them."""
        figures = {}

        def walk(node, inside):
            name = node.get("name", "")
            inside = inside or name == "Stats: " + PAGES[page]
            if inside and name in ("gamesWonText", "bestTimeText", "bestMovesText"):
                figures[name] = node.get("text")
            for child in node.get("children", []):
                walk(child, inside)

        walk(answer("dump"), False)
        return figures

    send("wait 3")  # start-up reaches the home screen
    win(0, 3)
    win(1, 4)
    send("tap statsButton")
    send("wait 2")  # the screen change's two fades
    screen = {1: shown(1)}  # entering after the 4 x 4 opens its page
    send("tap tab0")
    send("wait 2")
    screen[0] = shown(0)
    send("quit")
    game.wait(timeout=30)

    decoded = subprocess.run([os.path.join(build, "savetool"), "decode", os.path.join(data, "GameData", "data")],
                             capture_output=True, text=True)
    if decoded.returncode != 0:
        sys.exit("savetool failed: " + decoded.stderr)
    records = json.loads(decoded.stdout)["data"]["records"]
    ok = True
    for page, figures in screen.items():
        record = next(r for r in records if r["mode"] == 0 and r["difficulty"] == page)
        seconds = record["bestTime"]
        expected = {"gamesWonText": str(record["gamesWon"]),
                    "bestTimeText": "%02d:%02d" % (seconds // 60, seconds % 60),
                    "bestMovesText": str(record["bestMoves"])}
        print(PAGES[page], "screen:", figures, "save:", expected)
        if figures != expected or record["gamesWon"] != 1:
            ok = False
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
