#!/usr/bin/env python3
"""An outside program goes through the consent and the deletion of the player's data, as a
player would: on a fresh data folder the consent dialog comes before the home screen and is
accepted; a second start goes straight home; then settings -> About -> Privacy Settings ->
delete -> yes -> yes, sure: the game ends and the data folder holds nothing of the player's.

Usage: services_consent_and_delete.py BUILD_DIR   (exit 0 when all of it held)"""

import json
import os
import shutil
import subprocess
import sys
import tempfile


class Game:
    def __init__(self, build, data):
        env = dict(os.environ, SDL_AUDIODRIVER="dummy")
        self.process = subprocess.Popen(
            [os.path.join(build, "korvel"), "--headless", "--script", "-", "--data-dir", data, "--seed", "3"],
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

    # Polls every half second until `done(state)`; every state seen goes to `seen`.
    def until(self, done, seen, limit=40):
        for _ in range(limit):
            now = self.state()
            seen.append(now)
            if done(now):
                return now
            self.send("wait 0.5")
        sys.exit("never reached: last state %s" % seen[-1])

    def ends(self, timeout=30):
        try:
            self.process.stdin.close()
        except BrokenPipeError:
            pass
        return self.process.wait(timeout=timeout)


def at_home(state):
    return state["screen"] == "MainScene" and not state["dialogs"]


def main():
    build = sys.argv[1]
    data = tempfile.mkdtemp(prefix="korvel-consent-")

    # A fresh start: the consent dialog over its backdrop, before the home screen.
    game = Game(build, data)
    seen = []
    asked = game.until(lambda s: "GdprPopup" in s["dialogs"], seen)
    assert asked["screen"] != "MainScene", asked
    assert not any(at_home(s) for s in seen), seen
    assert asked["dialogs"][-2:] == ["GDPRBlurPopup", "GdprPopup"], asked
    game.send("wait 1", "tap buttonAccept")
    game.until(at_home, seen)
    game.send("quit")
    assert game.ends() == 0
    settings = json.load(open(os.path.join(data, "settings.json")))
    assert settings.get("gdpr.accept") == 1, settings

    # The second start goes straight home.
    game = Game(build, data)
    seen = []
    game.until(at_home, seen)
    assert not any("GdprPopup" in s["dialogs"] or "GDPRBlurPopup" in s["dialogs"] for s in seen), seen

    # Settings -> About -> Privacy Settings -> delete, confirmed twice: the game ends.
    game.send("tap buttonSettings", "wait 0.6", "tap SettingsPopup/buttonAbout", "wait 0.6")
    now = game.state()
    assert now["dialogs"][-1] == "PersonalPopup", now
    game.send("tap PersonalPopup/buttonPrivacySettings", "wait 0.6",
              "tap PrivacySettingsPopup/deleteMyData", "wait 0.5",
              "tap PrivacySettingsPopup/deletingYes", "wait 0.5")
    now = game.state()
    assert now["dialogs"][-1] == "PrivacySettingsPopup", now
    game.send("tap PrivacySettingsPopup/requestConfirmationYes")
    code = game.ends()
    assert code == 0, code

    left = [os.path.relpath(os.path.join(folder, name), data)
            for folder, _, names in os.walk(data) for name in names]
    assert left == [], left
    print("consent asked once, accepted, and the deletion left nothing in", data)
    shutil.rmtree(data)


if __name__ == "__main__":
    main()
