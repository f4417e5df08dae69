"""The game's sounds and music, synthesised here (no recorded samples): mono 44.1 kHz Ogg Vorbis
files under content/sounds/, encoded by vorbis-tools' oggenc with a fixed serial number. Every
value is computed from fixed numbers (the noise comes from fixed-seed generators) and oggenc
adds nothing that changes from run to run, so the files are the same on every run.

The music is written on a sixteenth-note grid: a melody, a bass line, chords and drums per bar,
rendered into a ring as long as the piece, so the notes that ring past the end sound on at its
start and the loop has no seam."""
import math
import os
import random
import shutil
import struct
import subprocess

from sound_measure import loop_loudness, one_shot_loudness

RATE = 44100
QUALITY = "1"  # oggenc's scale: about 45 kbit/s for mono; these timbres stay clean and the download small
SERIAL = 20270103  # the Ogg stream serial number; oggenc would pick a random one


# ---- Tones ----------------------------------------------------------------------------------

def _envelope(n, attack, decay, sustain=0.0, release=0.004):
    """Attack to 1, exponential fall towards `sustain` with time constant `decay`, and a short
    release over the last samples so nothing ends on a click."""
    a = max(1, int(attack * RATE))
    r = max(1, int(release * RATE))
    k = 1.0 / (decay * RATE)
    out = []
    for i in range(n):
        level = sustain + (1 - sustain) * math.exp(-max(0, i - a) * k)
        if i < a:
            level *= i / a
        if n - i < r:
            level *= (n - i) / r
        out.append(level)
    return out


def _wave(freq, n, shape, slide=0.0, vibrato=0.0):
    """`n` samples of a wave; `slide` glides the frequency by that ratio over the tone, `vibrato`
    (a fraction of the frequency) wobbles it at 5.5 Hz after the first 0.12 s."""
    out = []
    phase = 0.0
    for i in range(n):
        f = freq * (1 + slide * i / max(n, 1))
        if vibrato and i > 0.12 * RATE:
            f *= 1 + vibrato * math.sin(2 * math.pi * 5.5 * i / RATE)
        phase += f / RATE
        p = phase % 1.0
        if shape == "sine":
            v = math.sin(2 * math.pi * p)
        elif shape == "square":
            v = 1.0 if p < 0.5 else -1.0
        elif shape == "pulse":  # a quarter-duty pulse, offset to a zero mean
            v = 1.5 if p < 0.25 else -0.5
        elif shape == "triangle":
            v = 4 * abs(p - 0.5) - 1
        elif shape == "bell":  # a sine with a soft fifth-octave partial: glockenspiel-like
            v = math.sin(2 * math.pi * p) + 0.3 * math.sin(2 * math.pi * ((3 * phase) % 1.0))
        else:  # saw
            v = 2 * p - 1
        out.append(v)
    return out


def _lowpass(samples, cutoff, falling=None):
    """One-pole low-pass; with `falling` (seconds) the cutoff closes from `cutoff` towards a
    fifth of it, the pluck of a synthesiser's filter envelope."""
    out = []
    y = 0.0
    for i, x in enumerate(samples):
        c = cutoff if falling is None else cutoff * (0.2 + 0.8 * math.exp(-i / (falling * RATE)))
        a = 1 - math.exp(-2 * math.pi * c / RATE)
        y += a * (x - y)
        out.append(y)
    return out


def _note(freq, seconds, shape="sine", attack=0.005, decay=None, gain=1.0, slide=0.0):
    """One tone: a wave of `shape` gliding by `slide`, with a short attack and a decay."""
    n = int(seconds * RATE)
    decay = decay if decay is not None else seconds / 4
    return [v * e * gain for v, e in zip(_wave(freq, n, shape, slide), _envelope(n, attack, decay))]


def _noise(seconds, seed, decay, gain=1.0, smooth=0.0, bright=False):
    """Decaying noise; `smooth` darkens it, `bright` keeps only its top (a hi-hat's hiss)."""
    rng = random.Random(seed)
    n = int(seconds * RATE)
    raw, last = [], 0.0
    for _ in range(n):
        x = rng.uniform(-1, 1)
        last = last * smooth + x * (1 - smooth)
        raw.append(last)
    if bright:
        low = _lowpass(raw, 6000)
        raw = [x - y for x, y in zip(raw, low)]
    return [x * e * gain for x, e in zip(raw, _envelope(n, 0.001, decay))]


def _seq(*parts):
    out = []
    for p in parts:
        out.extend(p)
    return out


