#include "stage/character_desc_model.h"

#include "platform/services/file_system.h"
#include "platform/base/json.h"
#include "platform/base/log.h"
#include "stage/desc_json_reader.h"

// Field names are the member names, so each field is read under its own name.
#define READ_TEXT(object, record, field) reader.Text(object, #field, (record).field)
#define READ_LIST(object, record, field) reader.List(object, #field, (record).field)

namespace parlor {

namespace {

void ReadJiaJieMao(DescJsonReader& reader, const eng::Json& o, JiaJieMao& r) {
  READ_LIST(o, r, shangbanzhengRight);
  READ_LIST(o, r, shangbanzhengLeft);
  READ_LIST(o, r, shangzhengRight);
  READ_LIST(o, r, shangzhengLeft);
  READ_LIST(o, r, sbiRight);
  READ_LIST(o, r, sbiLeft);
  READ_LIST(o, r, xiaRight);
  READ_LIST(o, r, xiaLeft);
}

void ReadYanYing(DescJsonReader& reader, const eng::Json& o, YanYing& r) {
  READ_LIST(o, r, biyanyingRight);
  READ_LIST(o, r, biyanyingLeft);
  READ_LIST(o, r, banzhengyanyingRight);
  READ_LIST(o, r, banzhengyanyingLeft);
  READ_LIST(o, r, zhengdayanyingRight);
  READ_LIST(o, r, zhengdayanyingLeft);
  READ_TEXT(o, r, biyanyingDiSeRight);
  READ_TEXT(o, r, biyanyingYinYingSeRight);
  READ_TEXT(o, r, biyanyingZhuGuangRight);
  READ_TEXT(o, r, biyanyingLiangPianRight);
  READ_TEXT(o, r, biyanyingDiSeLeft);
  READ_TEXT(o, r, biyanyingYinYingSeLeft);
  READ_TEXT(o, r, biyanyingZhuGuangLeft);
  READ_TEXT(o, r, biyanyingLiangPianLeft);
  READ_TEXT(o, r, zhengdayanyingDiSeRight);
  READ_TEXT(o, r, zhengdayanyingYinYingSeRight);
  READ_TEXT(o, r, zhengdayanyingZhuGuangRight);
  READ_TEXT(o, r, zhengdayanyingLiangPianRight);
  READ_TEXT(o, r, zhengdayanyingDiSeLeft);
  READ_TEXT(o, r, zhengdayanyingYinYingSeLeft);
  READ_TEXT(o, r, zhengdayanyingZhuGuangLeft);
  READ_TEXT(o, r, zhengdayanyingLiangPianLeft);
}

void ReadYanXian(DescJsonReader& reader, const eng::Json& o, YanXian& r) {
  READ_LIST(o, r, banzhengyanxianRight);
  READ_LIST(o, r, banzhengyanxianLeft);
  READ_LIST(o, r, zhengdayanxianRight);
  READ_LIST(o, r, zhengdayanxianLeft);
  READ_LIST(o, r, biyanxianRight);
  READ_LIST(o, r, biyanxianLeft);
}

void ReadZhuangShi(DescJsonReader& reader, const eng::Json& o, ZhuangShi& r) {
  READ_LIST(o, r, toufa);
  READ_LIST(o, r, toushi);
  READ_LIST(o, r, erhuan);
  READ_LIST(o, r, xianglian);
  READ_LIST(o, r, yifu);
}

void ReadMianBu(DescJsonReader& reader, const eng::Json& o, MianBu& r) {
  READ_LIST(o, r, zhexia);
  READ_LIST(o, r, zhexiablender);
}

void ReadYanBu(DescJsonReader& reader, const eng::Json& o, YanBu& r) {
  READ_LIST(o, r, shuangyanpi);
  READ_LIST(o, r, meitongRight);
  READ_LIST(o, r, meitongLeft);
  READ_LIST(o, r, xiumei);
}

void ReadTop(DescJsonReader& reader, const eng::Json& o, CharacterDescModel& r) {
  READ_LIST(o, r, steps);
  READ_TEXT(o, r, zuiba);
  READ_TEXT(o, r, fenbing);
  READ_TEXT(o, r, liangaoguang);
  READ_LIST(o, r, bizigaoguang);
  READ_LIST(o, r, biziyinying);
  READ_LIST(o, r, saihong);
  READ_LIST(o, r, kouhong);
  READ_TEXT(o, r, kouhongBeiJing);
  READ_TEXT(o, r, kouhongYinYing);
  READ_TEXT(o, r, kouhongGaoGuang);
  READ_LIST(o, r, toufa);
  READ_LIST(o, r, toushi);
  READ_LIST(o, r, erhuan);
  READ_LIST(o, r, yanjing);
  READ_LIST(o, r, xianglian);
  READ_LIST(o, r, yifu);
  READ_LIST(o, r, huameiRight);
  READ_LIST(o, r, huameiLeft);
  READ_TEXT(o, r, yanQiuRight);
  READ_TEXT(o, r, yanQiuLeft);
  READ_TEXT(o, r, meitongoriginal);
  READ_TEXT(o, r, yanBaiRight);
  READ_TEXT(o, r, yanBaiLeft);
  READ_TEXT(o, r, yanpiRight);
  READ_TEXT(o, r, yanpiLeft);
  READ_TEXT(o, r, biyanRight);
  READ_TEXT(o, r, biyanLeft);
  READ_TEXT(o, r, shuangyanpiRight);
  READ_TEXT(o, r, shuangyanpiLeft);
  READ_TEXT(o, r, toufaoriginal);
  READ_TEXT(o, r, yifuoriginal);
  READ_LIST(o, r, StepList);
  if (const eng::Json* part = reader.Object(o, "jiajiemao")) ReadJiaJieMao(reader, *part, r.jiajiemao);
  if (const eng::Json* part = reader.Object(o, "yanying")) ReadYanYing(reader, *part, r.yanying);
  if (const eng::Json* part = reader.Object(o, "yanxian")) ReadYanXian(reader, *part, r.yanxian);
  if (const eng::Json* part = reader.Object(o, "zhuangshi")) ReadZhuangShi(reader, *part, r.zhuangshi);
  if (const eng::Json* part = reader.Object(o, "mianbu")) ReadMianBu(reader, *part, r.mianbu);
  if (const eng::Json* part = reader.Object(o, "yanbu")) ReadYanBu(reader, *part, r.yanbu);
}

}  // namespace

ParseResult<CharacterDescModel> CharacterDescModel::Parse(std::string_view text, std::string_view file) {
  ParseResult<CharacterDescModel> result;
  std::string error;
  std::optional<eng::Json> json = eng::ParseJson(text, &error);
  if (!json) {
    result.faults.push_back(std::string(file) + ": " + error);
    return result;
  }
  if (!json->is_object()) {
    result.faults.push_back(std::string(file) + ": the description must be a JSON object, not " +
                            json->type_name());
    return result;
  }
  DescJsonReader reader{std::string(file)};
  ReadTop(reader, *json, result.value);
  result.faults = reader.Faults();
  return result;
}

ParseResult<CharacterDescModel> CharacterDescModel::LoadPacked() {
  const std::string path = eng::FileSystem::AssetsDir() + "/Resources/" + kResource + ".json";
  std::optional<std::string> text = eng::FileSystem::ReadText(path);
  if (!text) {
    ParseResult<CharacterDescModel> missing;
    missing.faults.push_back(std::string(kResource) + ": cannot read " + path);
    eng::Log::Error(missing.Message());
    return missing;
  }
  ParseResult<CharacterDescModel> result = Parse(*text);
  if (!result.Ok()) eng::Log::Error(result.Message());
  return result;
}

}  // namespace parlor
