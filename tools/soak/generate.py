#!/usr/bin/env python3
"""Long random scripts for the app, as a hostile tester would play it.

One seed gives one script, the same on every run: taps anywhere and on the app's own
buttons, double taps, drags, several fingers down, moving, up and cancelled, wheel turns,
waits, alert answers, jumps with `open` into every screen with plausible and absurd records, now and
then a screenshot or a dump, and some coordinates far off the screen. The device profile
and the input mode (touch or desktop) of a seed come with it (see `profile`).

    generate.py SEED EVENTS [--out FILE]
"""
import argparse
import json
import random
import sys

SCREENS = [
    "intro", "landing_page", "select_game", "impressum", "datenschutz", "parental_gate", "parents_corner",
    "home_game_tidewisp",
    "select_meerjungfrau", "select_elfe", "select_einhorn", "select_hippo", "select_scene",
    "game_meerjungfrau", "game_elfen", "game_einhorn", "game_hippo", "gallery", "picture_view",
]

# The app's own tappable ids: taps on them reach far more of the app than taps anywhere.
IDS = [
    "back_button", "home_button", "game_button", "menu_button", "open_menu_button", "impressum_button",
    "datenschutz_button", "scene_button", "photo_button", "preview_ok_button", "preview_gallery_button",
    "trash_button", "freundinnen_button", "additional_button", "page_back_arrow", "page_forward_arrow",
    "char_hotspot", "image", "arrow", "swipe_arrow", "background", "decoration", "alert_yes", "alert_no",
    "eltern_button", "gate_close", "tab_photos", "tab_bin", "tab_sound", "tab_storage", "corner_photo", "bin_entry",
    "bin_delete", "bin_restore", "delete_all", "keep_outside", "select_all",
    "tab_timer", "timer_minutes_10", "timer_per_turn", "timer_per_day", "timer_rest_15", "timer_minutes_0",
    "sleep_gate_button", "tab_children", "children_symbol_owl", "children_symbol_apple", "children_symbol_star",
    "children_on", "children_off", "children_off_bin", "children_off_move", "children_off_cancel", "cubby_owl",
    "cubby_apple", "cubby_star", "cubby_chosen", "corner_child_owl", "corner_child_apple",
] + [f"gate_key_{d}" for d in range(10)]

# Figures of the four kinds: (dress-up screen, char, picture, type, underwater scenes)
FIGURES = [
    ("game_meerjungfrau", "meerjungfrau_01", "elfen_187.png", "meerjungfrau", True),
    ("game_meerjungfrau", "meerjungfrau_02", "elfen_190.png", "meerjungfrau", True),
    ("game_elfen", "elfe_01", "elfen_181.png", "elfe", False),
    ("game_elfen", "elfe_02", "elfen_184.png", "elfe", False),
    ("game_einhorn", "einhorn_01", "elfen_182.png", "einhorn", False),
    ("game_einhorn", "einhorn_02", "elfen_185.png", "einhorn", False),
    ("game_hippo", "hippo_01", "elfen_188.png", "hippokampus", True),
    ("game_hippo", "hippo_02", "elfen_189.png", "hippokampus", True),
]

# (device model, short side, long side)
PROFILES = [
    ("iPad", 1536, 2048), ("iPad", 768, 1024), ("iPadmini", 1536, 2048), ("iPhone", 1125, 2436),
    ("iPhone", 750, 1334), ("iPhone", 320, 480), ("Desktop", 768, 1024), ("Pixel", 1080, 2340),
]

ABSURD_NUMBERS = [0, -1, 1e9, -1e9, 1e15, -1e15, 1e300, -1e300, 0.5, 99999999]
FAR = [1e9, -1e9, 1e15, -1e15, 1e300, -1e300, 5e5, -5e5]


def profile(seed):
    """The device profile and input mode of a seed: (model, short, long, touch)."""
    rnd = random.Random(seed * 7919 + 17)
    model, short, long_ = rnd.choice(PROFILES)
    return model, short, long_, rnd.random() < 0.7


