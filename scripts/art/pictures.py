"""Exports the single pictures, sprite atlases, the screen skin's 9-slice table and the tool parts."""
import glob
import os
import shutil
import xml.etree.ElementTree as ET
from concurrent.futures import ThreadPoolExecutor

from artlib import LayerSheet, alpha_bbox, pack_atlas, render_svg_file, save_png, write_json

# Source folder under assets/art -> picture folder under assets/Resources, and the export scale.
PICTURE_DIRS = [("ui", "UI", 1.0), ("bg", "CaptureBG", 1.0), ("brush", "Brush", 1.0),
                ("mixing", "Mixing", 1.0), ("stage", "Stage", 1.0)]
# Source folder under assets/art/atlas -> atlas name; every SVG is one sprite named after its file.
ATLASES = ["GuideImage", "ToolIcon"]
TOOLS = ["YanYing", "KouHong", "SaiHong"]


def svg_size(path):
    root = ET.parse(path).getroot()
    return float(root.get("width")), float(root.get("height")), root


def render_scaled(path, scale):
    w, h, _ = svg_size(path)
    return render_svg_file(path, round(w * scale), round(h * scale))


def export_pictures(repo, jobs):
    res = os.path.join(repo, "assets/Resources")
    borders = {}
    work = []
    for src, dest, scale in PICTURE_DIRS:
        for path in sorted(glob.glob(os.path.join(repo, "assets/art", src, "*.svg"))):
            name = os.path.splitext(os.path.basename(path))[0]
            work.append((path, os.path.join(res, dest, f"{name}.png"), scale))
            border = svg_size(path)[2].get("data-border")
            if dest == "UI" and border:
                borders[name] = {"border": [int(v) for v in border.split()]}
    with ThreadPoolExecutor(max_workers=jobs) as pool:
        images = pool.map(lambda w: render_scaled(w[0], w[2]), work)
        for (_, out, _), img in zip(work, images):
            save_png(img, out)
    write_json(os.path.join(res, "UI", "ui.json"), dict(sorted(borders.items())))
    return len(work)


def export_atlases(repo):
    out = os.path.join(repo, "assets/Resources/SpriteAtlas")
    for atlas in ATLASES:
        paths = sorted(glob.glob(os.path.join(repo, "assets/art/atlas", atlas, "*.svg")))
        sprites = {os.path.splitext(os.path.basename(p))[0]: render_svg_file(p) for p in paths}
        if not sprites:
            raise SystemExit(f"make-art: atlas {atlas} has no sprites")
        pack_atlas(sprites, out, atlas)


def export_tool(repo, tool):
    """Each part of a tool sheet becomes a cropped PNG; parts.json tells where it sits."""
    sheet = LayerSheet(os.path.join(repo, "assets/art/tools", f"{tool}.svg"))
    px, py = (float(v) for v in sheet.root.get("data-pivot").split())
    out_dir = os.path.join(repo, "assets/Resources/ToolArt", tool)
    parts = {}
    for g in sheet.layers:
        name = g.get("id")
        img = sheet.render(g)
        box = alpha_bbox(img)
        if box is None:
            raise SystemExit(f"make-art: tool part {tool}/{name} is empty")
        save_png(img.crop(box), os.path.join(out_dir, f"{name}.png"))
        # The part's own pivot (where it turns) in sheet pixels, as 0..1 of its picture from the
        # bottom-left, and its place relative to the tool's pivot with y pointing up.
        qx, qy = (float(v) for v in g.get("data-pivot").split())
        w, h = box[2] - box[0], box[3] - box[1]
        parts[name] = {"png": f"ToolArt/{tool}/{name}.png", "order": int(g.get("data-order")),
                       "w": w, "h": h,
                       "pivot": [round((qx - box[0]) / w, 4), round((box[3] - qy) / h, 4)],
                       "x": round(qx - px, 1), "y": round(py - qy, 1)}
    write_json(os.path.join(repo, "assets/art/tools", f"{tool}.parts.json"),
               {"tool": tool, "pivot": "the painting point", "parts": parts})
    # The game loads the hand-written keyframes from the resources, beside the parts.
    shutil.copyfile(os.path.join(repo, "assets/art/tools", f"{tool}.anim.json"),
                    os.path.join(repo, "assets/Resources/ToolArt", f"{tool}.anim.json"))


def export(repo, jobs):
    count = export_pictures(repo, jobs)
    export_atlases(repo)
    for tool in TOOLS:
        export_tool(repo, tool)
    print(f"make-art: {count} pictures, atlases {', '.join(ATLASES)}, tools {', '.join(TOOLS)}")
