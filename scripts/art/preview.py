"""Composes the exported character layers at one level's look, for looking at the art.

Usage: /usr/bin/python3 scripts/art/preview.py OUT.png [name=index ...] [--closed] [--paint eye|lips]
       [--tint RRGGBB,RRGGBB] [--scale 0.5] [--crop x0,y0,x1,y1] [--bg RRGGBB]
Names: saihong kouhong meitong yanxian jiemao xiajiemao meimao yanying toufa toushi erhuan
xianglian yifu (-1 or absent: none / own). Paint layers are shown fully painted with the tints.
"""
import argparse
import json
import os

from PIL import Image, ImageChops

REPO = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
DEFAULT_LOOK = {"saihong": 0, "kouhong": 0, "meitong": 0, "yanxian": 0, "jiemao": 0,
                "xiajiemao": 0, "meimao": 0}


def load():
    with open(os.path.join(REPO, "assets/art/juese_03/layers.json"), encoding="utf-8") as f:
        return json.load(f)


def hex_color(text):
    return tuple(int(text[i:i + 2], 16) for i in (0, 2, 4))


def tinted(img, rgb):
    r, g, b, a = img.split()
    solid = Image.new("RGB", img.size, rgb)
    rgb_img = ImageChops.multiply(Image.merge("RGB", (r, g, b)), solid)
    return Image.merge("RGBA", (*rgb_img.split(), a))


def shown_names(layers, look, closed, paint):
    shown = set()
    for l in layers:
        if l["visible"]:
            shown.add(l["name"])
    for key, index in look.items():
        if index is None or index < 0:
            continue
        for suffix in ("", "_Right", "_Left"):
            shown.add(f"{key}_{index}{suffix}")
        if key == "toufa":
            shown.discard("toufaoriginal")
        if key == "yifu":
            shown.discard("yifuoriginal")
    if "kouhong" in look and look["kouhong"] >= 0 and paint == "lips":
        shown.discard(f"kouhong_{look['kouhong']}")
    if closed:
        shown |= {"biyanRight", "biyanLeft"}
        for n in list(shown):
            if n.startswith(("shuangyanpi", "yanxian_", "jiemao_", "yanying_")):
                shown.discard(n)
    return shown


def compose(data, shown, paint, tints, closed):
    canvas = Image.new("RGBA", (data["canvas"]["w"], data["canvas"]["h"]), (0, 0, 0, 0))
    by_name = {l["name"]: l for l in data["layers"]}
    for l in data["layers"]:
        name = l["name"]
        parent = l.get("parent")
        is_paint = name.startswith(("kouhongBeiJing", "kouhongYinYing", "kouhongGaoGuang",
                                    "biyanying", "zhengdayanying"))
        if is_paint:
            want = (paint == "lips" and name.startswith("kouhong")) or \
                   (paint == "eye" and name.startswith("biyanying" if closed else "zhengdayanying"))
            if not want:
                continue
        elif (parent or name) not in shown:
            continue
        img = Image.open(os.path.join(REPO, "assets/Resources", l["png"])).convert("RGBA")
        if is_paint and tints:
            mixed, shading = tints
            if "BeiJing" in name:
                img = tinted(img, mixed)
            elif "YinYing" in name:
                img = tinted(img, shading)
            elif "DiSe" in name:
                img = tinted(img, shading)
        canvas.alpha_composite(img, (l["x"], l["y"]))
        assert by_name[name] is l
    return canvas


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("out")
    ap.add_argument("look", nargs="*")
    ap.add_argument("--closed", action="store_true")
    ap.add_argument("--paint", choices=["eye", "lips"])
    ap.add_argument("--tint", default="e88aa6,a8506e")
    ap.add_argument("--scale", type=float, default=0.5)
    ap.add_argument("--crop")
    ap.add_argument("--bg", default="f6e7f0")
    args = ap.parse_args()
    look = dict(DEFAULT_LOOK)
    for item in args.look:
        k, v = item.split("=")
        look[k] = int(v)
    data = load()
    tints = tuple(hex_color(t) for t in args.tint.split(","))
    img = compose(data, shown_names(data["layers"], look, args.closed, args.paint),
                  args.paint, tints, args.closed)
    bg = Image.new("RGBA", img.size, hex_color(args.bg) + (255,))
    bg.alpha_composite(img)
    if args.crop:
        bg = bg.crop(tuple(int(v) for v in args.crop.split(",")))
    if args.scale != 1:
        bg = bg.resize((round(bg.width * args.scale), round(bg.height * args.scale)), Image.LANCZOS)
    bg.convert("RGB").save(args.out)


if __name__ == "__main__":
    main()
