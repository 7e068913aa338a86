#!/usr/bin/env python3
"""An outside program plays Korvel: it drives the headless game line by line through its
standard input, reads the board with `state -`, asks the `solve` tool for the moves and
taps them until the board is solved and the result dialog is up.

Usage: play_a_game.py BUILD_DIR   (exit 0 when the game was played to its end)"""

import json
import os
import subprocess
import sys
import tempfile


def main():
    build = sys.argv[1]
    data = tempfile.mkdtemp(prefix="korvel-drive-")
    # Consent was given before: this run is about something else.
    with open(os.path.join(data, "settings.json"), "w") as settings:
        settings.write('{"gdpr.accept": 1}')
    env = dict(os.environ, SDL_AUDIODRIVER="dummy")
    game = subprocess.Popen(
        [os.path.join(build, "korvel"), "--headless", "--script", "-", "--data-dir", data, "--seed", "11"],
        stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, env=env)

    def send(line):
        game.stdin.write(line + "\n")
        game.stdin.flush()

    def state():
        send("state -")
        line = game.stdout.readline()
        if not line:
            sys.exit("the game ended before answering")
        return json.loads(line)

    send("wait 3")  # start-up reaches the home screen
    assert state()["screen"] == "MainScene"
    send("tap buttonNew")
    send("wait 1")
    send("tap modes[0]")  # Easy: a 3 x 3 classic board
    send("wait 2")
    now = state()
    assert now["screen"] == "PlayScene", now
    if now["dialogs"]:
        send("back")  # the first game of a type shows its tutorial
        send("wait 1")
        now = state()
    board = now["board"]
    assert board["size"] == [3, 3] and not board["solved"], board

    solve = subprocess.run([os.path.join(build, "solve"), "--type", board["type"], board["rows"]],
                           capture_output=True, text=True)
    if solve.returncode != 0:
        sys.exit("solve failed: " + solve.stderr)
    moves = solve.stdout.split("\n")[0].split()
    for number in moves:
        send("tapTile " + number)
        send("wait 0.25")
    played = state()
    print("moves:", len(moves), "board:", played.get("board"))
    assert played["board"]["solved"], played
    assert played["board"]["moves"] == len(moves), played

    send("wait 5")  # the celebration, then the result dialog
    end = state()
    print("after the win:", end["screen"], end["dialogs"])
    send("quit")
    game.wait(timeout=30)
    return 0


if __name__ == "__main__":
    sys.exit(main())
