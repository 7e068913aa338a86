#!/usr/bin/env python3
"""The monkey: drives the headless game with random taps, swipes, back keys and pauses, in
every language and three screen shapes, and reports what a player must never meet.

Each run starts `korvel --headless --script -` on a fresh data folder with a language
(`--locale`), a shape (`--size`), a date (`--now`) and a game seed drawn from the run's
seed, waits for the home screen, then plays its steps. A step reads the node tree
(`dump -`) and the screen (`state -`), both one JSON line, and does one of:

  tap       a node the dump marks "input" (it takes a press or a drag now) that is visible
            and on the canvas, by its path of names from the root (over an open dialog,
            mostly one of the dialog's)
  tapTile   a number of the board, when a board is up
  swipe     a drag of 80 to 700 pixels from the centre of a node taking input
  back      the back key
  pause     the app to the background and back ("pause", a wait, "resume")
  wait      a few seconds of nothing

and lets 0.05 to 0.4 s of game time run. At the end of a run the game is told to quit.

A run has a finding when
  - the game's standard error holds a sanitizer report (AddressSanitizer, LeakSanitizer,
    UndefinedBehaviorSanitizer, "runtime error:");
  - the game exits unasked: every exit but the one a tap (or a swipe that stays on it) on
    a quit button asks for (the leave dialog's "Quit", known by its name or, for a tap aimed
    at a node under that dialog, by the game's log of the press; the game is then started
    again on the same folder), or
    a quit that does not end with exit code 0 within a minute;
  - a frame does not answer: the monkey lets game time run one frame at a time and asks
    `state -` after each frame (and after each tap, swipe, back, pause or resume line, a
    swipe being 14 frames); an answer that takes longer than 5 s is a finding. The time the
    game's frame thread stood ready but waiting for a processor (a busy machine, a run under
    `nice`) is not counted: a sanitized frame of 0.4 s starved to 1/60 of a core is no hang,
    while a loop or a deadlock still is;
  - start-up does not reach the home screen within 20 s of game time;
  - a screen has no way out: when the screen and its dialog stack (the `state -` pair
    "screen", "dialogs") has stayed the same for 40 steps anywhere but the bare home
    screen, the monkey tries to leave it: up to 5 back keys a second and a half apart, then
    a tap on each node taking input, one after another, 1.5 s apart. If neither changes the
    screen or the dialog stack, the screen has no way out. (A long game on one board is no
    finding: its back key opens the pause dialog.)

A finding prints the run's seed, its language, shape and date, what happened, the lines sent
to the game (the steps to reproduce it: `--seed S --runs 1` with the same `--steps` plays the
same run again, or feed the lines to `korvel --headless --script FILE` with the options
printed) and the tail of the game's standard error. With --out DIR each finding also leaves
DIR/monkey-S.script and DIR/monkey-S.stderr.

Usage: monkey.py BUILD_DIR [--seed N] [--runs N] [--steps N] [--time-limit S] [--jobs N]
                           [--out DIR]
  --seed N        the seed of the first run; run i has seed N + i (default 1)
  --runs N        how many runs (default 10)
  --steps N       steps per run (default 500)
  --time-limit S  start no run after S seconds, and cut the running ones short (default 3600)
  --jobs N        runs at the same time (default 1)
Exit code 0 when no run had a finding, 1 otherwise."""

import argparse
import collections
import concurrent.futures
import json
import os
import random
import re
import select
import shutil
import subprocess
import sys
import tempfile
import threading
import time

LOCALES = ["en-US", "de-DE", "es-ES", "fr-FR", "it-IT", "ja-JP", "ko-KR", "pt-BR", "ru-RU", "tr-TR",
           "zh-Hans", "zh-Hant", "xx-XX"]  # the last one no table has: the game falls back
