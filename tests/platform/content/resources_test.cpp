#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/base/log.h"
#include "platform/content/prefab.h"
#include "platform/content/resources.h"
#include "platform/render/png_codec.h"
#include "platform/scene/world.h"
#include "platform/ui/button.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_image.h"
#include "platform/world2d/sprite_renderer.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

// A resources folder of its own with a picture, an atlas, borders and prefabs; errors are captured.
class ResourcesFixture : public testing::Test {
 protected:
  // GoogleTest builds a new fixture for each test, so each one starts with a fresh folder, empty
  // logs and an empty world.
  ResourcesFixture() {
    // The process id keeps test processes running side by side out of each other's folder.
    dir = fs::temp_directory_path() / ("parlor_res_" + std::to_string(::getpid()));
    fs::create_directories(dir / "UI");
    fs::create_directories(dir / "SpriteAtlas");
    fs::create_directories(dir / "Tool");
    std::string e;
    PngCodec::Save(Image(40, 20, {1, 2, 3, 255}), (dir / "UI/card.png").string(), e);
    PngCodec::Save(Image(64, 32, {9, 9, 9, 255}), (dir / "SpriteAtlas/Icons.png").string(), e);
    // Borders are keyed by the picture's file name without its extension.
    Write("UI/ui.json", R"({"card": {"border": [4, 5, 6, 7]}})");
    Write("UI/broken.png", "not a png");
    // "Bad" starts at x 60 and is 32 wide, so it would end at 92 in a texture 64 wide.
    Write("SpriteAtlas/Icons.atlas.json", R"({"texture": "Icons.png", "sprites": {
        "A": {"rect": [0, 0, 32, 32], "pivot": [0.5, 0]}, "Bad": {"rect": [60, 0, 32, 32]}}})");
    Resources::SetRoot(dir.string());
    Log::SetQuiet(true);
    Log::SetSink([this](LogLevel level, std::string_view line) {
      if (level == LogLevel::Error) errors.emplace_back(line);
      if (level == LogLevel::Warning) warnings.emplace_back(line);
    });
    // Creating objects and instantiating prefabs take no world argument; they rely on the current
    // one.
    world.MakeCurrent();
  }
  ~ResourcesFixture() override {
    // The sink captures `this`, so it goes first, before the lists it writes to are destroyed.
    Log::SetSink(nullptr);
    Log::SetQuiet(false);
    Resources::SetRoot("");
    fs::remove_all(dir);
  }
  void Write(const std::string& rel, const std::string& text) { std::ofstream(dir / rel) << text; }
  // Searches errors only; a warning is not found here.
  bool Logged(const std::string& part) const {
    for (auto& e : errors)
      if (e.find(part) != std::string::npos) return true;
    return false;
  }

  fs::path dir;
  std::vector<std::string> errors, warnings;
  World world;
};

}  // namespace

TEST_F(ResourcesFixture, PicturesLoadByPathWithBordersAndAreShared) {
  SpritePtr card = Resources::LoadSprite("UI/card");
  ASSERT_FALSE(card->IsPlaceholder());
  EXPECT_EQ(card->Rect(), (IntRect{0, 0, 40, 20}));
  EXPECT_EQ(card->Border(), (IntRect{4, 5, 6, 7}));
  EXPECT_EQ(Resources::LoadTexture("UI/card"), card->Texture());
  card.reset();
  // With `card` released the test holds nothing of the picture. Loading it as a sprite and as a
  // texture still counts as one.
  EXPECT_EQ(Resources::UnloadUnused(), 1u);
  EXPECT_TRUE(errors.empty());
}

TEST_F(ResourcesFixture, MissingOrBrokenPicturesNameTheResourceAndShowAChecker) {
  EXPECT_TRUE(Resources::LoadSprite("UI/nothing")->IsPlaceholder());
  EXPECT_TRUE(Logged("\"UI/nothing\""));
  SpritePtr broken = Resources::LoadSprite("UI/broken");
  EXPECT_TRUE(Logged("\"UI/broken\""));
  EXPECT_EQ(broken->Texture()->Pixels().At(8, 0), (Rgba8{255, 0, 255, 255}));
  EXPECT_TRUE(Resources::LoadSprite("../outside")->IsPlaceholder());
}