def _mix(*tracks):
    n = max(len(t) for t in tracks)
    out = [0.0] * n
    for t in tracks:
        for i, v in enumerate(t):
            out[i] += v
    return out


def _arpeggio(freqs, step, shape, gain, decay=None):
    return _seq(*[_note(f, step, shape, decay=decay or step / 2, gain=gain) for f in freqs])


def _hz(semitones):
    """A note as semitones from A4 (440 Hz)."""
    return 440 * 2 ** (semitones / 12)


# ---- Instruments --------------------------------------------------------------------------------

def _lead(freq, seconds, gain):
    n = int(seconds * RATE)
    tone = _lowpass(_wave(freq, n, "pulse", vibrato=0.006), 3200)
    return [v * e * gain for v, e in zip(tone, _envelope(n, 0.008, 0.18, sustain=0.55, release=0.03))]


def _soft_lead(freq, seconds, gain):
    n = int(seconds * RATE)
    tone = _lowpass(_wave(freq, n, "triangle", vibrato=0.004), 2500)
    return [v * e * gain for v, e in zip(tone, _envelope(n, 0.02, 0.3, sustain=0.6, release=0.05))]


def _bass(freq, seconds, gain):
    n = int(seconds * RATE)
    tone = _lowpass(_wave(freq, n, "saw"), 1400, falling=0.09)
    return [v * e * gain for v, e in zip(tone, _envelope(n, 0.004, 0.25, sustain=0.5, release=0.02))]


def _pad(freqs, seconds, gain):
    n = int(seconds * RATE)
    env = _envelope(n, 0.12, 0.8, sustain=0.7, release=0.15)
    out = [0.0] * n
    for f in freqs:
        for detune in (0.997, 1.003):
            for i, v in enumerate(_wave(f * detune, n, "triangle")):
                out[i] += v
    scale = gain / (2 * len(freqs))
    return [v * e * scale for v, e in zip(_lowpass(out, 1800), env)]


def _bell(freq, seconds, gain):
    n = int(seconds * RATE)
    return [v * e * gain for v, e in zip(_wave(freq, n, "bell"), _envelope(n, 0.002, seconds / 3))]


def _kick(gain):
    n = int(0.3 * RATE)
    out, phase = [], 0.0
    for i in range(n):
        t = i / RATE
        phase += (45 + 110 * math.exp(-t / 0.03)) / RATE
        out.append(math.sin(2 * math.pi * phase))
    return [v * e * gain for v, e in zip(out, _envelope(n, 0.001, 0.09))]


def _snare(gain, seed):
    body = _note(185, 0.12, "triangle", attack=0.001, decay=0.04, gain=0.6)
    return [v * gain for v in _mix(_noise(0.2, seed, 0.06, 0.8, smooth=0.25), body)]


def _hat(gain, seed, open_=False):
    return _noise(0.25 if open_ else 0.05, seed, 0.09 if open_ else 0.015, gain, bright=True)


# ---- Music ------------------------------------------------------------------------------------

# Chords as semitones from A4; the bass plays their first note two octaves down.
CHORDS = {
    "Am": (0, 3, 7), "F": (-4, 0, 3), "C": (-9, -5, -2), "G": (-2, 2, 5), "Em": (-5, -2, 2),
    "Dm": (-7, -4, 0), "E": (-5, -1, 2), "Fmaj7": (-4, 0, 3, 7), "Cmaj7": (-9, -5, -2, 2),
    "Bb": (-11, -7, -4),
}


class _Ring:
    """A loop being written: notes added past its end wrap to its start."""

    def __init__(self, seconds):
        self.samples = [0.0] * int(round(seconds * RATE))

    def add(self, at_seconds, sound):
        n = len(self.samples)
        start = int(round(at_seconds * RATE))
        for i, v in enumerate(sound):
            self.samples[(start + i) % n] += v

    def normalised(self, peak):
        top = max(abs(v) for v in self.samples) or 1.0
        return [v * peak / top for v in self.samples]


def _melody(ring, at, step, notes, voice, gain):
    """`notes`: one entry per sixteenth: a semitone offset starts a note that lasts until the next
    entry that is not "-" (held); None is a rest."""
    i = 0
    while i < len(notes):
        k = notes[i]
        length = 1
        while i + length < len(notes) and notes[i + length] == "-":
            length += 1
        if k is not None and k != "-":
            ring.add(at + i * step, voice(_hz(k), length * step, gain))
        i += length


