#pragma once
#include <map>
#include <string>
#include <vector>

namespace eng {
class JsonFieldReader;
}

namespace parlor {

// One level of "LevelConfig.json": the shade to mix, the makeup kind painted, the look the
// character starts with, and where ads may appear.
class LevelConfigData {
 public:
  int LevelIndex = 0;
  std::vector<int> TargetColor;   // red, green, blue 0..255
  std::vector<int> YinYingColor;  // the shading colour, same form
  std::string ColorName;          // the colour table is ColorName + ".csv"
  std::string Type;               // "YanYing" (eyeshadow) or "KouHong" (lipstick)
  std::vector<int> OriginColor1;
  std::vector<int> OriginColor2;
  std::vector<int> OriginColor3;
  std::vector<int> OriginColorNum;  // drops of base colour 1, 2 and 3
  int IsOpenZhuangShi = 0;          // 1: the accessory steps follow the painting

  // Variants shown from the start of the level.
  int OriginKouHong = 0;
  int OriginYanYing = 0;
  int OriginSaiHong = 0;
  int OriginMeiTong = 0;
  int OriginYanXian = 0;
  int OriginJiaJieMao = 0;
  int OriginMeiMao = 0;

  // Accessories worn from the start when there is no accessory stage; -1 is none.
  int OriginYiFu = 0;
  int OriginTouFa = 0;
  int OriginTouShi = 0;
  int OriginXiangLian = 0;
  int OriginErHuan = 0;

  std::vector<int> InterAdPos;  // accessory steps at whose start an interstitial may come
  std::vector<int> TouFaAdPos;  // cards locked behind a rewarded video, per accessory
  std::vector<int> YiFuAdPos;
  std::vector<int> TouShiAdPos;
  std::vector<int> ErHuanAdPos;
  std::vector<int> XiangLianAdPos;

  // Accessory tool name -> locked card positions; built by Init.
  std::map<std::string, std::vector<int>> AdPosDict;

  void Read(eng::JsonFieldReader& reader);
  void Init();

  // The locked card positions of an accessory tool; none for a tool the level does not know.
  const std::vector<int>& AdPos(const std::string& toolName) const;
};

}  // namespace parlor
