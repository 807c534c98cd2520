"""Synthesises the game's sound clips as 16-bit 44.1 kHz mono WAV files (standard library only)."""
import math
import os
import random
import struct
import sys
import wave

RATE = 44100
TAU = 2 * math.pi


def secs(n):
    return int(n * RATE)


def write_wav(path, samples, peak=0.8):
    top = max(1e-9, max(abs(s) for s in samples))
    scale = peak / top * 32767
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-32767, min(32767, s * scale))))
                               for s in samples))


def noise(n, rng):
    return [rng.uniform(-1, 1) for _ in range(n)]


def lowpass(xs, cutoff):
    """One-pole low-pass; cutoff may be a number or a per-sample list."""
    out, y = [], 0.0
    for i, x in enumerate(xs):
        c = cutoff[i] if isinstance(cutoff, list) else cutoff
        a = 1 - math.exp(-TAU * c / RATE)
        y += a * (x - y)
        out.append(y)
    return out


def highpass(xs, cutoff):
    low = lowpass(xs, cutoff)
    return [x - l for x, l in zip(xs, low)]


def make_seamless(xs, fade):
    """Folds the tail over the head with a crossfade, so the clip loops without a click."""
    body = xs[:-fade]
    for i in range(fade):
        f = i / fade
        body[i] = body[i] * f + xs[len(xs) - fade + i] * (1 - f)
    return body


def paint_loop(rng, length, low, high, strokes):
    """Soft swishy rubbing: band-limited noise swelling once per stroke."""
    n = secs(length)
    fade = secs(0.12)
    raw = highpass(lowpass(noise(n + fade, rng), high), low)
    env = [0.35 + 0.65 * math.sin(math.pi * ((i / RATE) * strokes / length % 1)) ** 2
           for i in range(n + fade)]
    return make_seamless([r * e for r, e in zip(raw, env)], fade)


def tap(rng):
    n = secs(0.09)
    out = []
    for i in range(n):
        t = i / RATE
        freq = 1100 - 500 * t / 0.09
        out.append(math.sin(TAU * freq * t) * math.exp(-t * 55) + rng.uniform(-1, 1) * math.exp(-t * 400) * 0.3)
    return out


def whoosh(rng, rising):
    length = 0.7
    n = secs(length)
    sweep = [(300 + 5000 * (i / n if rising else 1 - i / n)) for i in range(n)]
    band = highpass(lowpass(noise(n, rng), sweep), 150)
    out = []
    for i, b in enumerate(band):
        t = i / n
        env = math.sin(math.pi * t) ** 1.5
        out.append(b * env)
    # a small glint at the end of an arrival, a soft thud at the end of a departure
    start = secs(0.45)
    for i in range(start, n):
        t = (i - start) / RATE
        tone = (math.sin(TAU * 2093 * t) * 0.25 if rising else math.sin(TAU * 180 * t) * 0.4)
        out[i] += tone * math.exp(-t * (9 if rising else 14))
    return out


def bell(freq, t):
    """A bell-like voice: a few inharmonic partials, each with its own decay."""
    return (math.sin(TAU * freq * t) * math.exp(-t * 3.0)
            + 0.5 * math.sin(TAU * freq * 2.76 * t) * math.exp(-t * 6.0)
            + 0.25 * math.sin(TAU * freq * 5.4 * t) * math.exp(-t * 10.0))


def note_hz(midi):
    return 440.0 * 2 ** ((midi - 69) / 12)


def jingle():
    notes = [(0.0, 84), (0.14, 88), (0.28, 91), (0.42, 96), (0.62, 91), (0.76, 96)]
    out = [0.0] * secs(2.2)
    for start, midi in notes:
        s0 = secs(start)
        for i in range(secs(1.4)):
            if s0 + i < len(out):
                out[s0 + i] += bell(note_hz(midi), i / RATE) * min(1, i / 60)
    return out