TEST_F(ResourcesFixture, AtlasGivesNamedSpritesAndNothingForUnknownNames) {
  auto atlas = Resources::LoadAtlas("SpriteAtlas/Icons");
  SpritePtr a = atlas->GetSprite("A");
  ASSERT_TRUE(a);
  EXPECT_EQ(a->Rect(), (IntRect{0, 0, 32, 32}));
  EXPECT_EQ(a->Pivot(), (Vec2{0.5f, 0}));
  EXPECT_EQ(a->TextureRect(), (Rect{0, 0, 32, 32}));
  // A name the atlas doesn't list gives null, unlike a listed one with a bad rect, which gives a
  // placeholder.
  EXPECT_FALSE(atlas->GetSprite("Nope"));
  EXPECT_TRUE(atlas->GetSprite("Bad")->IsPlaceholder());  // its rect leaves the texture
  EXPECT_TRUE(Logged("\"Bad\""));
  // A missing atlas is an empty object rather than null, so it can be dereferenced.
  EXPECT_EQ(Resources::LoadAtlas("SpriteAtlas/Missing")->Count(), 0u);
  EXPECT_TRUE(Logged("\"SpriteAtlas/Missing\""));
  // Fields of the wrong kind are named, never thrown.
  Write("SpriteAtlas/Odd.atlas.json", R"({"texture": 5, "sprites": {"A": {"rect": [0, 0, "32", 32]}}})");
  // Both faults are reported, so the bad texture field doesn't end the reading. The place counts
  // from 0: the text "32" is element 2 of the rect.
  EXPECT_TRUE(Resources::LoadAtlas("SpriteAtlas/Odd")->GetSprite("A")->IsPlaceholder());
  EXPECT_TRUE(Logged("sprite atlas \"SpriteAtlas/Odd\": /texture: expected a string, found the number 5"));
  EXPECT_TRUE(Logged("sprite atlas \"SpriteAtlas/Odd\": /sprites/A/rect/2: expected a whole number, found a string"));
}

TEST_F(ResourcesFixture, PrefabBuildsTheTreeAndResolvesRelativeReferences) {
  // References are paths from the node that holds the component: "Frame/Icon" goes down from the
  // root, "../Check" goes from Switch to its sibling. Check is listed after Switch, so the path
  // can be resolved only once the later nodes exist. "SpriteAtlas/Icons#A" picks sprite A out of
  // an atlas.
  Write("Tool/Card.prefab.json", R"({"name": "Card", "transform": {"position": [1, 2, 0], "scale": [2, 2, 1]},
    "components": [{"type": "RectTransform", "sizeDelta": [300, 200]}, {"type": "Image", "sprite": "UI/card"},
                   {"type": "Button", "targetGraphic": "Frame/Icon"}, {"type": "Sparkle"}],
    "children": [
      {"name": "Frame", "children": [{"name": "Icon", "components": [{"type": "Image", "sprite": "SpriteAtlas/Icons#A"}]}]},
      {"name": "Switch", "components": [{"type": "Toggle", "isOn": true, "graphic": "../Check"}]},
      {"name": "Check", "active": false},
      {"name": "Lost", "components": [{"type": "Toggle", "graphic": "../Nowhere"}]}]})");
  GameObject* parent = GameObject::Create("Parent");
  GameObject* card = Prefab::Instantiate("Tool/Card", parent);
  ASSERT_EQ(card->Parent(), parent);
  EXPECT_EQ(card->LocalPosition(), (Vec3{1, 2, 0}));
  EXPECT_EQ(card->LocalScale(), (Vec3{2, 2, 1}));
  GameObject* icon = card->Find("Frame/Icon");
  ASSERT_TRUE(icon);
  EXPECT_EQ(card->GetComponent<Button>()->TargetGraphic(), icon->GetComponent<UiImage>());
  EXPECT_EQ(icon->GetComponent<UiImage>()->GetSprite()->Name(), "A");
  // The toggle is on, so the node it points at is shown.
  EXPECT_TRUE(card->Find("Check")->ActiveSelf());
  // An unknown component type or a dead reference is logged, and the rest of the tree is still
  // built.
  EXPECT_TRUE(Logged("unknown component type \"Sparkle\""));
  EXPECT_TRUE(Logged("\"../Nowhere\""));
  EXPECT_TRUE(Logged("Tool/Card"));
}

TEST_F(ResourcesFixture, MissingOrBrokenPrefabGivesAPlaceholderObject) {
  Write("Tool/Broken.prefab.json", "{\"name\": ");
  // One file is cut off in the middle of its JSON, the other was never written; both must end the
  // same way.
  for (const char* path : {"Tool/Broken", "Tool/Absent"}) {
    GameObject* o = Prefab::Instantiate(path);
    ASSERT_TRUE(o);
    auto* r = o->GetComponent<SpriteRenderer>();
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->GetSprite()->IsPlaceholder());
    EXPECT_TRUE(Logged(std::string("\"") + path + "\""));
  }
}

