#!/usr/bin/env python3
"""Walks the headless game through every screen and dialog and writes a picture of each,
for a person to look at: loading, home (fresh and with a game to continue), theme chooser,
settings, quit, the new-game dialog on each type page (large boards open too), the game
and daily tutorials, play (3 x 3, 4 x 4, 10 x 10), pause, leave, the rating dialog and the result
dialog after its reveal, the peek at the goal over a 5 x 5 spiral, and the daily, awards and
statistics tabs. The same walk on every SIZE and text size; a size but 1080x1920 and a text
size but 100 % are named in the pictures' names.

Usage: look_at_every_screen.py BUILD_DIR OUT_DIR LOCALE THEME SIZE [TEXT_SIZE]
  e.g. look_at_every_screen.py build/test build/test/looks/walk de 1 1080x1920 130
THEME is the chooser's index: 0 Daylight, 1 Midnight, 2 Sakura, 3 Forest, 4 High Contrast; TEXT_SIZE
the settings' text size in percent (100, 115 or 130; 100 when left out); OUT_DIR gets
<what>_<locale>_<theme>[_<size>][_text<TEXT_SIZE>].png."""

import json
import os
import shutil
import subprocess
import sys
import tempfile


class Game:
    """One run of the headless game, driven line by line through its standard input."""

    def __init__(self, build, data, locale, size):
        self.build = build
        env = dict(os.environ, SDL_AUDIODRIVER="dummy")
        self.process = subprocess.Popen(
            [os.path.join(build, "korvel"), "--headless", "--script", "-", "--data-dir", data, "--seed", "11",
             "--locale", locale, "--size", size],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, env=env)

    def send(self, *lines):
        for line in lines:
            self.process.stdin.write(line + "\n")
        self.process.stdin.flush()

    def state(self):
        self.send("state -")
        line = self.process.stdout.readline()
        if not line:
            sys.exit("the game ended before answering")
        return json.loads(line)

    def moves(self):
        return self.state()["board"]["moves"]

    def solve(self):
        board = self.state()["board"]
        solve = subprocess.run([os.path.join(self.build, "solve"), "--type", board["type"], board["rows"]],
                               capture_output=True, text=True)
        for number in solve.stdout.split("\n")[0].split():
            self.send("tapTile " + number, "wait 0.2")

    def quit(self):
        self.send("quit")
        self.process.wait()


def main():
    build, out, locale, theme, size = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4]), sys.argv[5]
    text_size = int(sys.argv[6]) if len(sys.argv) > 6 else 100
    tag = "%s_%d" % (locale, theme) + ("_" + size if size != "1080x1920" else "")
    tag += "_text%d" % text_size if text_size != 100 else ""
    os.makedirs(out, exist_ok=True)
    data = tempfile.mkdtemp(prefix="korvel-looks-")
    # Consent was given before: this run is about something else.
    with open(os.path.join(data, "settings.json"), "w") as settings:
        json.dump({"gdpr.accept": 1, "text_size": text_size}, settings)
    game = Game(build, data, locale, size)

    def shot(name, wait=0.6):
        game.send("wait %g" % wait, "shot %s/%s_%s.png" % (out, name, tag))

    def close():
        game.send("back", "wait 0.6")

    def new_game(*taps):
        game.send("tap buttonNew", "wait 0.6")
        for tap in taps:
            game.send("tap " + tap, "wait 0.6")
        game.send("wait 0.9")

    def past_tutorial(name):
        if game.state()["dialogs"]:
            shot("tutorial_" + name, 0.2)
            game.send("back", "wait 0.8")

    shot("loading_first", 0.2)  # fading in, in the default theme
    game.send("wait 3")
    if theme > 0:
        game.send("tap buttonTheme", "wait 0.6", "tap theme%d" % theme, "wait 0.6")
        close()
    shot("home_fresh")
    for tab, name in (("dayChallengeButton", "daily"), ("awardsButton", "awards"), ("statsButton", "stats")):
        game.send("tap " + tab, "wait 1.6")  # a screen change fades out and in, 0.55 s each
        # The daily tutorial opens on the first entry and would take the next tap.
        past_tutorial(name)
        shot(name)
    game.send("tap homeButton", "wait 1.6")
    game.send("tap buttonTheme")
    shot("theme")
    close()
    game.send("tap buttonSettings")
    shot("settings")
    close()
    game.send("back")  # home's back key asks before quitting
    shot("quit")
    close()
    for page in range(3):
        game.send("tap buttonNew")
        shot("newgame_type%d" % page)
        game.send("tap buttonBigSize")
        shot("newgame_large_type%d" % page)
        close()
        game.send("tap buttonNextType", "wait 0.8")
    game.send("tap buttonPreviousType", "wait 0.8", "tap buttonPreviousType", "wait 0.8")
    new_game("modes[0]")
    past_tutorial("classic")
    shot("play_3x3", 0.2)
    for number in range(1, 9):
        game.send("tapTile %d" % number, "wait 0.3")
        if game.moves() > 0:
            break
    game.send("tap buttonPause")
    shot("pause")
    game.send("tap buttonResume", "wait 0.6", "tap buttonBack")
    shot("leave")
    game.send("tap buttonQuit", "wait 1.5")
    shot("home_continue")
    new_game("modes[1]")
    shot("play_4x4", 0.2)
    game.send("tap buttonBack", "wait 1.5")
    new_game("buttonBigSize", "modes[7]")
    shot("play_10x10", 0.2)
    game.send("tap buttonBack", "wait 1.5", "tap buttonNextType", "wait 0.8", "tap buttonNextType", "wait 0.8")
    # The goal's order held over a 5 x 5 spiral, whose order is the least familiar.
    new_game("modes[2]")
    past_tutorial("spiral")
    game.send("hold PlayScene/buttonPeek")
    shot("peek_spiral_5x5", 0.3)
    game.send("release PlayScene/buttonPeek", "tap buttonBack", "wait 1.5", "tap buttonPreviousType", "wait 0.8")
    new_game("modes[0]")
    past_tutorial("snake")
    game.solve()
    shot("rateme", 5)  # the first win asks for a rating once the result is revealed
    if "RateMePopup" in game.state()["dialogs"]:
        game.send("tap RateMePopup/buttonNo")
    shot("result", 7)  # a tablet's garland of fifteen flags has settled
    game.quit()

    # Again on the same save: the loading dialog in the chosen theme, home as it was left.
    game = Game(build, data, locale, size)
    shot("loading", 0.9)
    shot("home_again", 3)
    game.quit()
    shutil.rmtree(data, ignore_errors=True)


if __name__ == "__main__":
    main()
