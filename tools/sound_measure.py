"""What a mixing engineer reads off a sound without listening: its peak, its DC offset, its
loudness on ITU-R BS.1770's K-weighting (a high shelf for the head, a high-pass under the bass)
and the step across a loop's seam against the steps inside it. Standard library only, so the
content check needs nothing more than the generator does.

Loudness of a loop: gated integrated loudness (400 ms blocks every 100 ms, absolute gate -70,
relative gate -10 LU), measured on its second pass so the filters have settled and the end
leads into the start as it does in the game. Loudness of a one-shot: its loudest 200 ms, about
the time the ear sums a short sound over; a 400 ms block would count the silence after a tap."""
import math
import os
import struct
import subprocess
import tempfile
import wave

SHORT_WINDOW = 0.2  # seconds: a one-shot's loudness


def _biquad(samples, b, a):
    b0, b1, b2 = (v / a[0] for v in b)
    a1, a2 = a[1] / a[0], a[2] / a[0]
    x1 = x2 = y1 = y2 = 0.0
    out = []
    for x in samples:
        y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1, y2, y1 = x1, x, y1, y
        out.append(y)
    return out


def k_weighted(samples, rate):
    """The samples through BS.1770's two K-weighting stages, designed for `rate`."""
    gain, fc, q = 3.999843853973347, 1681.974450955533, 0.7071752369554196
    big_a = 10 ** (gain / 40)
    w = 2 * math.pi * fc / rate
    alpha, c, root = math.sin(w) / (2 * q), math.cos(w), math.sqrt(big_a)
    shelf = _biquad(samples,
                    [big_a * ((big_a + 1) + (big_a - 1) * c + 2 * root * alpha), -2 * big_a * ((big_a - 1) + (big_a + 1) * c),
                     big_a * ((big_a + 1) + (big_a - 1) * c - 2 * root * alpha)],
                    [(big_a + 1) - (big_a - 1) * c + 2 * root * alpha, 2 * ((big_a - 1) - (big_a + 1) * c),
                     (big_a + 1) - (big_a - 1) * c - 2 * root * alpha])
    fc, q = 38.13547087602444, 0.5003270373238773
    w = 2 * math.pi * fc / rate
    alpha, c = math.sin(w) / (2 * q), math.cos(w)
    return _biquad(shelf, [(1 + c) / 2, -(1 + c), (1 + c) / 2], [1 + alpha, -2 * c, 1 - alpha])


def _lufs(mean_square):
    return -0.691 + 10 * math.log10(mean_square) if mean_square > 0 else -math.inf


def _window_powers(weighted, length, hop):
    sums = [0.0]
    for v in weighted:
        sums.append(sums[-1] + v * v)
    last = max(0, len(weighted) - length)
    return [(sums[i + length] - sums[i]) / length for i in range(0, last + 1, hop)]


def loop_loudness(samples, rate):
    """Gated integrated loudness (LUFS) of a loop played round: its second pass."""
    weighted = k_weighted(samples + samples, rate)[len(samples):]
    powers = _window_powers(weighted, int(0.4 * rate), int(0.1 * rate))
    above = [p for p in powers if _lufs(p) > -70]
    if not above:
        return -math.inf
    relative = _lufs(sum(above) / len(above)) - 10
    gated = [p for p in above if _lufs(p) > relative]
    return _lufs(sum(gated) / len(gated))


def one_shot_loudness(samples, rate):
    """Loudness (LUFS) of a one-shot's loudest SHORT_WINDOW, its silence after it counted."""
    length = int(SHORT_WINDOW * rate)
    padded = list(samples) + [0.0] * length
    return _lufs(max(_window_powers(k_weighted(padded, rate), length, max(1, rate // 1000))))


def peak(samples):
    return max((abs(v) for v in samples), default=0.0)


def dc_offset(samples):
    return sum(samples) / len(samples) if samples else 0.0


def seam_step_ratio(samples):
    """The step from a loop's last sample to its first against the 99th percentile of its steps
    inside: a click shows as a ratio well over 1."""
    steps = sorted(abs(samples[i + 1] - samples[i]) for i in range(len(samples) - 1))
    typical = steps[int(0.99 * (len(steps) - 1))] if steps else 0.0
    seam = abs(samples[0] - samples[-1])
    return seam / typical if typical > 0 else math.inf


def read_wav(path):
    """(rate, mono samples in [-1, 1]) of a 16-bit WAV."""
    with wave.open(path, "rb") as w:
        rate, channels, frames = w.getframerate(), w.getnchannels(), w.getnframes()
        if w.getsampwidth() != 2:
            raise ValueError(path + ": not 16-bit")
        raw = struct.unpack("<%dh" % (frames * channels), w.readframes(frames))
    return rate, [sum(raw[i:i + channels]) / (channels * 32768.0) for i in range(0, len(raw), channels)]


def decode_ogg(path):
    """(rate, samples) of an Ogg Vorbis file as the player hears it, decoded by oggdec."""
    with tempfile.TemporaryDirectory() as folder:
        out = os.path.join(folder, "decoded.wav")
        subprocess.run(["oggdec", "-Q", "-b", "16", "-o", out, path], check=True)
        return read_wav(out)