class Generator:
    def __init__(self, seed, width=700, height=400):
        self.rnd = random.Random(seed)
        self.width, self.height = width, height
        self.fingers = set()
        self.n = 0

    def coord(self, extent):
        r = self.rnd.random()
        if r < 0.02:
            return self.rnd.choice(FAR)
        if r < 0.06:
            return self.rnd.uniform(-extent, 2 * extent)
        return round(self.rnd.uniform(-10, extent + 10), 1)

    def point(self):
        return f"{self.fmt(self.coord(self.width))} {self.fmt(self.coord(self.height))}"

    @staticmethod
    def fmt(v):
        return repr(v) if isinstance(v, float) and (abs(v) >= 1e6 or v != v) else f"{v:g}"

    def target(self):
        if self.rnd.random() < 0.35:
            tid = "#" + self.rnd.choice(IDS)
            return tid + (f"@{self.rnd.randint(1, 4)}" if self.rnd.random() < 0.2 else "")
        return self.point()

    def record(self, screen):
        rnd = self.rnd
        if rnd.random() < 0.3:
            return self.absurd_record()
        if screen.startswith("game_") or screen == "select_scene":
            figs = [f for f in FIGURES if f[0] == screen] or FIGURES
            scr, char, pic, kind, water = rnd.choice(figs)
            return {"char": char, "path": "images/game_tidewisp/select_char/" + pic, "type": kind,
                    "sceneIndex": rnd.randint(1, 7 if water else 9), "isUnderwater": water}
        if screen == "picture_view":
            return {"path": rnd.choice(["Gallery/meer/1780300800.png", "Gallery/meer/none.png"])}
        return None

    def absurd_record(self):
        rnd = self.rnd
        keys = ["char", "path", "type", "sceneIndex", "isUnderwater"]
        values = [None, True, False, "", "../../etc/passwd", "/dev/zero", "Gallery/meer/../../app_data",
                  "images/none.png", "x" * 300, [], {}, "caf\u00e9", "elfe_01", "hippokampus"]
        values += ABSURD_NUMBERS
        return {k: rnd.choice(values) for k in keys if rnd.random() < 0.8}

    def open_line(self):
        screen = self.rnd.choice(SCREENS + ["nowhere"] if self.rnd.random() < 0.05 else SCREENS)
        rec = self.record(screen)
        return f"open {screen}" + ("" if rec is None else " " + json.dumps(rec, separators=(",", ":")))

    def finger_line(self):
        rnd = self.rnd
        if self.fingers and rnd.random() < 0.75:
            f = rnd.choice(sorted(self.fingers))
            r = rnd.random()
            if r < 0.6:
                return f"move {f} {self.target()}"
            self.fingers.discard(f)
            return f"cancel {f}" if r < 0.7 else f"up {f} {self.target()}"
        f = rnd.randint(0, 4) if rnd.random() < 0.95 else rnd.randint(5, 1000)
        self.fingers.add(f)
        return f"down {f} {self.target()}"

    def wait_line(self):
        r = self.rnd.random()
        if r < 0.5:
            return f"wait {self.rnd.randint(0, 100)}"
        if r < 0.9:
            return f"wait {self.rnd.randint(100, 1500)}"
        if r < 0.995:
            return f"wait {self.rnd.randint(1500, 4000)}"
        return f"wait {self.rnd.randint(5000, 30000)}"

    def event(self):
        rnd = self.rnd
        r = rnd.random() * 100
        if r < 24:
            return f"tap {self.target()}"
        if r < 27:
            return f"tap {self.target()} {rnd.choice([2, 2, 3, 7])}"
        if r < 36:
            return f"drag {self.target()} {self.target()} {rnd.choice([0, 33, 100, 300, 600, 1200])}"
        if r < 54:
            return self.finger_line()
        if r < 84:
            return self.wait_line()
        if r < 86.5:
            return f"alert {rnd.choice([1, 1, 2, 3])}"
        if r < 91:
            return self.open_line()
        if r < 91.2:
            return "screenshot soak-shot.png"
        if r < 91.6:
            return "dump soak-tree.json"
        if r < 92:
            return f"log event {self.n}"
        if r < 93.5:
            dy = rnd.choice([1, -1, 3, -3, 0.5, 40, -1e6])
            return f"wheel {self.target()} {self.fmt(dy)}" + (" shift" if rnd.random() < 0.4 else "")
        return f"tap #{rnd.choice(IDS)}"

    def script(self, events):
        # Into the app as a child would come: past the intro and the landing page first.
        lines = [f"# soak {events} events", "wait 6000"]
        for self.n in range(events):
            lines.append(self.event())
        return "\n".join(lines) + "\n"


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("seed", type=int)
    ap.add_argument("events", type=int)
    ap.add_argument("--out")
    a = ap.parse_args()
    text = Generator(a.seed).script(a.events)
    if a.out:
        with open(a.out, "w", encoding="utf-8") as f:
            f.write(text)
    else:
        sys.stdout.write(text)


if __name__ == "__main__":
    main()
