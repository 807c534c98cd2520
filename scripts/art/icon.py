"""Exports the game's desktop icon: the SVG as the scalable icon and PNGs in the usual sizes."""
import os
import shutil

from artlib import render_svg_file, save_png

SIZES = [16, 24, 32, 48, 64, 128, 256, 512]
SOURCE = "assets/art/icon/palette-parlor.svg"
OUT = "packaging/icons/hicolor"


def export(repo, jobs):
    src = os.path.join(repo, SOURCE)
    out = os.path.join(repo, OUT)
    os.makedirs(os.path.join(out, "scalable/apps"), exist_ok=True)
    shutil.copyfile(src, os.path.join(out, "scalable/apps/palette-parlor.svg"))
    for size in SIZES:
        save_png(render_svg_file(src, size, size), os.path.join(out, f"{size}x{size}/apps/palette-parlor.png"))
    print(f"make-art: icon in {len(SIZES)} sizes and scalable")
