"""python3 -m tools.mediagen.audio --out DIR [--only ID ...]"""

import argparse
import os
import sys

from . import build


def main(argv=None):
    ap = argparse.ArgumentParser(description="Build the game's sound effects and music.")
    ap.add_argument("--out", required=True, help="media folder")
    ap.add_argument("--only", nargs="*", help="effect or piece ids to build")
    ap.add_argument("-j", "--jobs", type=int, default=None)
    ap.add_argument("-v", "--verbose", action="store_true", help="one line per file")
    args = ap.parse_args(argv)
    # share the media tool's rebuild manifest when it is there
    sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    try:
        from common import Cache
        cache = Cache(args.out)
    except ImportError:
        cache = None
    build(args.out, cache, processes=args.jobs, only=set(args.only) if args.only else None,
          verbose=args.verbose)
    if cache is not None:
        cache.save()
    return 0


if __name__ == "__main__":
    sys.exit(main())
