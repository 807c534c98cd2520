#include "stage/character_desc_model.h"

#include "platform/base/json.h"
#include "platform/base/json_field_reader.h"
#include "platform/base/log.h"
#include "platform/services/file_system.h"

// Field names are the member names, so each field is read under its own name.
#define READ(record, field) reader.Read(#field, (record).field)

namespace parlor {

namespace {

// READ picks up a variable called reader from the surrounding scope, so the parameter must keep
// that name here and in the other helpers. Renaming a record member also changes the key that is
// looked up in the file.
void ReadJiaJieMao(eng::JsonFieldReader& reader, JiaJieMao& r) {
  READ(r, shangbanzhengRight);
  READ(r, shangbanzhengLeft);
  READ(r, shangzhengRight);
  READ(r, shangzhengLeft);
  READ(r, sbiRight);
  READ(r, sbiLeft);
  READ(r, xiaRight);
  READ(r, xiaLeft);
}

void ReadYanYing(eng::JsonFieldReader& reader, YanYing& r) {
  READ(r, biyanyingRight);
  READ(r, biyanyingLeft);
  READ(r, banzhengyanyingRight);
  READ(r, banzhengyanyingLeft);
  READ(r, zhengdayanyingRight);
  READ(r, zhengdayanyingLeft);
  READ(r, biyanyingDiSeRight);
  READ(r, biyanyingYinYingSeRight);
  READ(r, biyanyingZhuGuangRight);
  READ(r, biyanyingLiangPianRight);
  READ(r, biyanyingDiSeLeft);
  READ(r, biyanyingYinYingSeLeft);
  READ(r, biyanyingZhuGuangLeft);
  READ(r, biyanyingLiangPianLeft);
  READ(r, zhengdayanyingDiSeRight);
  READ(r, zhengdayanyingYinYingSeRight);
  READ(r, zhengdayanyingZhuGuangRight);
  READ(r, zhengdayanyingLiangPianRight);
  READ(r, zhengdayanyingDiSeLeft);
  READ(r, zhengdayanyingYinYingSeLeft);
  READ(r, zhengdayanyingZhuGuangLeft);
  READ(r, zhengdayanyingLiangPianLeft);
}

void ReadYanXian(eng::JsonFieldReader& reader, YanXian& r) {
  READ(r, banzhengyanxianRight);
  READ(r, banzhengyanxianLeft);
  READ(r, zhengdayanxianRight);
  READ(r, zhengdayanxianLeft);
  READ(r, biyanxianRight);
  READ(r, biyanxianLeft);
}

// These five keys also exist at the top level. The two sets stay apart because this reader stands
// on the nested "zhuangshi" object, while ReadTop reads the outer one into the model itself.
void ReadZhuangShi(eng::JsonFieldReader& reader, ZhuangShi& r) {
  READ(r, toufa);
  READ(r, toushi);
  READ(r, erhuan);
  READ(r, xianglian);
  READ(r, yifu);
}

void ReadMianBu(eng::JsonFieldReader& reader, MianBu& r) {
  READ(r, zhexia);
  READ(r, zhexiablender);
}

void ReadYanBu(eng::JsonFieldReader& reader, YanBu& r) {
  READ(r, shuangyanpi);
  READ(r, meitongRight);
  READ(r, meitongLeft);
  READ(r, xiumei);
}

void ReadTop(eng::JsonFieldReader& reader, CharacterDescModel& r) {
  READ(r, steps);
  READ(r, zuiba);
  READ(r, fenbing);
  READ(r, liangaoguang);
  READ(r, bizigaoguang);
  READ(r, biziyinying);
  READ(r, saihong);
  READ(r, kouhong);
  READ(r, kouhongBeiJing);
  READ(r, kouhongYinYing);
  READ(r, kouhongGaoGuang);
  READ(r, saihongBeiJing);
  READ(r, toufa);
  READ(r, toushi);
  READ(r, erhuan);
  READ(r, yanjing);
  READ(r, xianglian);
  READ(r, yifu);
  READ(r, huameiRight);
  READ(r, huameiLeft);
  READ(r, yanQiuRight);
  READ(r, yanQiuLeft);
  READ(r, meitongoriginal);
  READ(r, yanBaiRight);
  READ(r, yanBaiLeft);
  READ(r, yanpiRight);
  READ(r, yanpiLeft);
  READ(r, biyanRight);
  READ(r, biyanLeft);
  READ(r, shuangyanpiRight);
  READ(r, shuangyanpiLeft);
  READ(r, toufaoriginal);
  READ(r, yifuoriginal);
  READ(r, StepList);
  if (auto part = reader.Object("jiajiemao")) ReadJiaJieMao(*part, r.jiajiemao);
  if (auto part = reader.Object("yanying")) ReadYanYing(*part, r.yanying);
  if (auto part = reader.Object("yanxian")) ReadYanXian(*part, r.yanxian);
  if (auto part = reader.Object("zhuangshi")) ReadZhuangShi(*part, r.zhuangshi);
  if (auto part = reader.Object("mianbu")) ReadMianBu(*part, r.mianbu);
  if (auto part = reader.Object("yanbu")) ReadYanBu(*part, r.yanbu);
}

}  // namespace

// The early returns carry a fault and a default value. After them, a result may hold both faults
// and the fields that could be read, so a caller has to look at the faults before relying on the
// value.
ParseResult<CharacterDescModel> CharacterDescModel::Parse(std::string_view text, std::string_view file) {
  ParseResult<CharacterDescModel> result;
  std::string error;
  std::optional<eng::Json> json = eng::ParseJson(text, &error);
  if (!json) {
    result.faults.push_back(std::string(file) + ": " + error);
    return result;
  }
  if (!json->is_object()) {
    result.faults.push_back(std::string(file) + ": the description must be a JSON object, not " + json->type_name());
    return result;
  }
  // The reader writes straight into result.faults, so nothing has to be copied back after ReadTop.
  // Key case is ignored: "yanqiuright" in the file still fills yanQiuRight.
  eng::JsonFieldReader reader(*json, std::string(file), "", result.faults, nullptr,
                              eng::JsonFieldReader::Names::IgnoreCase);
  ReadTop(reader, result.value);
  return result;
}

ParseResult<CharacterDescModel> CharacterDescModel::LoadPacked() {
  const std::string path = eng::FileSystem::AssetsDir() + "/Resources/" + kResource + ".json";
  std::optional<std::string> text = eng::FileSystem::ReadText(path);
  if (!text) {
    // An unreadable file is reported in the same form as bad JSON, as a fault with a default
    // value, so callers need only one check for both.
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
