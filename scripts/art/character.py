"""Exports the layered character: one cropped PNG per layer, layers.json and the icon atlas."""
import glob
import os
import re
from concurrent.futures import ThreadPoolExecutor

from PIL import Image, ImageDraw, ImageOps

import description
from artlib import LayerSheet, alpha_bbox, fit_into, pack_atlas, save_png, write_json

CHARACTER = "juese_03"
CANVAS = (1600, 2200)
ICON_CELL = 200
# A hair card shows the style on her face with the first level's look.
ICON_FACE = ["body", "saihong_0", "zuiba"] + [
    f"{n}{side}" for side in ("Right", "Left")
    for n in ("yanBai", "yanQiu", "meitong_0_", "yanjing_", "shuangyanpi", "yanxian_0_",
              "jiemao_0_", "xiajiemao_0_", "meimao_0_")]

# Accessory lists whose card icons are named <list><index>; their entries must not hold the
# two markers that switch the card to an icon named after the entry.
ACCESSORY_LISTS = ("toufa", "toushi", "erhuan", "xianglian", "yifu")


class Layer:
    def __init__(self, sheet, g):
        self.sheet, self.g = sheet, g
        self.name = g.get("id")
        self.order = int(g.get("data-order"))
        self.role = g.get("data-role", "")
        self.parent = g.get("data-parent")
        self.visible = g.get("data-hidden") != "1"
        self.mirror_of = g.get("data-mirror")
        self.canvas_image = None
        self.box = None


def collect_layers(src_dir):
    layers = []
    for path in sorted(glob.glob(os.path.join(src_dir, "*.svg"))):
        sheet = LayerSheet(path)
        layers += [Layer(sheet, g) for g in sheet.layers]
    names = [l.name for l in layers]
    dupes = {n for n in names if names.count(n) > 1}
    if dupes:
        raise SystemExit(f"make-art: layer names used twice: {sorted(dupes)}")
    by_name = {l.name: l for l in layers}
    for l in layers:
        for ref in (l.parent, l.mirror_of):
            if ref and ref not in by_name:
                raise SystemExit(f"make-art: layer {l.name} refers to unknown layer {ref}")
    return layers, by_name


def render_layers(layers, by_name, jobs):
    own = [l for l in layers if not l.mirror_of]
    with ThreadPoolExecutor(max_workers=jobs) as pool:
        for layer, img in zip(own, pool.map(lambda l: l.sheet.render(l.g), own)):
            if img.size != CANVAS:
                raise SystemExit(f"make-art: {layer.sheet.path} is not {CANVAS[0]}x{CANVAS[1]}")
            layer.canvas_image = img
            layer.box = alpha_bbox(img)
            if layer.box is None:
                raise SystemExit(f"make-art: layer {layer.name} in {layer.sheet.path} is empty")
    # A mirrored layer is its source flipped, so both eyes' textures have exactly the same size.
    for l in layers:
        if l.mirror_of:
            src = by_name[l.mirror_of]
            l.canvas_image = ImageOps.mirror(src.canvas_image)
            sl, st, sr, sb = src.box
            l.box = (CANVAS[0] - sr, st, CANVAS[0] - sl, sb)


def check_accessory_names(layers):
    for l in layers:
        m = re.match(r"(\w+)\[\d+\]$", l.role)
        if m and m.group(1) in ACCESSORY_LISTS and ("ty" in l.name or "hd" in l.name):
            raise SystemExit(f"make-art: accessory layer name {l.name} must not contain 'ty' or 'hd'")


def write_layers(layers, out_dir, json_path):
    os.makedirs(out_dir, exist_ok=True)
    for old in glob.glob(os.path.join(out_dir, "*.png")):  # layers that were renamed or removed
        os.remove(old)
    entries = []
    for l in sorted(layers, key=lambda l: (l.order, l.name)):
        x0, y0, x1, y1 = l.box
        save_png(l.canvas_image.crop(l.box), os.path.join(out_dir, f"{l.name}.png"))
        entry = {"name": l.name, "role": l.role, "png": f"{CHARACTER}/{l.name}.png",
                 "x": x0, "y": y0, "w": x1 - x0, "h": y1 - y0, "order": l.order,
                 "visible": l.visible}
        if l.parent:
            entry["parent"] = l.parent
        entries.append(entry)
    write_json(json_path, {"canvas": {"w": CANVAS[0], "h": CANVAS[1]}, "layers": entries})