TEST_F(ResourcesFixture, BadFieldValuesAreReportedWithTheirPlaceAndTheRestIsBuilt) {
  Write("Tool/Odd.prefab.json", R"({"name": "Odd", "components": [{"type": "Image", "color": "red", "fillAmount": 0.5,
    "imageType": "Round", "raycastTarget": false}], "children": [{"name": "Kid", "transform": {"scale": [2]},
    "components": [{"type": "Canvas", "sortingOrdr": 3}]}]})");
  GameObject* o = Prefab::Instantiate("Tool/Odd");
  auto* image = o->GetComponent<UiImage>();
  ASSERT_TRUE(image && o->Find("Kid"));
  EXPECT_EQ(image->GetColor(), Color::White()) << "a bad field keeps its default";
  EXPECT_FLOAT_EQ(image->FillAmount(), 0.5f) << "the good fields beside it are read";
  EXPECT_FALSE(image->RaycastTarget());
  // Comparing the whole list catches extra messages as well as missing ones. Each gives the
  // prefab, the node's path, the component if there is one, and the place inside it.
  EXPECT_EQ(
      errors,
      (std::vector<std::string>{
          "prefab \"Tool/Odd\": Odd: component \"Image\": /color: expected a colour [r, g, b, a], found a string",
          "prefab \"Tool/Odd\": Odd: component \"Image\": /imageType: has no choice \"Round\"",
          "prefab \"Tool/Odd\": Odd/Kid: /transform/scale: expected two or three numbers [x, y, z], found a list"}));
  // A member nobody reads is only a warning, so it is absent from the errors above.
  EXPECT_EQ(warnings, (std::vector<std::string>{"prefab \"Tool/Odd\": Odd/Kid: component \"Canvas\": /: unknown member "
                                                "\"sortingOrdr\" (misspelt?), the game ignores it"}));
}

// Pictures are decoded when first drawn or read, so a rig's hidden variants cost only their size.
TEST(TextureFromFile, KnowsItsSizeAtOnceAndDecodesOnFirstUse) {
  // Uses a picture from the source tree instead of the fixture's folder; the build has to define
  // PARLOR_SOURCE_DIR.
  std::string error;
  const std::string path = std::string(PARLOR_SOURCE_DIR) + "/assets/Resources/Brush/brush_soft.png";
  auto texture = eng::Texture::FromPngFile(path, "brush", error);
  ASSERT_TRUE(texture) << error;
  EXPECT_FALSE(texture->IsDecoded());
  EXPECT_EQ(texture->Width(), 128);
  EXPECT_EQ(texture->Height(), 128);
  auto sprite = eng::Sprite::FromTexture(texture, "brush");
  EXPECT_FALSE(texture->IsDecoded()) << "making a sprite must not decode";
  // Asking for the pixels is what triggers the decoding; size and sprite were available without
  // it.
  EXPECT_EQ(texture->Pixels().Width(), 128);
  EXPECT_TRUE(texture->IsDecoded());
  // A file that isn't a PNG is refused at once with a null texture, not at the first use of its
  // pixels.
  EXPECT_FALSE(eng::Texture::FromPngFile(std::string(PARLOR_SOURCE_DIR) + "/README.md", "readme", error));
  EXPECT_NE(error.find("not a PNG file"), std::string::npos) << error;
}

namespace {
// Records what it could see when it woke.
class WakeProbe : public Component {
 public:
  // Static, so entries outlive the probes and the test has to clear the list before it starts.
  static inline std::vector<std::string> woke;
  Handle<GameObject> partner;

 protected:
  // Writes down whether `partner` was already bound at this moment, which is how the test sees the
  // order of binding and waking.
  void Awake() override { woke.push_back(gameObject()->Name() + (partner ? " with partner" : " alone")); }
};
}  // namespace

// Components wake only once the tree is complete and bound, and never on a hidden node.
TEST_F(ResourcesFixture, PrefabNodesWakeWithTheirReferencesBoundAndHiddenOnesStayAsleep) {
  Prefab::RegisterComponent("WakeProbe", [](GameObject& node, JsonFieldReader& fields, PrefabLinker& linker) {
    auto* probe = node.AddComponent<WakeProbe>();
    std::string partner;
    fields.Read("partner", partner);
    // The named node may not have been built yet, so the linker keeps the path and hands over the
    // target later. The probe is held by a handle and checked before the write.
    if (!partner.empty())
      linker.Later(&node, partner, [h = Handle<WakeProbe>(probe)](GameObject* target) {
        if (h) h->partner = target;
      });
  });
  // "Late" comes last in the file, so Root can wake with its partner only if waking waits for the
  // whole tree.
  Write("Tool/Probe.prefab.json", R"({"name": "Root", "components": [{"type": "WakeProbe", "partner": "Late"}],
    "children": [{"name": "Hidden", "active": false, "components": [{"type": "WakeProbe"}]},
                 {"name": "Late"}]})");
  WakeProbe::woke.clear();
  GameObject* root = Prefab::Instantiate("Tool/Probe", GameObject::Create("Parent"));
  ASSERT_TRUE(root);
  // A single entry: the probe on the inactive node has not woken.
  EXPECT_EQ(WakeProbe::woke, (std::vector<std::string>{"Root with partner"}));
  // Activation wakes the probe within the call; no tick of the world is needed before the check.
  root->Find("Hidden")->SetActive(true);
  EXPECT_EQ(WakeProbe::woke.back(), "Hidden alone");
}
