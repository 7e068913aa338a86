#!/usr/bin/env python3
"""An outside program plays three 3 x 3 games with advertising on and sees the house
interstitial between the third result dialog and the screen chosen there.

Which game gets an interstitial follows "stats.game.total", the number of games started: a
placement is due at 4, 7, 10, 12, 13, … and never at 1, 2 or 3. Three games on a fresh
install would count 1, 2, 3 and get none, so the run starts from a data folder whose save
already counts one game: the three games count 2, 3 and 4, and only the third one's result
is followed by an advert (the display placement). An interstitial also waits for 180
seconds of game clock after launch, so the clock is run past that before the third game.

Usage: house_interstitial.py BUILD_DIR   (exit 0 when the advert came and went as it should)"""

import json
import os
import subprocess
import sys
import tempfile

from korvel_game import Game, consent_given

SEED_TOTAL = 1  # games the save counts before the run


def save_file(data):
    return os.path.join(data, "GameData", "data")


def seed_the_count(build, data):
    """A first start writes the save; its games counter is then set to SEED_TOTAL."""
    first = Game(build, data, "--seed", "5", "--ads", "on", "--now", "2027-03-14T10:00:00")
    first.send("wait 3")
    assert first.state()["screen"] == "MainScene"
    first.quit()
    out = subprocess.run([os.path.join(build, "savetool"), "decode", save_file(data)], capture_output=True, text=True)
    if out.returncode != 0:
        sys.exit("savetool decode failed: " + out.stderr)
    document = json.loads(out.stdout)
    document["data"]["wallet"]["stats.game.total"] = SEED_TOTAL
    # The player declined to rate before, so no rating prompt stands between a result and
    # its advert.
    document["data"]["wallet"]["game.rateme.no"] = 1
    edited = os.path.join(data, "seeded.json")
    with open(edited, "w") as f:
        json.dump(document, f)
    out = subprocess.run([os.path.join(build, "savetool"), "encode", edited, save_file(data)],
                         capture_output=True, text=True)
    if out.returncode != 0:
        sys.exit("savetool encode failed: " + out.stderr)


def play_to_the_result(game, number):
    game.send("tap buttonNew")
    game.send("wait 1")
    game.send("tap modes[0]")  # Easy: 3 x 3
    game.send("wait 2")
    now = game.state()
    assert now["screen"] == "PlayScene", now
    if now["dialogs"]:
        game.send("back")  # the first game of a type shows its tutorial
        game.send("wait 1")
    game.send("wait 5")  # the banner comes 4 s after the game starts
    now = game.state()
    board = now["board"]
    assert board["size"] == [3, 3] and not board["solved"], board
    # Games 2 and on are counted above 1, so the play screen shows the banner.
    assert now["advert"]["banner"], ("game %d: no banner" % number, now)
    solve = subprocess.run([os.path.join(game.build, "solve"), "--type", board["type"], board["rows"]],
                           capture_output=True, text=True)
    if solve.returncode != 0:
        sys.exit("solve failed: " + solve.stderr)
    for tile in solve.stdout.split("\n")[0].split():
        game.send("tapTile " + tile)
        game.send("wait 0.25")
    game.send("wait 5")  # the celebration, then the result dialog
    now = game.state()
    assert "CompletePopup" in now["dialogs"], ("game %d" % number, now)
    assert not now["advert"]["banner"], ("the result dialog hides the banner", now)
    return now


def main():
    build = sys.argv[1]
    data = tempfile.mkdtemp(prefix="korvel-ads-")
    consent_given(data)  # this run is about the adverts
    seed_the_count(build, data)

    game = Game(build, data, "--seed", "5", "--ads", "on", "--now", "2027-03-14T10:00:00")
    game.send("wait 3")
    assert game.state()["screen"] == "MainScene"

    for number in (1, 2):
        play_to_the_result(game, number)
        game.send("tap buttonMenu")  # no advert is due: home at once
        game.send("wait 0.1")
        now = game.state()
        assert now["advert"]["card"] == "", ("game %d: no advert due" % number, now)
        game.send("wait 2")
        assert game.state()["screen"] == "MainScene"

    game.send("wait 180")  # past the first 180 s of game clock, before which no interstitial shows
    play_to_the_result(game, 3)
    game.send("tap buttonStats")
    game.send("wait 1")
    now = game.state()
    print("after the third result:", now["screen"], now["dialogs"], now["advert"])
    assert now["advert"]["card"] == "Interstitial_Android_Display", now
    assert not now["advert"]["closable"], ("the close button waits for the countdown", now)
    # No tap reaches the game under the advert, and the close button is not there yet.
    game.send("wait 5")
    now = game.state()
    assert now["advert"]["closable"], ("the countdown has run out", now)
    assert now["screen"] == "PlayScene", ("the switch waits for the advert", now)
    game.send("tap HouseInterstitial/buttonClose")
    game.send("wait 3")
    now = game.state()
    print("after closing it:", now["screen"], now["dialogs"], now["advert"])
    assert now["advert"]["card"] == "", now
    assert now["screen"] == "StatsScene", now
    assert now["dialogs"] == [], now
    game.quit()
    return 0


if __name__ == "__main__":
    sys.exit(main())
