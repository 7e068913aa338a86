#!/usr/bin/env python3
"""Kills the headless game with SIGKILL at random moments around a win and checks what the
next start finds.

Each trial starts `korvel --headless --script -` on a data folder the trials before it
used, plays a 3 x 3 game with the `solve` tool's moves (a new game, or the unfinished one
the home screen offers to continue) and kills the process at one of these moments:

  before the solve        while moves are still being made
  celebration             the tiles' celebration after the winning move
  reveal                  the result dialog's reveal
  after the reveal        the result dialog up, or its buttons pressed
  pause, resume, win      the app to the background mid-game and back, then the win and
                          a kill, a pause and a kill, or a plain quit before the result

After the kill, `savetool decode` reads the save the process left behind, and the next
trial's start looks at the home screen. Checked every time:
  - a win the game had reported (the board solved) is in the save: 0 wins lost;
  - a won game is never stored to continue, and home never offers it ("Continue");
  - no counter goes down (the counters store, the records' games and wins), no record has
    more wins than starts, and a save once written always decodes.

Usage: kill_around_win.py BUILD_DIR [--seed N] [--trials N] [--chain N] [--keep]
  --seed N   the random source of the moments and the boards (default 1)
  --trials N how many kills (default 20)
  --chain N  trials on one data folder before a fresh one is taken (default 25)
  --keep     keep the data folders (their paths are printed)
Exit code 0 when every check held, 1 otherwise."""

import argparse
import collections
import json
import os
import random
import shutil
import subprocess
import sys
import tempfile
import time

PHASES = ["before the solve", "celebration", "reveal", "after the reveal", "pause, resume, win"]
# Virtual seconds after the winning move, by phase (the celebration ends after about 1.2 s,
# the result dialog's reveal about 2 s later).
AFTER_WIN = {"celebration": (0.0, 1.2), "reveal": (1.2, 3.6), "after the reveal": (3.6, 8.0)}
COUNTED_RECORD_KEYS = ["gamesStarted", "gamesWon", "classic", "snake", "spiral", "bestWinStreak"]


class Trouble(Exception):
    pass


class Game:
    """One run of the headless binary, driven line by line."""

    def __init__(self, build, data, seed):
        env = dict(os.environ, SDL_AUDIODRIVER="dummy")
        self.process = subprocess.Popen(
            [os.path.join(build, "korvel"), "--headless", "--script", "-", "--data-dir", data,
             "--seed", str(seed)],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, env=env)

    def send(self, line):
        self.process.stdin.write(line + "\n")
        self.process.stdin.flush()

    def answer(self, line):
        self.send(line)
        text = self.process.stdout.readline()
        if not text:
            raise Trouble("the game ended before answering " + repr(line))
        return json.loads(text)

    def state(self):
        return self.answer("state -")

    def kill(self):
        self.process.kill()
        self.process.wait()

    def quit(self):
        self.send("quit")
        try:
            self.process.wait(timeout=30)
        except subprocess.TimeoutExpired:
            self.kill()
            raise Trouble("quit did not end the game")

    def home(self):
        """Waits until start-up has reached the home screen with no dialog over it."""
        for _ in range(80):
            now = self.state()
            if now["screen"] == "MainScene" and not now["dialogs"]:
                return now
            self.send("wait 0.25")
            time.sleep(0.01)  # start-up waits for a worker thread's answer
        raise Trouble("start-up did not reach the home screen: " + json.dumps(now))


def visible(tree, name):
    if tree.get("name") == name and tree.get("visible"):
        return True
    return any(visible(child, name) for child in tree.get("children", []))


def decode(build, data):
    path = os.path.join(data, "GameData", "data")
    if not os.path.exists(path):
        return None
    out = subprocess.run([os.path.join(build, "savetool"), "decode", path], capture_output=True, text=True)
    if out.returncode != 0:
        raise Trouble("savetool decode failed: " + out.stderr.strip())
    return json.loads(out.stdout)


