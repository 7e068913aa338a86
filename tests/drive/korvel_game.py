"""The headless game as the outside drivers talk to it: `korvel --headless --script -` on a
data folder, one script line at a time, each `state -`, `dump -` or other `VERB -` answered
on one JSON line."""

import json
import os
import subprocess
import sys


class Game:
    def __init__(self, build, data, *options, stderr=subprocess.DEVNULL):
        env = dict(os.environ, SDL_AUDIODRIVER="dummy")
        self.build = build
        self.process = subprocess.Popen(
            [os.path.join(build, "korvel"), "--headless", "--script", "-", "--data-dir", data, *options],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=stderr, text=True, env=env)

    def send(self, *lines):
        for line in lines:
            self.process.stdin.write(line + "\n")
        self.process.stdin.flush()

    def answer(self, verb):
        self.send(verb + " -")
        line = self.process.stdout.readline()
        if not line:
            sys.exit("the game ended before answering " + verb)
        return json.loads(line)

    def state(self):
        return self.answer("state")

    # Polls every half second until `done(state)`; every state seen goes to `seen`.
    def until(self, done, seen, limit=40):
        for _ in range(limit):
            now = self.state()
            seen.append(now)
            if done(now):
                return now
            self.send("wait 0.5")
        sys.exit("never reached: last state %s" % seen[-1])

    # Closes the script and waits for the game to end; its exit code.
    def ends(self, timeout=30):
        try:
            self.process.stdin.close()
        except BrokenPipeError:
            pass
        return self.process.wait(timeout=timeout)

    def quit(self):
        self.send("quit")
        self.process.wait(timeout=30)


def at_home(state):
    return state["screen"] == "MainScene" and not state["dialogs"]


def consent_given(data):
    """A data folder whose player accepted the terms before (a run about something else)."""
    os.makedirs(data, exist_ok=True)
    with open(os.path.join(data, "settings.json"), "w") as settings:
        settings.write('{"gdpr.accept": 1}')