def compose(by_name, names, box=None):
    img = Image.new("RGBA", CANVAS, (0, 0, 0, 0))
    for n in sorted(names, key=lambda n: by_name[n].order):
        img.alpha_composite(by_name[n].canvas_image)
    return img.crop(box) if box else img


def icon_sprites(layers, by_name):
    """One card icon per accessory variant, named as the selection panel derives it."""
    icons = {}
    for l in layers:
        m = re.match(r"(\w+)\[(\d+)\]$", l.role)
        if not m or m.group(1) not in ACCESSORY_LISTS:
            continue
        kind, index = m.group(1), m.group(2)
        if kind == "toufa":
            children = [c.name for c in layers if c.parent == l.name]
            img = compose(by_name, children + ICON_FACE + [l.name])
        elif kind == "erhuan":
            # One earring of the pair reads better on a small card.
            img = compose(by_name, [l.name], (0, 0, CANVAS[0] // 2, CANVAS[1]))
        else:
            img = compose(by_name, [l.name])
        if kind == "toufa":
            hair = [by_name[n].box for n in children + [l.name]]
            img = img.crop((min(b[0] for b in hair), min(b[1] for b in hair),
                            max(b[2] for b in hair), max(b[3] for b in hair)))
        icons[f"{kind}{index}"] = fit_into(img, ICON_CELL, ICON_CELL, margin=10)
    return icons


def head_picture(by_name, size=240):
    """The customer's round head picture for the chat: her own look, framed in pink."""
    big = size * 4  # drawn large and shrunk, for smooth round edges
    names = ICON_FACE + ["toufaoriginal", "toufaoriginal_back"]
    face = compose(by_name, names, (200, 230, 1400, 1430)).resize((big - 96, big - 96), Image.LANCZOS)
    disc = Image.new("L", face.size, 0)
    ImageDraw.Draw(disc).ellipse((0, 0, face.width - 1, face.height - 1), fill=255)
    inner = Image.new("RGBA", face.size, (255, 236, 244, 255))
    inner.alpha_composite(face)
    inner.putalpha(disc)
    head = Image.new("RGBA", (big, big), (0, 0, 0, 0))
    ImageDraw.Draw(head).ellipse((8, 8, big - 9, big - 9), fill=(247, 143, 179, 255))
    ImageDraw.Draw(head).ellipse((28, 28, big - 29, big - 29), fill=(255, 255, 255, 255))
    head.alpha_composite(inner, (48, 48))
    return head.resize((size, size), Image.LANCZOS)


def export(repo, jobs):
    src_dir = os.path.join(repo, "assets/art", CHARACTER)
    res = os.path.join(repo, "assets/Resources")
    layers, by_name = collect_layers(src_dir)
    check_accessory_names(layers)
    render_layers(layers, by_name, jobs)
    write_layers(layers, os.path.join(res, CHARACTER), os.path.join(src_dir, "layers.json"))
    icons = icon_sprites(layers, by_name)
    if icons:
        pack_atlas(icons, os.path.join(res, "SpriteAtlas"), f"icon_{CHARACTER}")
    try:
        desc = description.build([(l.name, l.role) for l in sorted(layers, key=lambda l: (l.order, l.name))])
    except ValueError as e:
        raise SystemExit(f"make-art: character description: {e}")
    write_json(os.path.join(res, CHARACTER, f"{CHARACTER}.json"), desc)
    save_png(head_picture(by_name), os.path.join(res, "UI", "head_customer.png"))
    print(f"make-art: {len(layers)} character layers, icons for {CHARACTER}")