def counters(document):
    """The counts that must never go down, by name."""
    if document is None:
        return {}
    data = document.get("data", {})
    found = {}
    for key, value in data.get("wallet", {}).items():
        if key.startswith("stats."):
            found["wallet " + key] = int(value)
    for record in data.get("records", []):
        name = "record %s/%s " % (record.get("mode"), record.get("difficulty"))
        for key in COUNTED_RECORD_KEYS:
            found[name + key] = record.get(key, 0)
    return found


def easy_wins(document):
    if document is None:
        return 0
    for record in document.get("data", {}).get("records", []):
        if record.get("mode") == 0 and record.get("difficulty") == 0:
            return record.get("gamesWon", 0)
    return 0


def solution(build, board):
    out = subprocess.run([os.path.join(build, "solve"), "--type", board["type"], board["rows"]],
                         capture_output=True, text=True)
    if out.returncode != 0:
        raise Trouble("solve failed: " + out.stderr.strip())
    return out.stdout.split("\n")[0].split()


def start_game(game, rng, offered):
    """A new Easy game, or the offered unfinished one; the board's state."""
    if offered and rng.random() < 0.5:
        game.send("tap buttonContinue")
        game.send("wait 1.5")
        continued = True
    else:
        game.send("tap buttonNew")
        game.send("wait 1")
        game.send("tap modes[0]")
        game.send("wait 1.5")
        continued = False
    now = game.state()
    if now["screen"] != "PlayScene":
        raise Trouble("no play screen: " + json.dumps(now))
    # The first game of a type shows its tutorial once the screen is uncovered, which on a
    # slow (sanitized) build can come after the wait above: look again before playing.
    for _ in range(4):
        if now["dialogs"]:
            game.send("back")
            game.send("wait 1")
        else:
            game.send("wait 0.5")
            settled = game.state()
            if not settled["dialogs"]:
                now = settled
                break
        now = game.state()
    if "board" not in now or now["board"]["solved"]:
        raise Trouble("no board to play: " + json.dumps(now))
    return now["board"], continued


def kill_somewhere_in(game, rng, seconds):
    """Lets `seconds` of play run, then kills the process at a random moment of the next one."""
    if seconds > 0:
        game.send("wait %.3f" % seconds)
        game.state()
    game.send("wait 1")
    time.sleep(rng.uniform(0, 0.03))
    game.kill()


