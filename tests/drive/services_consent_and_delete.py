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

from korvel_game import Game, at_home


def main():
    build = sys.argv[1]
    data = tempfile.mkdtemp(prefix="korvel-consent-")

    # A fresh start: the consent dialog over its backdrop, before the home screen.
    game = Game(build, data, "--seed", "3")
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
    game = Game(build, data, "--seed", "3")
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
