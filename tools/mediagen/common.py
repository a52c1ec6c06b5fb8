"""Shared helpers of the media tool: the rebuild cache and safe file writing.

The rebuild cache
-----------------
Every output file of the media folder is recorded in <out>/.mediagen-cache.json
with a key: a hash of everything the file was made from.  A part of the tool
asks the cache before it makes a file and tells it when the file is written:

    from common import Cache          # (tools/mediagen is on sys.path)

    def build(out_dir, cache):
        out = os.path.join(out_dir, "audio", "SoundFX", "Powm.mp3")
        if cache.needs(out, [src_path, b"settings v2", cache.code_hash(__file__)]):
            make_the_file(out)        # write it (write_bytes_atomic helps)
            cache.done(out)

    cache.needs(output_path, inputs) -> bool
        True when the file must be (re)made: it is missing, it was never
        recorded, or its key changed.  `inputs` is a list of
          - str naming an existing file or folder: its contents are hashed
            (a folder: every file below it, by relative name and contents);
          - any other str, or bytes: hashed as they stand (settings, seeds,
            the SVG text of a picture, ...).
        The order of the list counts.  The key also holds the hash of this
        file (common.py), so a change of the cache itself rebuilds everything.
    cache.done(output_path)
        Records the key computed by the last needs() for that path.  Call it
        only after the file is complete on disk.
    cache.code_hash(*paths) -> bytes
        Hash of source files or folders (e.g. your own module), to put into
        `inputs` so that a change of your code rebuilds your outputs only.
    cache.save()
        Writes the manifest; mediagen.py calls it at the end of a run (and
        after each part), so a part need not.

Paths given to the cache may be absolute or relative; they are stored relative
to the media folder.  The cache lives in the main process: workers of a
process pool make files, the main process asks and records.

Everything the tool writes is deterministic: no timestamps, fixed seeds.
"""

import hashlib
import json
import os
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(os.path.dirname(HERE))
ART = os.path.join(REPO, "art")

CACHE_FILE = ".mediagen-cache.json"


def _hash_path(h, path):
    if os.path.isdir(path):
        for root, dirs, files in os.walk(path):
            dirs[:] = sorted(d for d in dirs if d != "__pycache__")
            for name in sorted(files):
                if name.endswith((".pyc", ".pyo")):
                    continue
                full = os.path.join(root, name)
                h.update(os.path.relpath(full, path).encode())
                h.update(b"\0")
                with open(full, "rb") as f:
                    h.update(hashlib.sha256(f.read()).digest())
    else:
        with open(path, "rb") as f:
            h.update(hashlib.sha256(f.read()).digest())


def hash_inputs(inputs):
    """Hex key of a list of inputs (see Cache.needs)."""
    h = hashlib.sha256()
    for item in inputs:
        if isinstance(item, (bytes, bytearray)):
            h.update(b"B")
            h.update(hashlib.sha256(bytes(item)).digest())
        elif isinstance(item, str) and item and os.path.exists(item):
            h.update(b"F")
            _hash_path(h, item)
        elif isinstance(item, str):
            h.update(b"S")
            h.update(hashlib.sha256(item.encode("utf-8")).digest())
        else:
            raise TypeError("cache input must be str or bytes, not %r" % type(item))
    return h.hexdigest()


_SELF_HASH = None


def _self_hash():
    global _SELF_HASH
    if _SELF_HASH is None:
        h = hashlib.sha256()
        _hash_path(h, os.path.abspath(__file__))
        _SELF_HASH = h.hexdigest()
    return _SELF_HASH


class Cache:
    """Manifest of input hashes per output file of one media folder."""

    def __init__(self, out_dir, force=False):
        self.out_dir = os.path.abspath(out_dir)
        self.path = os.path.join(self.out_dir, CACHE_FILE)
        self.entries = {}
        self._pending = {}
        if not force and os.path.isfile(self.path):
            try:
                with open(self.path, encoding="utf-8") as f:
                    self.entries = json.load(f).get("outputs", {})
            except (OSError, ValueError):
                self.entries = {}

    def _rel(self, output_path):
        full = output_path if os.path.isabs(output_path) else os.path.join(self.out_dir, output_path)
        return os.path.relpath(os.path.abspath(full), self.out_dir).replace(os.sep, "/")

    def key(self, inputs):
        return hash_inputs([_self_hash()] + list(inputs))

    def needs(self, output_path, inputs):
        rel = self._rel(output_path)
        key = self.key(inputs)
        self._pending[rel] = key
        full = os.path.join(self.out_dir, rel)
        return not (os.path.exists(full) and self.entries.get(rel) == key)

    def done(self, output_path):
        rel = self._rel(output_path)
        key = self._pending.pop(rel, None)
        if key is None:
            raise KeyError("cache.done(%s) without cache.needs()" % rel)
        self.entries[rel] = key

    def forget(self, output_path):
        self.entries.pop(self._rel(output_path), None)

    @staticmethod
    def code_hash(*paths):
        h = hashlib.sha256()
        for p in paths:
            _hash_path(h, os.path.abspath(p))
        return h.digest()

    def save(self):
        os.makedirs(self.out_dir, exist_ok=True)
        data = {"outputs": dict(sorted(self.entries.items()))}
        write_bytes_atomic(self.path, (json.dumps(data, indent=1, sort_keys=True) + "\n").encode())


def ensure_dir_for(path):
    d = os.path.dirname(os.path.abspath(path))
    os.makedirs(d, exist_ok=True)


def write_bytes_atomic(path, data):
    """Writes a whole file at once (temporary file, then rename)."""
    ensure_dir_for(path)
    fd, tmp = tempfile.mkstemp(prefix=".tmp-", dir=os.path.dirname(os.path.abspath(path)))
    try:
        with os.fdopen(fd, "wb") as f:
            f.write(data)
        os.chmod(tmp, 0o644)
        os.replace(tmp, path)
    except BaseException:
        if os.path.exists(tmp):
            os.unlink(tmp)
        raise


def write_text_atomic(path, text):
    write_bytes_atomic(path, text.encode("utf-8"))
