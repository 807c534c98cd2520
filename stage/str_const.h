/*
 * Gives string identifiers one spelling that the compiler can check: a mistyped constant name
 * fails to build, while a mistyped literal would compile and simply not match. The struct holds no
 * state and needs no instance, so callers read the constants straight from the type.
 * TargetLayer::InitLayerShowState, for example, compares a level's Type with KouHong to decide
 * whether the level chooses an eyeshadow or a lipstick.
 */
#pragma once

namespace parlor {

// The names of the makeup parts and tools, each equal to its own name. "KouHong" and "YanYing" are the
// level kinds; "TouFa" … "YiFu" are the accessory steps.
struct StrConst {
  // These are plain character pointers, so == between two of them compares addresses, not text;
  // one side must be a string object for a comparison by content. As static constexpr members they
  // need no definition in a source file.
  static constexpr const char* BiZiGaoGuang = "BiZiGaoGuang";
  static constexpr const char* DianDongGuaDao = "DianDongGuaDao";
  static constexpr const char* ErHuan = "ErHuan";
  static constexpr const char* FenBing = "FenBing";
  static constexpr const char* FenCiZhen = "FenCiZhen";
  static constexpr const char* GuaDao = "GuaDao";
  static constexpr const char* HeiTou = "HeiTou";
  static constexpr const char* HuaMei = "HuaMei";
  static constexpr const char* JiaJieMao = "JiaJieMao";
  static constexpr const char* KouHong = "KouHong";
  static constexpr const char* LianGaoGuang = "LianGaoGuang";
  static constexpr const char* MeiTong = "MeiTong";
  static constexpr const char* MeiZhuangDan = "MeiZhuangDan";
  static constexpr const char* NieZi = "NieZi";
  static constexpr const char* RuShuangMianMoTool = "RuShuangMianMoTool";
  static constexpr const char* SaiHong = "SaiHong";
  static constexpr const char* ShuangYanPi = "ShuangYanPi";
  static constexpr const char* TouFa = "TouFa";
  static constexpr const char* TouShi = "TouShi";
  static constexpr const char* XiangLian = "XiangLian";
  static constexpr const char* XiuMeiDao = "XiuMeiDao";
  static constexpr const char* XiuZhengLianXing = "XiuZhengLianXing";
  static constexpr const char* YanJing = "YanJing";
  static constexpr const char* YanYing = "YanYing";
  static constexpr const char* YanXian = "YanXian";
  static constexpr const char* YiFu = "YiFu";
  static constexpr const char* ZheXiaBlender = "ZheXiaBlender";
  static constexpr const char* HeiYanQuan = "HeiYanQuan";
  static constexpr const char* PiFuHuLi = "PiFuHuLi";
  static constexpr const char* ZuiBuHuLi = "ZuiBuHuLi";
  static constexpr const char* XiTou = "XiTou";
  static constexpr const char* PianMianMo = "PianMianMo";
};

}  // namespace parlor
