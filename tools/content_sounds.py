"""The game's sounds and music, synthesised here (no recorded samples): short mono 22.05 kHz
8-bit WAV files under content/sounds/. Every value is computed from fixed numbers (the noise
comes from a fixed-seed generator), so the files are the same on every run."""
import math
import os
import random
import struct

RATE = 22050


def _note(freq, seconds, shape="sine", attack=0.005, decay=None, gain=1.0, slide=0.0):
    """One tone: a wave of `shape` gliding by `slide` (frequency ratio over its length), with a
    short attack and an exponential decay."""
    n = int(seconds * RATE)
    decay = decay if decay is not None else seconds / 4
    out = []
    phase = 0.0
    for i in range(n):
        t = i / RATE
        f = freq * (1 + slide * i / max(n, 1))
        phase += f / RATE
        p = phase % 1.0
        if shape == "sine":
            v = math.sin(2 * math.pi * p)
        elif shape == "square":
            v = 1.0 if p < 0.5 else -1.0
        elif shape == "triangle":
            v = 4 * abs(p - 0.5) - 1
        else:
            v = 2 * p - 1
        env = min(1.0, t / attack) * math.exp(-t / decay)
        # Fade the last 4 ms so a tone never ends on a click.
        env *= min(1.0, (n - i) / (0.004 * RATE))
        out.append(v * env * gain)
    return out


def _noise(seconds, seed, decay, gain=1.0, smooth=0.0):
    rng = random.Random(seed)
    out, last = [], 0.0
    n = int(seconds * RATE)
    for i in range(n):
        last = last * smooth + (rng.uniform(-1, 1)) * (1 - smooth)
        out.append(last * math.exp(-(i / RATE) / decay) * gain * min(1.0, (n - i) / (0.004 * RATE)))
    return out


def _seq(*parts):
    out = []
    for p in parts:
        out.extend(p)
    return out


def _mix(*tracks):
    n = max(len(t) for t in tracks)
    return [sum(t[i] for t in tracks if i < len(t)) for i in range(n)]


def _silence(seconds):
    return [0.0] * int(seconds * RATE)


def _arpeggio(freqs, step, shape, gain, decay=None):
    return _seq(*[_note(f, step, shape, decay=decay or step / 2, gain=gain) for f in freqs])


def _loop(pattern, bass, step, repeats):
    """A music loop: a melody of semitone offsets over A4 (None: rest) and a bass line, each
    step `step` seconds long, the whole pattern `repeats` times."""
    tune = []
    for k in pattern:
        tune.append(_silence(step) if k is None else _note(440 * 2 ** (k / 12), step, "triangle", decay=step / 1.5, gain=0.35))
    low = [_note(110 * 2 ** (k / 12), step * 2, "sine", decay=step, gain=0.35) for k in bass]
    one = _mix(_seq(*tune), _seq(*low))
    return one * repeats


def sounds():
    c, e, g = 523.25, 659.25, 783.99
    return {
        "Tap": _note(1200, 0.05, "sine", decay=0.015, gain=0.7),
        "SwitchGood": _seq(_note(660, 0.07, "square", decay=0.05, gain=0.35), _note(990, 0.12, "square", decay=0.06, gain=0.35)),
        # Entering a block with its own monster: a soft, quick chime, quieter than a switch.
        "Match": _seq(_note(1320, 0.04, "sine", decay=0.02, gain=0.4), _note(1760, 0.07, "sine", decay=0.03, gain=0.4)),
        "SwitchBad": _note(220, 0.3, "saw", decay=0.15, gain=0.5, slide=-0.4),
        "ObstacleHit": _mix(_noise(0.18, 7, 0.05, 0.8, smooth=0.6), _note(90, 0.18, "sine", decay=0.06, gain=0.7)),
        "CreatureAttack": _mix(_noise(0.25, 11, 0.1, 0.5, smooth=0.3), _note(160, 0.25, "saw", decay=0.1, gain=0.4, slide=-0.5)),
        "Win": _seq(_arpeggio([c, e, g], 0.1, "square", 0.3), _note(2 * c, 0.35, "square", decay=0.15, gain=0.3)),
        "Loss": _seq(_note(392, 0.18, "triangle", decay=0.12, gain=0.6), _note(330, 0.18, "triangle", decay=0.12, gain=0.6),
                     _note(262, 0.4, "triangle", decay=0.2, gain=0.6, slide=-0.1)),
        "Unlock": _seq(_arpeggio([c, e, g, 2 * c, 2 * e], 0.07, "sine", 0.6), _note(2 * g, 0.4, "sine", decay=0.2, gain=0.6)),
        "Button": _note(880, 0.06, "triangle", decay=0.02, gain=0.7),
        "RaceLoop": _loop([0, 3, 7, 3, 5, 8, 12, 8, 7, 3, 5, 2, 0, None, 7, None], [0, 5, 3, 7, 0, 5, 7, 7], 0.125, 1),
        "TitleLoop": _loop([0, None, 4, None, 7, None, 4, None, 5, None, 9, None, 7, None, None, None],
                           [0, 0, 5, 7, 0, 0, 5, 7], 0.25, 1),
    }


def wav_bytes(samples):
    """8-bit unsigned PCM, mono, RATE Hz; samples in [-1, 1] are clipped."""
    data = bytes(max(0, min(255, int(round(128 + 127 * max(-1.0, min(1.0, s)))))) for s in samples)
    fmt = struct.pack("<HHIIHH", 1, 1, RATE, RATE, 1, 8)
    body = b"WAVE" + b"fmt " + struct.pack("<I", len(fmt)) + fmt + b"data" + struct.pack("<I", len(data)) + data
    if len(data) % 2:
        body += b"\0"
    return b"RIFF" + struct.pack("<I", len(body)) + body


def write_all(root):
    folder = os.path.join(root, "sounds")
    os.makedirs(folder, exist_ok=True)
    for name, samples in sounds().items():
        with open(os.path.join(folder, name + ".wav"), "wb") as out:
            out.write(wav_bytes(samples))
