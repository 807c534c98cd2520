"""Turns the SVG sources under assets/art/ into the pictures and atlases the game loads."""
import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))

import character  # noqa: E402
import icon  # noqa: E402
import pictures  # noqa: E402

PARTS = {"character": character.export, "pictures": pictures.export, "icon": icon.export}


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("parts", nargs="*", help=f"what to export: {', '.join(PARTS)} (default: all)")
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    args = ap.parse_args()
    unknown = [p for p in args.parts if p not in PARTS]
    if unknown:
        ap.error(f"unknown part(s) {', '.join(unknown)}; choose from {', '.join(PARTS)}")
    repo = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
    for name in args.parts or PARTS:
        PARTS[name](repo, args.jobs)


if __name__ == "__main__":
    main()
