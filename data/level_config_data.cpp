#include "data/level_config_data.h"

#include "platform/base/json_field_reader.h"

namespace parlor {

void LevelConfigData::Read(eng::JsonFieldReader& reader) {
  reader.Read("LevelIndex", LevelIndex);
  reader.Read("TargetColor", TargetColor);
  reader.Read("YinYingColor", YinYingColor);
  reader.Read("ColorName", ColorName);
  reader.Read("Type", Type);
  reader.Read("OriginColor1", OriginColor1);
  reader.Read("OriginColor2", OriginColor2);
  reader.Read("OriginColor3", OriginColor3);
  reader.Read("OriginColorNum", OriginColorNum);
  reader.Read("IsOpenZhuangShi", IsOpenZhuangShi);
  reader.Read("OriginKouHong", OriginKouHong);
  reader.Read("OriginYanYing", OriginYanYing);
  reader.Read("OriginSaiHong", OriginSaiHong);
  reader.Read("OriginMeiTong", OriginMeiTong);
  reader.Read("OriginYanXian", OriginYanXian);
  reader.Read("OriginJiaJieMao", OriginJiaJieMao);
  reader.Read("OriginMeiMao", OriginMeiMao);
  reader.Read("OriginYiFu", OriginYiFu);
  reader.Read("OriginTouFa", OriginTouFa);
  reader.Read("OriginTouShi", OriginTouShi);
  reader.Read("OriginXiangLian", OriginXiangLian);
  reader.Read("OriginErHuan", OriginErHuan);
  reader.Read("InterAdPos", InterAdPos);
  reader.Read("TouFaAdPos", TouFaAdPos);
  reader.Read("YiFuAdPos", YiFuAdPos);
  reader.Read("TouShiAdPos", TouShiAdPos);
  reader.Read("ErHuanAdPos", ErHuanAdPos);
  reader.Read("XiangLianAdPos", XiangLianAdPos);
}

void LevelConfigData::Init() {
  AdPosDict.clear();
  AdPosDict["TouFa"] = TouFaAdPos;
  AdPosDict["YiFu"] = YiFuAdPos;
  AdPosDict["TouShi"] = TouShiAdPos;
  AdPosDict["ErHuan"] = ErHuanAdPos;
  AdPosDict["XiangLian"] = XiangLianAdPos;
}

const std::vector<int>& LevelConfigData::AdPos(const std::string& toolName) const {
  static const std::vector<int> kNone;
  auto it = AdPosDict.find(toolName);
  return it == AdPosDict.end() ? kNone : it->second;
}

}  // namespace parlor