def _parse(text):
    """A sixteenth-note line: numbers are semitones from A4, "-" holds, "." rests."""
    out = []
    for word in text.split():
        out.append(None if word == "." else "-" if word == "-" else int(word))
    return out


def _drums(ring, at, step, pattern, gain, seed):
    """`pattern`: a string per sixteenth: k kick, s snare, h closed hat, o open hat, t a soft
    snare tap (a fill); several letters play together, "." nothing."""
    for i, hits in enumerate(pattern.split()):
        t = at + i * step
        for c in hits:
            if c == "k":
                ring.add(t, _kick(gain))
            elif c == "s":
                ring.add(t, _snare(gain * 0.7, seed + i))
            elif c == "t":
                ring.add(t, _snare(gain * 0.35, seed + 50 + i))
            elif c == "h":
                ring.add(t, _hat(gain * (0.22 if i % 2 == 0 else 0.15), seed + 100 + i))
            elif c == "o":
                ring.add(t, _hat(gain * 0.2, seed + 200 + i, open_=True))


def _bass_line(ring, at, step, root, pattern, gain):
    """`pattern`: a letter per sixteenth: r the chord's root, f its fifth, o the root an octave
    up, "-" holds the note before, "." rests."""
    words = pattern.split()
    i = 0
    while i < len(words):
        w = words[i]
        length = 1
        while i + length < len(words) and words[i + length] == "-":
            length += 1
        if w in "rfo":
            k = root - 24 + {"r": 0, "f": 7, "o": 12}[w]
            ring.add(at + i * step, _bass(_hz(k), length * step * 0.95, gain))
        i += length


