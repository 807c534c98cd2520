// The one field reader: member matching, the null rules, engine value kinds and the faults' places.
#include <gtest/gtest.h>

#include "platform/base/json_field_reader.h"

namespace eng {
namespace {

// Dereferences the result unchecked, so only well-formed JSON may be passed.
Json Parse(const char* text) { return *ParseJson(text); }

TEST(JsonFieldReader, IgnoringCaseAnExactMatchWinsAndNotesRespectTheOption) {
  const Json object = Parse(R"({"Zuiba": "mouth", "zuiba": "exact", "KOUHONG": ["a"], "extra": 1})");
  std::vector<std::string> faults, notes;
  JsonFieldReader reader(object, "desc", "", faults, &notes, JsonFieldReader::Names::IgnoreCase);
  std::string zuiba;
  std::optional<std::vector<std::string>> kouhong, toufa;
  reader.Read("zuiba", zuiba);
  reader.Read("kouhong", kouhong);
  reader.Read("toufa", toufa);
  // Called after the last Read, because a note stands for a member that no Read asked for.
  reader.Finish();
  EXPECT_EQ(zuiba, "exact");
  EXPECT_EQ(kouhong, (std::vector<std::string>{"a"}));
  EXPECT_FALSE(toufa) << "an absent list stays absent, not empty";
  EXPECT_TRUE(faults.empty());
  // "Zuiba" lost to the exact "zuiba" and still gets no note, as it matches a requested name once
  // case is ignored; "KOUHONG" was read through the same rule.
  ASSERT_EQ(notes.size(), 1u) << "only \"extra\" was asked for by nobody";
  EXPECT_NE(notes[0].find("\"extra\""), std::string::npos);

  // Without a Names argument the reader matches exactly, and a null notes pointer is accepted.
  JsonFieldReader exact(object, "config", "", faults, nullptr);
  std::vector<std::string> list = {"kept"};
  exact.Read("kouhong", list);
  EXPECT_EQ(list, (std::vector<std::string>{"kept"})) << "exact names do not match KOUHONG";
}

TEST(JsonFieldReader, NullIsTheEmptyValueOfTextsAndListsButAFaultForNumbersAndSwitches) {
  const Json object = Parse(R"({"text": null, "list": null, "names": ["a", null, "c"], "number": null, "on": null})");
  std::vector<std::string> faults;
  // "/2" is put before each member's place, as if the object were an element of a list: the fault
  // for "number" reads "/2/number".
  JsonFieldReader reader(object, "f", "/2", faults);
  std::string text = "kept";
  std::vector<std::string> list = {"kept"}, names;
  int number = 7;
  bool on = true;
  reader.Read("text", text);
  reader.Read("list", list);
  reader.Read("names", names);
  reader.Read("number", number);
  reader.Read("on", on);
  // A null text or list member leaves the variable as it was and adds no fault. Only a null inside
  // a list turns into an empty text, which keeps "c" at index 2.
  EXPECT_EQ(text, "kept");
  EXPECT_EQ(list, (std::vector<std::string>{"kept"}));
  EXPECT_EQ(names, (std::vector<std::string>{"a", "", "c"}));
  EXPECT_EQ(number, 7);
  EXPECT_TRUE(on);
  // A null number or switch also leaves its variable alone but is reported, in the order of the
  // Read calls.
  EXPECT_EQ(faults, (std::vector<std::string>{"f: /2/number: expected a whole number, found null",
                                              "f: /2/on: expected true or false, found null"}));
}

enum class Anchor { Left, Middle, Right };
// The names stand in the order of the enumerators, so a name's index is its Anchor value: "Right"
// is at 2, as is Anchor::Right. Keep both in step.
constexpr const char* kAnchors[] = {"Left", "Middle", "Right"};

TEST(JsonFieldReader, EngineValuesReadWhenWellFormedAndNameTheirPlaceWhenNot) {
  struct Case {
    const char* text;
    const char* fault;  // empty: reads cleanly
  };
  // A vector or colour is faulted as a whole, so a bad third number in tint gives "/tint". A list
  // of vectors names the element, so the short second point gives "/points/1".
  const Case cases[] = {
      {R"({"at": [1, 2], "scale": [2, 3], "tint": [1, 0.5, 0], "anchor": "Right", "points": [[0, 1]],
          "part": {"size": 4.5}})",
       ""},
      {R"({"at": [1]})", "f: /at: expected two numbers [x, y], found a list"},
      {R"({"scale": "big"})", "f: /scale: expected two or three numbers [x, y, z], found a string"},
      {R"({"tint": [1, 0, "red"]})", "f: /tint: expected a colour [r, g, b, a], found a list"},
      {R"({"anchor": "Top"})", "f: /anchor: has no choice \"Top\""},
      {R"({"points": [[0, 1], [2]]})", "f: /points/1: expected two numbers [x, y], found a list"},
      {R"({"part": {"size": "x"}})", "f: /part/size: expected a number, found a string"},
      {R"({"part": [1]})", "f: /part: expected an object, found a list"},
  };
  for (const Case& c : cases) {
    const Json object = Parse(c.text);
    std::vector<std::string> faults;
    JsonFieldReader reader(object, "f", "", faults);
    // The start values differ from what the clean row holds, so a Read that did nothing would
    // show. The 7 in scale's z is there to survive a list of two numbers.
    Vec2 at{9, 9};
    Vec3 scale{1, 1, 7};
    Color tint = Color::White();
    Anchor anchor = Anchor::Left;
    std::vector<Vec2> points;
    float size = 0;
    reader.Read("at", at);
    reader.Read("scale", scale);
    reader.Read("tint", tint);
    reader.ReadChoice("anchor", kAnchors, anchor);
    reader.Read("points", points);
    // The nested reader reports into the same fault list with a longer place, "/part/size". No
    // reader comes back when "part" is absent or of the wrong kind.
    if (auto part = reader.Object("part")) part->Read("size", size);
    // A faulty row holds one member and must give exactly one message, which also proves that the
    // absent members are passed over silently.
    if (*c.fault) {
      EXPECT_EQ(faults, std::vector<std::string>{c.fault}) << c.text;
      continue;
    }
    EXPECT_TRUE(faults.empty()) << faults.front();
    EXPECT_EQ(at, Vec2(1, 2));
    EXPECT_EQ(scale, Vec3(2, 3, 7)) << "a missing z keeps the field's";
    // Three numbers are enough for a colour; alpha ends as 1, which White already had.
    EXPECT_EQ(tint, Color(1, 0.5f, 0, 1));
    EXPECT_EQ(anchor, Anchor::Right);
    EXPECT_EQ(points, std::vector<Vec2>{Vec2(0, 1)});
    EXPECT_FLOAT_EQ(size, 4.5f);
  }
}

}  // namespace
}  // namespace eng
