#include "mixing/board_prefab_types.h"

#include <string>
#include <utility>
#include <vector>

#include "mixing/board_surface_image.h"
#include "mixing/mix_color_ui.h"
#include "mixing/toning_script.h"
#include "platform/base/json_field_reader.h"
#include "platform/content/prefab.h"
#include "platform/content/resources.h"
#include "platform/render/asset_refs.h"
#include "platform/scene/component_types.h"
#include "platform/scene/game_object.h"

namespace parlor {
namespace {

using eng::GameObject;
using eng::Handle;

// Nothing is filtered or sorted, so entry n of the result is entry n of the JSON list.
// ToningScript picks its pictures by that index.
std::vector<eng::SpritePtr> Sprites(eng::JsonFieldReader& fields, const char* key) {
  std::vector<std::string> refs;
  fields.Read(key, refs);
  std::vector<eng::SpritePtr> sprites;
  for (const std::string& ref : refs) sprites.push_back(eng::AssetRefs::LoadSprite(ref));
  return sprites;
}

}  // namespace

void BoardPrefabTypes::BindElements(ToningScript& board, GameObject& node, eng::JsonFieldReader& fields,
                                    eng::PrefabLinker& linker) {
  std::vector<std::pair<std::string, Handle<GameObject>*>> elements = {
      {"mResetButton", &board.mResetButton},
      {"mConfirmButton", &board.mConfirmButton},
      {"mColorMenuPanel", &board.mColorMenuPanel},
      {"mConfirmMenuPanel", &board.mConfirmMenuPanel},
      {"mProceedButton", &board.mProceedButton},
      {"mCommitButton", &board.mCommitButton},
      {"mAdvertButton", &board.mAdvertButton},
      {"AdvertButtonText", &board.AdvertButtonText},
      {"mProgressPanel", &board.mProgressPanel},
      {"mCurProgress", &board.mCurProgress},
      {"mProgressText", &board.mProgressText},
      {"mPointer", &board.mPointer},
      {"mPointImage", &board.mPointImage},
      {"mUltimateImage", &board.mUltimateImage},
      {"mTargetImg", &board.mTargetImg},
      {"mEyeShadow", &board.mEyeShadow},
      {"mEyeShadow_2", &board.mEyeShadow_2},
      {"mMouth", &board.mMouth},
      {"mMouth_2", &board.mMouth_2},
      {"mTargetRoot", &board.mTargetRoot},
      {"mBubbleButton", &board.bubble.mBubbleButton},
      {"mTutorialImage", &board.tutorial.mTutorialImage},
      {"mTutorialImage2", &board.tutorial.mTutorialImage2},
      {"mLiveMatchFill", &board.liveMatch.fill},
      {"mLiveMatchText", &board.liveMatch.percent},
      {"mLiveMatchGlow", &board.liveMatch.glow},
  };
  for (int i = 0; i < 3; ++i) {
    const std::string n = std::to_string(i + 1);
    elements.push_back({"mButton" + n, &board.mButton[i]});
    elements.push_back({"mButtonImage" + n, &board.mButtonImage[i]});
    elements.push_back({"mButtonHintImage" + n, &board.mButtonHintImage[i]});
    elements.push_back({"mButtonHintText" + n, &board.mButtonHintText[i]});
    elements.push_back({"mColorButton" + n + "Image1", &board.mColorButtonImage[i][0]});
    elements.push_back({"mColorButton" + n + "Image2", &board.mColorButtonImage[i][1]});
  }
  for (auto& [key, field] : elements) {
    std::string path;
    fields.Read(key, path);
    if (!path.empty()) linker.Later(&node, path, [field = field](GameObject* object) { *field = object; });
  }
  std::vector<std::string> wayPoints;
  fields.Read("mBubblePos", wayPoints);
  board.bubble.mBubblePos.resize(wayPoints.size());
  for (size_t i = 0; i < wayPoints.size(); ++i)
    linker.Later(&node, wayPoints[i], [&board, i](GameObject* object) { board.bubble.mBubblePos[i] = object; });
}

void BoardPrefabTypes::Register() {
  eng::ComponentTypes::Register("MixColorUI", [](GameObject& node, eng::JsonFieldReader&, eng::PrefabLinker&) {
    node.AddComponent<MixColorUI>();
  });
  eng::ComponentTypes::Register("ToningScript",
                                [](GameObject& node, eng::JsonFieldReader& fields, eng::PrefabLinker& linker) {
                                  auto* board = node.AddComponent<ToningScript>();
                                  BindElements(*board, node, fields, linker);
                                  board->mSpriteList = Sprites(fields, "mSpriteList");
                                  board->mEyeColorButtonSprite = Sprites(fields, "mEyeColorButtonSprite");
                                  board->mMouthColorButtonSprite = Sprites(fields, "mMouthColorButtonSprite");
                                  std::string brush;
                                  fields.Read("brushTex", brush);
                                  // Without a name the brush texture is left as it was; the board
                                  // then lays out its square with a stamp size of zero.
                                  if (!brush.empty()) board->painter.brushTex = eng::Resources::LoadTexture(brush);
                                  fields.Read("alphaValue", board->painter.alphaValue);
                                });
  eng::ComponentTypes::Register("BoardSurfaceImage",
                                [](GameObject& node, eng::JsonFieldReader& fields, eng::PrefabLinker&) {
                                  auto* display = node.AddComponent<BoardSurfaceImage>();
                                  std::string sprite;
                                  bool raycastTarget = false;
                                  fields.Read("sprite", sprite);
                                  fields.Read("raycastTarget", raycastTarget);
                                  if (!sprite.empty()) display->SetSprite(eng::AssetRefs::LoadSprite(sprite));
                                  // Set on every build, so the graphic's own default for this flag
                                  // does not survive.
                                  display->SetRaycastTarget(raycastTarget);
                                });
}

}  // namespace parlor
