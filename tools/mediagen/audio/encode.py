"""WAV to MP3 through lame, written atomically."""

import os
import shutil
import subprocess
import tempfile

from . import dsp


def encode_mp3(samples, path, lame_args, sr=dsp.SR):
    """Encodes float samples (mono or n x 2) to an MP3 at path."""
    d = os.path.dirname(path)
    os.makedirs(d, exist_ok=True)
    with tempfile.TemporaryDirectory(prefix="mc-enc-") as tmp:
        wav = os.path.join(tmp, "in.wav")
        dsp.write_wav(wav, samples, sr)
        mp3 = os.path.join(tmp, "out.mp3")
        subprocess.run(["lame", "--quiet", "--noreplaygain", *lame_args, wav, mp3], check=True)
        part = path + ".part"
        shutil.copyfile(mp3, part)
        os.replace(part, path)