def chime(notes, length):
    """A short sparkling chime: bell notes rising, each ringing out under the next."""
    out = [0.0] * secs(length)
    for start, midi in notes:
        s0 = secs(start)
        f = note_hz(midi)
        for i in range(len(out) - s0):
            t = i / RATE
            out[s0 + i] += (bell(f, t) + 0.3 * math.sin(TAU * 2 * f * t) * math.exp(-t * 8)) * min(1, i / 40)
    tail = secs(0.08)
    for i in range(tail):
        out[len(out) - tail + i] *= 1 - i / tail
    return out


def add_voice(buf, start, length, fn):
    """Adds fn(t) into a circular buffer, so notes that ring past the end wrap to the start."""
    n = len(buf)
    s0 = secs(start)
    for i in range(secs(length)):
        buf[(s0 + i) % n] += fn(i / RATE)


def tune():
    """A gentle 8-bar loop at 80 beats a minute (24 s): pad chords, music-box arpeggio, melody, bass."""
    beat = 60 / 80
    bars = [(60, 64, 67), (57, 60, 64), (53, 57, 60), (55, 59, 62)]  # C, Am, F, G: two bars each
    melody = [76, 79, 77, 76, 74, 72, 74, 76, 72, 76, 74, 72, 71, 72, 74, 79]  # one note a half bar
    buf = [0.0] * secs(beat * 32)
    for chord_i, chord in enumerate(bars):
        start = chord_i * 8 * beat
        for m in chord:
            f = note_hz(m)
            add_voice(buf, start, 8 * beat + 1.0, lambda t, f=f: 0.10 * min(1, t / 0.6) * math.exp(-max(0, t - 8 * beat) * 4)
                      * (math.sin(TAU * f * t) + 0.3 * math.sin(TAU * 2 * f * t + 0.5 * math.sin(TAU * 0.4 * t))))
        f_bass = note_hz(chord[0] - 12)
        for b in range(0, 8, 2):
            add_voice(buf, start + b * beat, 1.4, lambda t, f=f_bass: 0.22 * math.sin(TAU * f * t) * math.exp(-t * 2.5) * min(1, t / 0.01))
        arp = [chord[0] + 12, chord[1] + 12, chord[2] + 12, chord[1] + 12]
        for k in range(16):
            f = note_hz(arp[k % 4])
            add_voice(buf, start + k * beat / 2, 0.9, lambda t, f=f: 0.09 * bell(f, t) * min(1, t / 0.004))
    for k, m in enumerate(melody):
        f = note_hz(m)
        add_voice(buf, k * 2 * beat, 1.8, lambda t, f=f: 0.16 * bell(f, t) * min(1, t / 0.006))
    return buf


def main():
    out_dir = os.path.join(sys.argv[1], "assets/Resources/Sound")
    rng = random.Random(7)  # fixed seed: the same clips every time
    clips = {
        "brush_paint": (paint_loop(rng, 1.2, 600, 3800, 3), 0.6),
        "lipstick_paint": (paint_loop(rng, 1.0, 250, 1500, 2), 0.6),
        "tap": (tap(rng), 0.7),
        "tool_in": (whoosh(rng, True), 0.7),
        "tool_out": (whoosh(rng, False), 0.7),
        "finish": (jingle(), 0.75),
        "bgm": (tune(), 0.5),
        # the reward moments: a match, a finished look, a won level (the bigger one for three stars)
        "chime": (chime([(0.0, 88), (0.07, 91), (0.14, 96)], 0.9), 0.5),
        "chime_big": (chime([(0.0, 84), (0.08, 88), (0.16, 91), (0.24, 96), (0.36, 100), (0.44, 103)], 1.5), 0.55),
    }
    for name, (samples, peak) in clips.items():
        write_wav(os.path.join(out_dir, f"{name}.wav"), samples, peak)
    print(f"make-sounds: {len(clips)} clips in {out_dir}")


if __name__ == "__main__":
    main()
