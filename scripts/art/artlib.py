"""Shared helpers of the art export: rendering SVG layers, cropping, packing atlases."""
import copy
import io
import json
import os
import subprocess
import xml.etree.ElementTree as ET

from PIL import Image

SVG_NS = "http://www.w3.org/2000/svg"
XLINK_NS = "http://www.w3.org/1999/xlink"
ET.register_namespace("", SVG_NS)
ET.register_namespace("xlink", XLINK_NS)


def render_svg_bytes(svg_bytes, width=None, height=None):
    """Renders SVG text to an RGBA image with rsvg-convert."""
    cmd = ["rsvg-convert", "--format=png"]
    if width:
        cmd.append(f"--width={width}")
    if height:
        cmd.append(f"--height={height}")
    out = subprocess.run(cmd, input=svg_bytes, capture_output=True, check=False)
    if out.returncode != 0:
        raise RuntimeError(f"rsvg-convert failed: {out.stderr.decode(errors='replace').strip()}")
    return Image.open(io.BytesIO(out.stdout)).convert("RGBA")


def render_svg_file(path, width=None, height=None):
    with open(path, "rb") as f:
        return render_svg_bytes(f.read(), width, height)


class LayerSheet:
    """An SVG whose top-level groups carrying data-order are separate layers of one canvas."""

    def __init__(self, path):
        self.path = path
        self.tree = ET.parse(path)
        self.root = self.tree.getroot()
        self.layers = [g for g in self.root if g.tag == f"{{{SVG_NS}}}g" and "data-order" in g.attrib]

    def layer_svg(self, layer):
        """The sheet with every other layer group removed, as bytes."""
        root = copy.copy(self.root)
        root[:] = [c for c in self.root if c is layer or c not in self.layers]
        return ET.tostring(root, encoding="utf-8")

    def render(self, layer):
        return render_svg_bytes(self.layer_svg(layer))


def alpha_bbox(img, pad=2):
    """Bounding box (l, t, r, b) of the visible pixels, padded and kept inside the image."""
    box = img.getchannel("A").point(lambda a: 255 if a > 2 else 0).getbbox()
    if box is None:
        return None
    l, t, r, b = box
    return (max(0, l - pad), max(0, t - pad), min(img.width, r + pad), min(img.height, b + pad))


def save_png(img, path):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    img.save(path, optimize=True)


def fit_into(img, w, h, margin=0):
    """Scales img down (never up beyond 1.5x) to fit a w x h cell, centred, on transparency."""
    box = alpha_bbox(img, pad=0)
    if box:
        img = img.crop(box)
    scale = min((w - 2 * margin) / img.width, (h - 2 * margin) / img.height, 1.5)
    nw, nh = max(1, round(img.width * scale)), max(1, round(img.height * scale))
    img = img.resize((nw, nh), Image.LANCZOS)
    cell = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    cell.alpha_composite(img, ((w - nw) // 2, (h - nh) // 2))
    return cell


def pack_atlas(sprites, out_dir, name, pad=2, max_width=2048):
    """Shelf-packs named images into SpriteAtlas/<name>.png with its .atlas.json."""
    order = sorted(sprites.items(), key=lambda kv: (-kv[1].height, kv[0]))
    x = y = shelf_h = 0
    width = min(max_width, max(1, sum(im.width + pad for _, im in order)))
    width = max(width, max(im.width + pad for _, im in order))
    rects = {}
    for key, im in order:
        if x + im.width + pad > width:
            x, y, shelf_h = 0, y + shelf_h, 0
        rects[key] = (x, y, im.width, im.height)
        x += im.width + pad
        shelf_h = max(shelf_h, im.height + pad)
    height = y + shelf_h
    sheet = Image.new("RGBA", (width, height), (0, 0, 0, 0))
    for key, im in sprites.items():
        sheet.paste(im, rects[key][:2])
    save_png(sheet, os.path.join(out_dir, f"{name}.png"))
    meta = {"texture": f"{name}.png",
            "sprites": {k: {"rect": list(rects[k]), "pivot": [0.5, 0.5]} for k in sorted(rects)}}
    write_json(os.path.join(out_dir, f"{name}.atlas.json"), meta)


def write_json(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(data, f, indent=1, ensure_ascii=False)
        f.write("\n")
