"""Tests of the shipped sounds as the player hears them (the content's Ogg files decoded): nothing
clips, alone or where a switch's two sounds play over the race music; the loops have no click at
their seam; the three loops and the effects sit within about 2 LU of each other. And the
measures themselves: they find a click, a clipped sound and a loudness step.
Run: python3 -m unittest discover -s tools -p 'test_*.py'."""
import math
import os
import shutil
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from content_sounds import EFFECT_LOUDNESS, RATE  # noqa: E402
from sound_measure import (decode_ogg, dc_offset, loop_loudness, one_shot_loudness, peak,  # noqa: E402
                           seam_step_ratio)

SOUNDS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "sounds")
LOOPS = ("RaceLoop", "TitleLoop", "EndLoop")
CLIP = 10 ** (-1 / 20)  # a decoded sample over -1 dBFS is too close to full scale
SPREAD = 2.0  # LU
SEAM = 1.5  # the seam's step against the loop's 99th-percentile step


def _decoded(name, cache={}):
    if name not in cache:
        rate, samples = decode_ogg(os.path.join(SOUNDS, name + ".ogg"))
        if rate != RATE:
            raise AssertionError(name + ": decoded at %d Hz" % rate)
        cache[name] = samples
    return cache[name]


def _tone(seconds, amplitude, freq=440.0):
    return [amplitude * math.sin(2 * math.pi * freq * i / RATE) for i in range(int(seconds * RATE))]


def _largest_over(music, effect, step):
    """The loudest sample of `effect` started every `step` samples over the looping `music`;
    only the effect's samples loud enough to reach CLIP with the music's peak are summed."""
    room = CLIP - peak(music)
    loud = [(i, v) for i, v in enumerate(effect) if abs(v) > room]
    top = peak(effect)
    for start in range(0, len(music), step):
        for i, v in loud:
            top = max(top, abs(v + music[(start + i) % len(music)]))
    return top


@unittest.skipUnless(shutil.which("oggdec"), "oggdec (vorbis-tools) decodes the shipped sounds")
class ShippedSoundsTest(unittest.TestCase):
    def test_no_sound_clips_or_sits_off_centre(self):
        for name in LOOPS + ("Tap",) + tuple(EFFECT_LOUDNESS):
            with self.subTest(name):
                samples = _decoded(name)
                self.assertLess(peak(samples), CLIP)
                self.assertLess(abs(dc_offset(samples)), 0.002)

    def test_a_switch_over_the_race_music_does_not_clip(self):
        music = _decoded("RaceLoop")
        tap = _decoded("Tap")
        for switch in ("SwitchGood", "SwitchBad"):
            with self.subTest(switch):
                sound = _decoded(switch)
                heard = [sum(p) for p in zip(tap + [0.0] * len(sound), sound + [0.0] * len(tap))]
                self.assertLess(_largest_over(music, heard, RATE // 100), 1.0)

    def test_the_loops_have_no_click_at_their_seam(self):
        for name in LOOPS:
            with self.subTest(name):
                self.assertLess(seam_step_ratio(_decoded(name)), SEAM)

    def test_the_loops_and_the_effects_sit_at_one_loudness(self):
        loops = {name: loop_loudness(_decoded(name), RATE) for name in LOOPS}
        self.assertLessEqual(max(loops.values()) - min(loops.values()), SPREAD, loops)
        middle = sum(loops.values()) / len(loops)
        tap = _decoded("Tap")
        for name in EFFECT_LOUDNESS:
            with self.subTest(name):
                sound = _decoded(name)
                if name.startswith("Switch"):  # heard with the tap that starts it
                    sound = [sum(p) for p in zip(tap + [0.0] * len(sound), sound + [0.0] * len(tap))]
                self.assertLessEqual(abs(one_shot_loudness(sound, RATE) - middle), SPREAD, loops)


class MeasureTest(unittest.TestCase):
    def test_a_seam_click_shows_and_a_smooth_loop_does_not(self):
        period = RATE // 441  # 441 Hz: a whole number of periods in the loop
        smooth = _tone(period * 40 / RATE, 0.5, 441)
        self.assertLess(seam_step_ratio(smooth), SEAM)
        clicked = smooth[:-period // 4]  # ends a quarter period short, on the crest
        self.assertGreater(seam_step_ratio(clicked), 2 * SEAM)

    def test_loudness_follows_the_level(self):
        table = [(0.5, 0.25), (0.5, 0.125)]  # (amplitude, a quieter one)
        for loud, quiet in table:
            with self.subTest(loud=loud):
                step = loop_loudness(_tone(2, loud), RATE) - loop_loudness(_tone(2, quiet), RATE)
                self.assertAlmostEqual(step, 20 * math.log10(loud / quiet), delta=0.05)
        # A full-scale 1 kHz sine reads -3 LUFS on BS.1770's scale; this simple filter is a few tenths off.
        self.assertAlmostEqual(loop_loudness(_tone(2, 1.0, 997), RATE), -3.0, delta=0.35)
        # A short blip is judged on its own 200 ms, not diluted by a longer gate.
        self.assertAlmostEqual(one_shot_loudness(_tone(0.2, 0.5), RATE), loop_loudness(_tone(2, 0.5), RATE), delta=0.5)

    def test_a_clipping_mix_is_found(self):
        music = _tone(1, 0.6)
        self.assertGreater(_largest_over(music, _tone(0.1, 0.5), RATE // 100), 1.0)
        self.assertLess(_largest_over(music, _tone(0.1, 0.2), RATE // 100), 1.0)


if __name__ == "__main__":
    unittest.main()