def trial(build, data, rng, expected, tally):
    """One trial on `data`; `expected` carries what the last trial left behind."""
    game = Game(build, data, rng.randrange(1, 2**31))
    try:
        game.home()
        offered = visible(game.answer("dump -"), "buttonContinue")
        if offered and expected["won"]:
            tally["won games offered as Continue"] += 1
            print("  the won game is offered to continue", flush=True)
        phase = rng.choice(PHASES)
        tally["trials: " + phase] += 1
        board, continued = start_game(game, rng, offered)
        moves = solution(build, board)
        if len(moves) < 2:
            moves = []  # a board one move from solved is not worth a trial
        won = False
        end = "kill"
        if phase == "before the solve" or not moves:
            stop = rng.randrange(0, max(1, len(moves)))
            for number in moves[:stop]:
                game.send("tapTile " + number)
                game.send("wait %.2f" % rng.uniform(0.05, 0.4))
            if rng.random() < 0.3:
                game.send("pause")
                game.send("resume")
            kill_somewhere_in(game, rng, 0)
        else:
            pause_at = rng.randrange(1, len(moves)) if phase == "pause, resume, win" else -1
            for i, number in enumerate(moves):
                if i == pause_at:
                    game.send("pause")
                    game.send("wait 0.2")
                    game.send("resume")
                game.send("tapTile " + number)
                game.send("wait %.2f" % rng.uniform(0.05, 0.3))
            played = game.state()
            if not played.get("board", {}).get("solved"):
                raise Trouble("the moves did not solve the board: " + json.dumps(played))
            won = True  # the game has shown the win: it must be on the disk
            tally["wins"] += 1
            if phase == "pause, resume, win":
                end = rng.choice(["kill", "pause, kill", "quit"])
                if end == "kill":
                    kill_somewhere_in(game, rng, rng.uniform(0, 4))
                elif end == "pause, kill":
                    game.send("wait %.2f" % rng.uniform(0, 1.5))
                    game.send("pause")
                    game.state()
                    game.kill()
                else:
                    game.send("wait %.2f" % rng.uniform(0, 1.5))
                    game.quit()
            else:
                low, high = AFTER_WIN[phase]
                seconds = rng.uniform(low, high)
                if phase == "after the reveal" and rng.random() < 0.5:
                    game.send("wait %.3f" % seconds)
                    game.send(rng.choice(["tap buttonMenu", "tap buttonStats", "back"]))
                    seconds = rng.uniform(0, 2)
                kill_somewhere_in(game, rng, seconds)
    except Trouble:
        game.kill()
        raise

    document = decode(build, data)
    if document is None and expected["document"] is not None:
        tally["saves that no longer decode"] += 1
        print("  the save is gone", flush=True)
    now = counters(document)
    for name, before in expected["counters"].items():
        if now.get(name, 0) < before:
            tally["counters going down"] += 1
            print("  %s went down: %d -> %d (%s, %s)" % (name, before, now.get(name, 0), phase, end), flush=True)
    for record in (document or {}).get("data", {}).get("records", []):
        if record.get("gamesWon", 0) > record.get("gamesStarted", 0):
            tally["records with more wins than starts"] += 1
            print("  more wins than starts:", json.dumps(record), flush=True)
    stored = (document or {}).get("data", {}).get("game", {})
    if won:
        if easy_wins(document) != easy_wins(expected["document"]) + 1:
            tally["wins lost after the solve"] += 1
            print("  win lost (%s, %s, %s)" % (phase, end, "continued" if continued else "new"), flush=True)
        if "Classic" in stored:
            tally["won games stored to continue"] += 1
            print("  the won game is stored to continue (%s, %s)" % (phase, end), flush=True)
    expected.update(won=won, document=document, counters=now)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("build")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--trials", type=int, default=20)
    parser.add_argument("--chain", type=int, default=25)
    parser.add_argument("--keep", action="store_true")
    args = parser.parse_args()
    rng = random.Random(args.seed)
    tally = collections.Counter()
    folders = []
    started = time.time()
    expected = None
    for i in range(args.trials):
        if i % args.chain == 0:
            folders.append(tempfile.mkdtemp(prefix="korvel-kill-"))
            # Consent was given before: these runs are about something else.
            with open(os.path.join(folders[-1], "settings.json"), "w") as settings:
                settings.write('{"gdpr.accept": 1}')
            expected = {"won": False, "document": None, "counters": {}}
        try:
            trial(args.build, folders[-1], rng, expected, tally)
        except Trouble as trouble:
            tally["trials that went wrong"] += 1
            print("trial %d: %s" % (i + 1, trouble), flush=True)
    # The last trial's start is the check of the one before it: one more start looks at home.
    try:
        game = Game(args.build, folders[-1], 1)
        game.home()
        if expected["won"] and visible(game.answer("dump -"), "buttonContinue"):
            tally["won games offered as Continue"] += 1
        game.quit()
    except Trouble as trouble:
        tally["trials that went wrong"] += 1
        print("last start:", trouble)

    faults = ["wins lost after the solve", "won games stored to continue", "won games offered as Continue",
              "counters going down", "records with more wins than starts", "saves that no longer decode",
              "trials that went wrong"]
    print("%d trials in %.0f s, seed %d" % (args.trials, time.time() - started, args.seed))
    for phase in PHASES:
        print("  %-34s %d" % ("trials: " + phase, tally["trials: " + phase]))
    print("  %-34s %d" % ("wins shown before the kill", tally["wins"]))
    for fault in faults:
        print("  %-34s %d" % (fault, tally[fault]))
    if args.keep:
        print("data folders:", " ".join(folders))
    else:
        for folder in folders:
            shutil.rmtree(folder, ignore_errors=True)
    return 1 if any(tally[fault] for fault in faults) else 0


if __name__ == "__main__":
    sys.exit(main())