SIZES = ["1080x1920", "1080x2400", "1536x2048"]
ANSWER_SECONDS = 5.0
FRAME = 1.0 / 60  # a headless frame on the virtual clock
START_SECONDS = 20.0  # game time start-up may take to reach home
STUCK_STEPS = 40
ESCAPE_BACKS = 5
QUIT_SECONDS = 60.0
QUIT_BUTTONS = ("buttonQuit",)  # taps that may end the game
QUIT_LOG_LINE = b"[GAME] Button Quit"  # what the game logs when its Quit is pressed
SANITIZER = re.compile(r"ERROR: AddressSanitizer|ERROR: LeakSanitizer|UndefinedBehaviorSanitizer|"
                       r"runtime error:|SUMMARY: \w+Sanitizer")
# Weights of the actions of a step.
ACTIONS = [("tap", 50), ("tapTile", 15), ("swipe", 12), ("back", 12), ("pause", 5), ("wait", 6)]


class Finding(Exception):
    pass


class Exited(Exception):
    def __init__(self, code):
        super().__init__("exit code %s" % code)
        self.code = code


class Game:
    """One process of the headless binary, driven line by line; every line sent is kept."""

    def __init__(self, build, data, options, stderr_path, sent):
        env = dict(os.environ, SDL_AUDIODRIVER="dummy")
        self.stderr = open(stderr_path, "ab")
        self.process = subprocess.Popen(
            [os.path.join(build, "korvel"), "--headless", "--script", "-", "--data-dir", data] + options,
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=self.stderr, env=env)
        self.buffer = b""
        self.sent = sent

    def send(self, line, keep=True):
        if keep:
            self.sent.append(line)
        try:
            self.process.stdin.write((line + "\n").encode())
            self.process.stdin.flush()
        except (BrokenPipeError, OSError):
            raise Exited(self.process.wait())

    def queued_seconds(self):
        """How long the game's main (frame) thread has stood ready to run but waiting for a
        processor, by the kernel's scheduler statistics; 0 where the kernel does not say."""
        try:
            with open("/proc/%d/schedstat" % self.process.pid) as f:
                return int(f.read().split()[1]) / 1e9
        except (OSError, ValueError, IndexError):
            return 0.0

    def answer(self, line):
        """Sends a `dump -` or `state -` line; its JSON answer, due within ANSWER_SECONDS of
        the game's own time (what it spent waiting for a processor not counted)."""
        self.send(line, keep=False)
        started = time.monotonic()
        queued = self.queued_seconds()
        fd = self.process.stdout.fileno()
        while True:
            while b"\n" in self.buffer:
                text, self.buffer = self.buffer.split(b"\n", 1)
                if text.startswith(b"{"):
                    return json.loads(text)
            starved = self.queued_seconds() - queued
            left = started + ANSWER_SECONDS + starved - time.monotonic()
            if left <= 0:
                # The monkey may have been the one kept waiting: look once more.
                ready, _, _ = select.select([fd], [], [], 0)
                if not ready:
                    raise Finding("no answer to %r within %.0f s (the last frames hang; %.1f s more spent "
                                  "waiting for a processor)" % (line, ANSWER_SECONDS, starved))
            else:
                ready, _, _ = select.select([fd], [], [], left)
            if ready:
                chunk = os.read(fd, 1 << 16)
                if not chunk:
                    raise Exited(self.process.wait())
                self.buffer += chunk

    def act(self, line):
        """Sends a line that runs a frame or a few (a tap one, a swipe 14) and waits for them."""
        self.send(line)
        return self.answer("state -")

    def wait(self, seconds):
        """Lets `seconds` of game time run one frame at a time, each due within
        ANSWER_SECONDS: the lines kept show it as one wait."""
        count = round(seconds / FRAME)
        self.sent.append("wait %.4f" % (count * FRAME))
        state = None
        for _ in range(count):
            self.send("wait %.4f" % FRAME, keep=False)
            state = self.answer("state -")
        return state

    def quit(self):
        self.send("quit")
        try:
            self.process.stdin.close()
        except OSError:
            pass
        try:
            code = self.process.wait(timeout=QUIT_SECONDS)
        except subprocess.TimeoutExpired:
            self.kill()
            raise Finding("quit did not end the game within %.0f s" % QUIT_SECONDS)
        if code != 0:
            raise Finding("quit ended with exit code %d" % code)

    def kill(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()

    def close(self):
        self.kill()
        self.stderr.close()


def signature(state):
    return state.get("screen"), tuple(json.dumps(d, sort_keys=True) for d in state.get("dialogs", []))


def targets(tree):
    """Paths of the visible nodes taking input whose centre is on the canvas. A path names
    the first child of each name, so a later sibling of the same name (and what is below
    it) cannot be reached by one and is left out."""
    canvas = tree.get("rect", {})
    width, height = canvas.get("width", 0), canvas.get("height", 0)
    found = []

    def walk(node, path):
        seen = set()
        for child in node.get("children", []):
            name = child.get("name", "")
            if name in seen:
                continue
            seen.add(name)
            if not name or re.search(r"[\s/;#]", name):
                continue
            if not child.get("active"):
                continue
            here = path + "/" + name if path else name
            r = child.get("rect", {})
            cx, cy = r.get("x", 0) + r.get("width", 0) / 2, r.get("y", 0) + r.get("height", 0) / 2
            on_canvas = r.get("width", 0) > 0 and r.get("height", 0) > 0 and (
                width <= 0 or (0 <= cx <= width and 0 <= cy <= height))
            if child.get("input") and child.get("visible") and on_canvas:
                found.append(here)
            walk(child, here)

    walk(tree, "")
    return found


def tile_numbers(state):
    board = state.get("board")
    if not board or board.get("solved"):
        return []
    return [n for n in re.findall(r"\d+", str(board.get("rows", ""))) if n != "0"]


class Run:
    def __init__(self, build, seed, steps, deadline):
        self.build, self.seed, self.steps, self.deadline = build, seed, steps, deadline
        self.rng = random.Random(seed)
        self.locale = self.rng.choice(LOCALES)
        self.size = self.rng.choice(SIZES)
        self.now = "2026-%02d-%02dT%02d:%02d:00" % (self.rng.randint(1, 12), self.rng.randint(1, 28),
                                                    self.rng.randint(0, 23), self.rng.randint(0, 59))
        self.options = ["--locale", self.locale, "--size", self.size, "--now", self.now,
                        "--seed", str(self.rng.randrange(1, 2**31))]
        self.data = tempfile.mkdtemp(prefix="korvel-monkey-")
        # Consent was given before: this run is about something else.
        with open(os.path.join(self.data, "settings.json"), "w") as settings:
            settings.write('{"gdpr.accept": 1}')
        self.stderr_path = os.path.join(self.data, "..", os.path.basename(self.data) + ".stderr")
        self.sent = []  # every line of every start, a start marked by a comment
        self.done = 0
        self.restarts = 0
        self.escapes = 0  # screens left by the way-out check
        self.cut_short = False
        self.game = None
        self.last_action = None
        self.quit_mark = 0
        self.seen = set()  # the screens and dialogs the run has been on

    def start(self):
        self.sent.append("# start: korvel --headless --script - --data-dir DIR " + " ".join(self.options))
        self.game = Game(self.build, self.data, self.options, self.stderr_path, self.sent)
        for _ in range(int(START_SECONDS / 0.25)):
            state = self.game.answer("state -")
            if state.get("screen") == "MainScene" and not state.get("dialogs"):
                return
            self.game.wait(0.25)
        raise Finding("start-up did not reach the home screen: " + json.dumps(state))

    def look(self):
        return self.game.answer("dump -"), self.game.answer("state -")

    def act(self, tree, state):
        rng = self.rng
        kinds, weights = zip(*ACTIONS)
        kind = rng.choices(kinds, weights)[0]
        nodes = targets(tree)
        numbers = tile_numbers(state)
        if kind == "tapTile" and not numbers:
            kind = "tap"
        if kind in ("tap", "swipe") and not nodes:
            kind = "back"
        # A tap lands on what is on top at the node's centre: over an open dialog, mostly
        # the dialog's own nodes, or nearly every tap would only close it.
        on_top = [path for path in nodes if path.startswith("Dialogs/")]
        if on_top and rng.random() < 0.8:
            nodes = on_top
        if kind == "tap":
            line = "tap " + rng.choice(nodes)
        elif kind == "tapTile":
            line = "tapTile " + rng.choice(numbers)
        elif kind == "swipe":
            reach = rng.uniform(80, 700) * rng.choice([-1, 1])
            dx, dy = (reach, rng.uniform(-40, 40)) if rng.random() < 0.6 else (rng.uniform(-40, 40), reach)
            line = "swipe %s %.0f %.0f" % (rng.choice(nodes), dx, dy)
        elif kind == "back":
            line = "back"
        elif kind == "pause":
            self.last_action = "pause"
            self.game.act("pause")
            self.game.wait(rng.uniform(0, 0.5))
            line = "resume"
        else:
            line = None
            self.game.wait(rng.uniform(0.5, 0.6))
        if line:
            self.last_action = line
            self.quit_mark = self.stderr_size()
            self.game.act(line)
        self.game.wait(rng.uniform(0.05, 0.4))

    def escape(self, stuck):
        """Tries to leave a screen that has not changed for STUCK_STEPS steps."""
        for _ in range(ESCAPE_BACKS):
            self.game.act("back")
            self.game.wait(1.5)
            tree, state = self.look()
            if signature(state) != stuck:
                return
        for path in targets(tree):
            if path.endswith(QUIT_BUTTONS):
                continue  # leaving by ending the game is no way out of a screen
            self.game.act("tap " + path)
            self.game.wait(1.5)
            tree, state = self.look()
            if signature(state) != stuck:
                return
        raise Finding("no way out of %s with dialogs %s: %d back keys and a tap on each of its %d "
                      "nodes taking input change nothing" % (stuck[0], list(stuck[1]), ESCAPE_BACKS,
                                                            len(targets(tree))))

    def play(self):
        self.start()
        same, last = 0, None
        while self.done < self.steps:
            if time.time() > self.deadline:
                self.cut_short = True
                break
            try:
                tree, state = self.look()
                now = signature(state)
                self.seen.add(now[0])
                self.seen.update(json.loads(d) if d.startswith('"') else d for d in now[1])
                same = same + 1 if now == last else 0
                last = now
                if same >= STUCK_STEPS and now != ("MainScene", ()):
                    self.escape(now)
                    self.escapes += 1
                    same, last = 0, None
                    continue
                self.act(tree, state)
                self.done += 1
            except Exited as exited:
                # A tap lands on what is on top at the node's centre, so a tap aimed at a node
                # under the leave dialog can press its Quit: the game's own log line tells.
                words = (self.last_action or "").split()
                asked = len(words) > 1 and words[0] in ("tap", "swipe") and (
                    words[1].endswith(QUIT_BUTTONS) or self.quit_logged_since(self.quit_mark))
                if exited.code == 0 and asked and not self.sanitizer_lines():
                    self.restarts += 1
                    self.game.close()
                    self.start()
                    same, last = 0, None
                    continue
                raise Finding("the game exited unasked (exit code %s) after %r" % (exited.code, self.last_action))
        self.game.quit()

    def stderr_size(self):
        try:
            return os.path.getsize(self.stderr_path)
        except OSError:
            return 0

    def quit_logged_since(self, offset):
        """Whether the game logged a press of its Quit button after `offset` of its stderr."""
        try:
            with open(self.stderr_path, "rb") as f:
                f.seek(offset)
                return QUIT_LOG_LINE in f.read()
        except OSError:
            return False

    def sanitizer_lines(self):
        try:
            with open(self.stderr_path, "rb") as f:
                text = f.read().decode("utf-8", "replace")
        except OSError:
            return []
        return [line for line in text.splitlines() if SANITIZER.search(line)]

    def stderr_tail(self, count=40):
        try:
            with open(self.stderr_path, "rb") as f:
                return f.read().decode("utf-8", "replace").splitlines()[-count:]
        except OSError:
            return []

    def __call__(self):
        """Plays the run; a report of its finding, or None."""
        what = None
        try:
            self.play()
        except Finding as finding:
            what = str(finding)
        except Exited as exited:
            what = "the game exited unasked (exit code %s) after %r" % (exited.code, self.last_action)
        except Exception as error:  # an answer that is no JSON, and the like: the run's own fault
            what = "the monkey itself failed: %r" % error
        finally:
            if self.game:
                self.game.close()
        reports = self.sanitizer_lines()
        if reports and not what:
            what = "a sanitizer report"
        report = None
        if what:
            report = {"seed": self.seed, "what": what, "sanitizer": reports[:5], "options": self.options,
                      "steps": self.done, "sent": list(self.sent), "stderr": self.stderr_tail()}
        shutil.rmtree(self.data, ignore_errors=True)
        if report is None:
            try:
                os.remove(self.stderr_path)
            except OSError:
                pass
        else:
            report["stderr_path"] = os.path.normpath(self.stderr_path)
        return report


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("build")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--runs", type=int, default=10)
    parser.add_argument("--steps", type=int, default=500)
    parser.add_argument("--time-limit", type=float, default=3600)
    parser.add_argument("--jobs", type=int, default=1)
    parser.add_argument("--out")
    args = parser.parse_args()
    started = time.time()
    deadline = started + args.time_limit
    lock = threading.Lock()
    tally = {"runs": 0, "steps": 0, "cut short": 0, "restarts after quit": 0, "not started": 0, "escapes": 0}
    findings = []
    seen = collections.Counter()

    def one(seed):
        if time.time() > deadline:
            with lock:
                tally["not started"] += 1
            return
        run = Run(args.build, seed, args.steps, deadline)
        report = run()
        with lock:
            tally["runs"] += 1
            tally["steps"] += run.done
            tally["cut short"] += run.cut_short
            tally["restarts after quit"] += run.restarts
            tally["escapes"] += run.escapes
            seen.update(run.seen)
            if report:
                findings.append(report)
                show(report, args)
            else:
                print("run seed %d (%s, %s): %d steps, clean%s" % (
                    seed, run.locale, run.size, run.done, ", cut short by the time limit" if run.cut_short else ""),
                    flush=True)

    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        list(pool.map(one, range(args.seed, args.seed + args.runs)))

    print("%d runs (%d steps) in %.0f s from seed %d, %d with a finding; %d cut short, %d not started "
          "(the time limit); %d restarts after a quit button, %d screens left by the way-out check" % (
              tally["runs"], tally["steps"], time.time() - started, args.seed, len(findings),
              tally["cut short"], tally["not started"], tally["restarts after quit"], tally["escapes"]))
    print("screens and dialogs met (by how many runs): " +
          ", ".join("%s %d" % (name, count) for name, count in seen.most_common()))
    for report in sorted(findings, key=lambda r: r["seed"]):
        print("  finding, seed %d: %s" % (report["seed"], report["what"]))
    return 1 if findings else 0


def show(report, args):
    print("FINDING, run seed %d: %s" % (report["seed"], report["what"]), flush=True)
    print("  options: %s" % " ".join(report["options"]))
    print("  again: %s %s --seed %d --runs 1 --steps %d" % (sys.argv[0], args.build, report["seed"], args.steps))
    for line in report["sanitizer"]:
        print("  sanitizer: " + line)
    sent = report["sent"]
    print("  lines sent (%d, after %d steps), the last 25:" % (len(sent), report["steps"]))
    for line in sent[-25:]:
        print("    " + line)
    print("  standard error, the last lines (%s):" % report["stderr_path"])
    for line in report["stderr"][-15:]:
        print("    " + line)
    if args.out:
        os.makedirs(args.out, exist_ok=True)
        base = os.path.join(args.out, "monkey-%d" % report["seed"])
        with open(base + ".script", "w") as f:
            f.write("\n".join(line for line in sent) + "\n")
        shutil.copy(report["stderr_path"], base + ".stderr")
        print("  kept: %s.script, %s.stderr" % (base, base))
    sys.stdout.flush()


if __name__ == "__main__":
    sys.exit(main())
