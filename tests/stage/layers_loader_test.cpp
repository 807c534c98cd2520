/*
 * Feeds one exported skeleton text to two readers and checks what each takes from it. The flat
 * reader maps the default skin's attachments to rectangles by name, and the grouped reader turns
 * the other skins into ordered groups of sprite records. Faulty texts must return false with the
 * reason in the error string.
 */
#include <gtest/gtest.h>

#include "stage/layers_loader.h"
#include "stage/layers_loader_with_group.h"

using parlor::LayersLoader;
using parlor::LayersLoaderWithGroup;

namespace {
// Both readers use this text, so a change here touches both tests. It holds a number written as
// text, attachments with "child" at either end of the name, and one slot with two attachments.
const char* kExport = R"({"skeleton": {}, "skins": {
  "default": {"eye": {"eyeLeft": {"x": 10, "y": "20.5", "width": 30, "height": 40},
                      "eye_child": {"x": 1, "y": 1, "width": 1, "height": 1}},
              "lip": {"childLip": {"x": 2, "y": 2, "width": 2, "height": 2}, "mouth": {"x": 5, "y": 6, "width": 7, "height": 8}}},
  "hair": {"front": {"a": {"name": "hair/a", "x": 1, "y": 2, "width": 3, "height": 4},
                     "b": {"name": "hair/b", "x": 5, "y": 6, "width": 7, "height": 8}}},
  "earring": {"ring": {"c": {"name": "ear/c", "x": 0, "y": 0, "width": 9, "height": 9}}}}})";
}

TEST(LayersLoader, FlatReadingSkipsChildAttachmentsAndParsesDecimalTexts) {
  float w = 0, h = 0;
  std::map<std::string, eng::Rect> rects;
  std::string error;
  ASSERT_TRUE(LayersLoader::LoadTemplatePsdJson(kExport, w, h, rects, error)) << error;
  // The export's skeleton is empty, so this size comes from the reader and not from the text.
  EXPECT_EQ(w, 1440);
  EXPECT_EQ(h, 2800);
  // Two of the default skin's four attachments are child ones and are left out; the other skins
  // add nothing.
  ASSERT_EQ(rects.size(), 2u);
  EXPECT_EQ(rects["eyeLeft"], (eng::Rect{10, 20.5f, 30, 40}));
  EXPECT_EQ(rects["mouth"], (eng::Rect{5, 6, 7, 8}));
}

TEST(LayersLoader, FlatReadingFaultsEndTheReadingWithAReason) {
  // C's own number parser would accept "nan", "inf" and "0x10", and would read "1px" as 1, so the
  // reader has to be stricter; 1e99 is a decimal but too large for a float. In the last case two
  // slots share an attachment name, which a map keyed by that name alone could not hold twice.
  struct Case {
    const char* text;
    const char* reason;
  } cases[] = {
      {"[1, 2]", "\"skins\""},
      {R"({"skins": {"hair": {}}})", "\"default\""},
      {R"({"skins": {"default": {"s": {"a": {"x": 1, "y": 2, "width": 3}}}}})", "\"height\""},
      {R"({"skins": {"default": {"s": {"a": {"x": "1px", "y": 2, "width": 3, "height": 4}}}}})", "1px"},
      {R"({"skins": {"default": {"s": {"a": {"x": "nan", "y": 2, "width": 3, "height": 4}}}}})",
       "not a decimal number: nan"},
      {R"({"skins": {"default": {"s": {"a": {"x": 1, "y": "inf", "width": 3, "height": 4}}}}})",
       "not a decimal number: inf"},
      {R"({"skins": {"default": {"s": {"a": {"x": 1, "y": "-infinity", "width": 3, "height": 4}}}}})", "-infinity"},
      {R"({"skins": {"default": {"s": {"a": {"x": 1, "y": 2, "width": "0x10", "height": 4}}}}})",
       "not a decimal number: 0x10"},
      {R"({"skins": {"default": {"s": {"a": {"x": 1, "y": 2, "width": 3, "height": "1e99"}}}}})",
       "not a decimal number: 1e99"},
      {R"({"skins": {"default": {"s": {"a": {"x": 1, "y": 2, "width": 3, "height": 4}},
                                 "t": {"a": {"x": 1, "y": 2, "width": 3, "height": 4}}}}})",
       "twice"},
  };
  for (const auto& c : cases) {
    float w, h;
    std::map<std::string, eng::Rect> rects;
    std::string error;
    EXPECT_FALSE(LayersLoader::LoadTemplatePsdJson(c.text, w, h, rects, error)) << c.text;
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
}

TEST(LayersLoader, GroupedReadingKeepsSkinOrderIgnoresDefaultAndRepeatsTheSlotRecord) {
  std::vector<LayersLoaderWithGroup::Group> groups;
  std::string error;
  ASSERT_TRUE(LayersLoaderWithGroup::LoadTemplatePsdJson(kExport, groups, error)) << error;
  ASSERT_EQ(groups.size(), 2u);
  // Sorting by name would put "earring" first, so this order shows that the text's own order is
  // kept.
  EXPECT_EQ(groups[0].name, "hair");
  EXPECT_EQ(groups[1].name, "earring");
  ASSERT_EQ(groups[0].spritesInfo.size(), 2u);
  // One slot with two attachments: the same record twice, holding the last attachment's values.
  EXPECT_EQ(groups[0].spritesInfo[0], groups[0].spritesInfo[1]);
  // The name is the slot's key, while the path comes from the attachment's "name" member.
  EXPECT_EQ(groups[0].spritesInfo[0]->name, "front");
  EXPECT_EQ(groups[0].spritesInfo[0]->path, "hair/b");
  EXPECT_EQ(groups[0].spritesInfo[0]->rect, (eng::Rect{5, 6, 7, 8}));
  EXPECT_FALSE(LayersLoaderWithGroup::LoadTemplatePsdJson(
      R"({"skins": {"g": {"s": {"a": {"x": 1, "y": 2, "width": 3, "height": 4}}}}})", groups, error));
  // Here "name" is required, whereas the flat reading goes by the attachment's key and accepts
  // entries without it.
  EXPECT_NE(error.find("\"name\""), std::string::npos);
}