def _race_loop():
    """32 s at 120 beats a minute: A (the theme), B (a lift over a four-to-the-floor beat), A'
    (the theme answered an octave up, busier bass and drums) and C (a half-time bridge that
    turns back to the theme). No two bars are the same."""
    step = 0.125
    bar = 16 * step
    ring = _Ring(16 * bar)
    sections = [
        (["Am", "F", "C", "G"],
         ["0 - . 3 7 - 5 3 2 - 0 - -2 - 0 -", "-4 - . 0 3 - 0 -4 -5 - -4 - 0 - - -",
          "-2 - . 2 5 - 3 2 3 - 5 - 7 - - .", "5 - 3 2 -2 - 2 - 5 - - - 7 - . ."],
         "r . r o . r o . r . r o . r f o",
         "k . h . s . h . k . h k s . h h"),
        (["F", "G", "Em", "Am"],
         ["12 - 10 - 8 - 7 - 8 - 7 - 3 - 0 -", "2 - 5 - 10 - 7 - 5 - 7 - 10 - 12 -",
          "14 - - 12 10 - 7 - 5 - 7 - 10 - 7 -", "12 - - - . . 7 8 12 - 15 - 12 - . ."],
         "r - . r f - o . r - . r o - f .",
         "k . o . ks . o . k . o . ks . o ."),
        (["Am", "F", "C", "G"],
         ["12 . 15 . 19 - 17 15 14 - 12 - 10 - 12 -", "8 - 12 - 15 - 12 8 7 - 8 - 12 - - -",
          "10 . 14 . 17 - 15 14 15 - 17 - 19 - 17 15", "14 - - 12 10 - 14 - 17 - - - 19 - - ."],
         "r o r o f o r o r o r o f o r o",
         "kh h sh h kh h sh kh kh h sh h kh h sh h"),
        (["Dm", "Am", "F", "E"],
         ["5 - - - 3 - 2 - 0 - - - 2 - 3 -", "0 - - - - - -5 - 0 - 3 - 7 - - -",
          "8 - - - 7 - 5 - 3 - - - 0 - 3 -", "2 - - - - - - - -1 - 2 - 7 - 11 -"],
         "r - - - - - - - r - - - f - - -",
         "k . h . . . h . s . h . . . h ."),
    ]
    fills = {15: "k . h . s . h . t t s t s s ks ks"}
    for s, (chords, lines, bass, drums) in enumerate(sections):
        for b in range(4):
            at = (4 * s + b) * bar
            chord = CHORDS[chords[b]]
            voice = _soft_lead if s == 3 else _lead
            _melody(ring, at, step, _parse(lines[b]), voice, 0.30 if s == 3 else 0.22)
            _bass_line(ring, at, step, chord[0], bass, 0.42)
            if s in (1, 2):
                ring.add(at, _pad([_hz(k) for k in chord], bar, 0.22))
            if s == 1:  # a bell arpeggio climbs over the lift
                for i in range(8):
                    ring.add(at + 2 * i * step, _bell(_hz(chord[i % 3] + 12 * (1 + i // 6)), 0.3, 0.07))
            _drums(ring, at, step, fills.get(4 * s + b, drums), 0.55, 1000 * s + 17 * b)
    return ring.samples


def _song(chords, tune, melody, melody_gain, pad_gain, bass, extras, step=0.15):
    """A four-bar loop at 100 beats a minute (a sixteenth of `step` seconds): per bar a pad on its
    chord, the bar's line of `tune` in the `melody` voice, the `bass` pattern on the chord's root
    and whatever `extras(ring, at, bar_index, chord)` adds."""
    bar = 16 * step
    ring = _Ring(4 * bar)
    for b, name in enumerate(chords):
        at = b * bar
        chord = CHORDS[name]
        ring.add(at, _pad([_hz(k) for k in chord], bar, pad_gain))
        _melody(ring, at, step, _parse(tune[b]), melody, melody_gain)
        _bass_line(ring, at, step, chord[0], bass, 0.3)
        extras(ring, at, b, chord)
    return ring.samples


def _title_loop():
    """9.6 s: a music-box arpeggio over soft chords and a walking bass, the tune answered in the
    second half, with a shaker."""
    step = 0.15

    def box_and_shaker(ring, at, b, chord):
        for i in range(8):
            ring.add(at + 2 * i * step, _bell(_hz(chord[[0, 1, 2, 1][i % 4]] + 12), 0.45, 0.09))
        for i in range(1, 16, 2):
            ring.add(at + i * step, _hat(0.08, 300 + 16 * b + i))

    return _song(["C", "Am", "F", "G"],
                 ["3 - - 7 10 - - 7 8 - 7 - 3 - - -", "0 - - 3 7 - 3 - 5 - - - 3 - - -",
                  "0 - - 3 8 - 7 - 5 - 3 - 0 - - -", "2 - - 5 10 - 8 - 7 - 5 - 2 - - -"],
                 _soft_lead, 0.22, 0.25, "r - - - . . . . f - - - o - - .", box_and_shaker, step)


def _end_loop():
    """9.6 s for the end screens, won or lost: warm seventh chords, a slow bell melody and a
    heartbeat kick, calm enough to sit under the win jingle or the loss cue."""
    step = 0.15

    def heartbeat(ring, at, b, chord):
        ring.add(at, _kick(0.25))
        ring.add(at + 8 * step, _kick(0.18))

    return _song(["Fmaj7", "Cmaj7", "Dm", "G"],
                 ["12 - - - 10 - 8 - 7 - - - 3 - - -", "7 - - - 5 - 3 - 2 - - - -2 - - -",
                  "0 - - - 3 - 5 - 8 - - - 7 - 5 -", "5 - - - 2 - - - 7 - - - - - - -"],
                 lambda f, s, g: _bell(f, max(s, 0.6), g), 0.16, 0.3, "r - - - - - - - f - - - - - - -",
                 heartbeat, step)


def _win_jingle():
    """A bright fanfare: a rising triad in triplets, a held top note over the chord, a sparkle."""
    ring = _Ring(1.4)
    c, e, g = 3, 7, 10
    for i, k in enumerate([c, e, g]):
        ring.add(0.09 * i, _lead(_hz(k), 0.1, 0.3))
    ring.add(0.27, _lead(_hz(c + 12), 0.55, 0.35))
    ring.add(0.27, _pad([_hz(k) for k in (c, e, g)], 0.9, 0.35))
    ring.add(0.27, _bass(_hz(c - 24), 0.6, 0.4))
    ring.add(0.27, _kick(0.5))
    for i, k in enumerate([c + 24, g + 12, e + 24, c + 36]):
        ring.add(0.45 + 0.07 * i, _bell(_hz(k), 0.35, 0.12))
    return ring.normalised(0.75)


def _loss_cue():
    """A gentle falling sigh: three soft notes stepping down to a low chord, quieter than a win."""
    ring = _Ring(1.3)
    for i, k in enumerate([3, 0, -4]):
        ring.add(0.16 * i, _soft_lead(_hz(k), 0.22, 0.3))
    ring.add(0.48, _soft_lead(_hz(-5), 0.7, 0.3))
    ring.add(0.48, _pad([_hz(k) for k in (-9, -5, -2)], 0.75, 0.3))
    return ring.normalised(0.5)


def _peak(samples, peak):
    """Scaled so its loudest sample is `peak`."""
    top = max(abs(v) for v in samples) or 1.0
    return [v * peak / top for v in samples]


def _at_loudness(samples, target, loop=False):
    """Scaled to `target` LUFS (sound_measure's loop or one-shot loudness)."""
    now = loop_loudness(samples, RATE) if loop else one_shot_loudness(samples, RATE)
    gain = 10 ** ((target - now) / 20)
    return [v * gain for v in samples]


def _trimmed(samples):
    """A one-shot keeps no silence at its end."""
    end = len(samples)
    while end > 1 and abs(samples[end - 1]) < 1e-4:
        end -= 1
    return samples[:end]


# Every loop and every effect sits at about one loudness, so none jumps out of the mix or
# drowns under the music; the quiet chime of a matching block a little lower, as a hint.
MUSIC_LOUDNESS = -21.0
EFFECT_LOUDNESS = {"SwitchGood": -20.5, "Match": -22.0, "SwitchBad": -20.0, "ObstacleHit": -20.0,
                   "CreatureAttack": -20.5, "Win": -20.0, "Loss": -21.0, "Unlock": -20.0, "Button": -21.0}
# The tap is the switch's attack: it always starts with a switch sound, and the two are heard as one.
TAP_PEAK = 0.3


def sounds():
    c, e, g = 523.25, 659.25, 783.99
    effects = {
        "Tap": _note(1200, 0.05, "sine", decay=0.015, gain=0.7),
        "SwitchGood": _seq(_note(660, 0.07, "square", decay=0.05, gain=0.35), _note(990, 0.12, "square", decay=0.06, gain=0.35)),
        # Entering a block with its own monster: a soft, quick chime, quieter than a switch.
        "Match": _seq(_note(1320, 0.04, "sine", decay=0.02, gain=0.4), _note(1760, 0.07, "sine", decay=0.03, gain=0.4)),
        "SwitchBad": _note(220, 0.3, "saw", decay=0.15, gain=0.5, slide=-0.4),
        "ObstacleHit": _mix(_noise(0.18, 7, 0.05, 0.8, smooth=0.6), _note(90, 0.18, "sine", decay=0.06, gain=0.7)),
        "CreatureAttack": _mix(_noise(0.25, 11, 0.1, 0.5, smooth=0.3), _note(160, 0.25, "saw", decay=0.1, gain=0.4, slide=-0.5)),
        "Win": _trimmed(_win_jingle()),
        "Loss": _trimmed(_loss_cue()),
        "Unlock": _seq(_arpeggio([c, e, g, 2 * c, 2 * e], 0.07, "sine", 0.6), _note(2 * g, 0.4, "sine", decay=0.2, gain=0.6)),
        "Button": _note(880, 0.06, "triangle", decay=0.02, gain=0.7),
    }
    out = {name: _peak(samples, TAP_PEAK) if name == "Tap" else _at_loudness(samples, EFFECT_LOUDNESS[name])
           for name, samples in effects.items()}
    for name, build in (("RaceLoop", _race_loop), ("TitleLoop", _title_loop), ("EndLoop", _end_loop)):
        out[name] = _at_loudness(build(), MUSIC_LOUDNESS, loop=True)
    return out


def pcm16(samples):
    """16-bit signed little-endian PCM; samples in [-1, 1] are clipped."""
    return struct.pack("<%dh" % len(samples), *(int(round(32767 * max(-1.0, min(1.0, s)))) for s in samples))


def ogg_bytes(samples):
    """The samples as mono Ogg Vorbis, through oggenc (vorbis-tools)."""
    oggenc = shutil.which("oggenc")
    if not oggenc:
        raise SystemExit("content_sounds: oggenc not found; install Debian's vorbis-tools (scripts/deps.sh)")
    command = [oggenc, "-Q", "-r", "-B", "16", "-C", "1", "-R", str(RATE), "-q", QUALITY,
               "--serial", str(SERIAL), "-o", "-", "-"]
    return subprocess.run(command, input=pcm16(samples), stdout=subprocess.PIPE, check=True).stdout


def write_all(root):
    folder = os.path.join(root, "sounds")
    os.makedirs(folder, exist_ok=True)
    for name in os.listdir(folder):  # the files of an older format would shadow nothing but stay stale
        if name.endswith(".wav"):
            os.remove(os.path.join(folder, name))
    for name, samples in sounds().items():
        with open(os.path.join(folder, name + ".ogg"), "wb") as out:
            out.write(ogg_bytes(samples))
