"""Builds the character description "juese_03/juese_03" from the layers' roles.

A role names the description field a layer serves: "zuiba", "yanying.biyanyingDiSeRight",
"toufa[2]" or "jiajiemao.xiaLeft[1]"; "(also <field>)" adds a second one; "none: ..." none.
Every layer is a direct child of the character root, so its name is its path.
"""
import re

STEPS = ["TouFa", "TouShi", "ErHuan", "XiangLian", "YiFu"]
ACCESSORIES = ["toufa", "toushi", "erhuan", "xianglian", "yifu"]
TOP_TEXT = ["zuiba", "fenbing", "liangaoguang", "kouhongBeiJing", "kouhongYinYing", "kouhongGaoGuang",
            "saihongBeiJing", "yanQiuRight", "yanQiuLeft", "meitongoriginal", "yanBaiRight", "yanBaiLeft", "yanpiRight",
            "yanpiLeft", "biyanRight", "biyanLeft", "shuangyanpiRight", "shuangyanpiLeft",
            "toufaoriginal", "yifuoriginal"]
TOP_LISTS = ["bizigaoguang", "biziyinying", "saihong", "kouhong", *ACCESSORIES, "yanjing",
             "huameiRight", "huameiLeft", "StepList"]
SIDES = ("Right", "Left")
PAINT = [f"{eye}{part}{side}" for eye in ("biyanying", "zhengdayanying")
         for side in SIDES for part in ("DiSe", "YinYingSe", "ZhuGuang", "LiangPian")]
RECORDS = {
    "jiajiemao": {"lists": [f"{k}{s}" for k in ("shangbanzheng", "shangzheng", "sbi", "xia") for s in SIDES]},
    "yanying": {"lists": [f"{k}{s}" for k in ("biyanying", "banzhengyanying", "zhengdayanying") for s in SIDES],
                "text": PAINT},
    "yanxian": {"lists": [f"{k}{s}" for k in ("banzhengyanxian", "zhengdayanxian", "biyanxian") for s in SIDES]},
    "zhuangshi": {"lists": list(ACCESSORIES)},
    "mianbu": {"lists": ["zhexia", "zhexiablender"]},
    "yanbu": {"lists": ["shuangyanpi", "meitongRight", "meitongLeft", "xiumei"]},
}
# Variants the level table indexes; the art must provide exactly these many.
COUNTS = {"kouhong": 4, "yanying.zhengdayanyingRight": 4, "yanying.zhengdayanyingLeft": 4,
          "saihong": 3, "yanbu.meitongRight": 3, "yanbu.meitongLeft": 3,
          "yanxian.zhengdayanxianRight": 3, "yanxian.zhengdayanxianLeft": 3,
          "jiajiemao.shangzhengRight": 3, "jiajiemao.shangzhengLeft": 3,
          "jiajiemao.xiaRight": 3, "jiajiemao.xiaLeft": 3, "huameiRight": 3, "huameiLeft": 3,
          "toufa": 5, "toushi": 4, "erhuan": 4, "xianglian": 4, "yifu": 5}
FIELD = re.compile(r"^(?:(\w+)\.)?(\w+)(?:\[(\d+)\])?$")


def empty_description():
    desc = {"steps": list(STEPS)}
    desc.update({k: "" for k in TOP_TEXT})
    desc.update({k: [] for k in TOP_LISTS})
    for name, rec in RECORDS.items():
        desc[name] = {k: [] for k in rec.get("lists", [])}
        desc[name].update({k: "" for k in rec.get("text", [])})
    return desc


def role_fields(role):
    if role.startswith("none:"):
        return []
    primary = role.split(" (")[0]
    fields = [primary]
    fields += re.findall(r"also ([\w.\[\]]+)", role)
    return fields


def build(layers):
    """layers: (name, role) pairs. Returns the description or raises ValueError naming the fault."""
    desc = empty_description()
    slots = {}
    for name, role in layers:
        for field in role_fields(role):
            m = FIELD.match(field)
            if not m:
                raise ValueError(f"layer {name}: role '{role}' is not a description field")
            record, key, index = m.groups()
            if record and record not in RECORDS:
                raise ValueError(f"layer {name}: '{record}' is not a part record of the description")
            target = desc[record] if record else desc
            if key not in target:
                raise ValueError(f"layer {name}: '{field}' is not a field of the description")
            if index is None:
                if isinstance(target[key], list):
                    raise ValueError(f"layer {name}: '{field}' is a list and needs an index")
                target[key] = name
            else:
                slots.setdefault((record, key), {})[int(index)] = name
    for (record, key), by_index in slots.items():
        target = desc[record] if record else desc
        target[key] = [by_index.get(i, "") for i in range(max(by_index) + 1)]
    desc["zhuangshi"] = {k: list(desc[k]) for k in ACCESSORIES}
    check(desc)
    return desc


def check(desc):
    for field, want in COUNTS.items():
        record, _, key = field.rpartition(".")
        got = (desc[record] if record else desc)[key]
        if len(got) != want or "" in got:
            raise ValueError(f"'{field}' needs {want} variants, the art has {len(got)}: {got}")
    required = ["zuiba", "toufaoriginal", "yifuoriginal", "kouhongBeiJing", "kouhongYinYing",
                "kouhongGaoGuang", "saihongBeiJing"]
    missing = [k for k in required if not desc[k]] + [k for k in PAINT if not desc["yanying"][k]]
    if not desc["mianbu"]["zhexiablender"]:
        missing.append("mianbu.zhexiablender")
    if missing:
        raise ValueError(f"the art has no layer for {', '.join(missing)}")
