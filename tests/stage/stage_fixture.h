/*
 * Gives each test a ready character: SetUp creates a current world, builds the rig, loads the
 * packed description and binds both to one TargetLayer. Bind has to precede InitTargetLayers,
 * which resolves the layer references from that binding. Visible and Shown then read the scene
 * state that the tests compare.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "platform/base/log.h"
#include "platform/scene/world.h"
#include "platform/services/file_system.h"
#include "platform/world2d/sprite_renderer.h"
#include "stage/character_desc_model.h"
#include "stage/character_rig_builder.h"
#include "stage/target_layer.h"

// A world holding the packed character rig, with its description bound to a TargetLayer.
class CharacterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::FileSystem::SetAssetsDir(std::string(PARLOR_SOURCE_DIR) + "/assets");
    world = std::make_unique<eng::World>();
    world->MakeCurrent();
    std::string error;
    rig = parlor::CharacterRigBuilder::Build(nullptr, parlor::CharacterRigBuilder::LayersPath(), error);
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs on a missing
    // rig.
    ASSERT_TRUE(rig.characterRoot) << error;
    auto desc = parlor::CharacterDescModel::LoadPacked();
    ASSERT_TRUE(desc.Ok()) << desc.Message();
    layers.Bind(std::move(desc.value), rig.characterRoot);
    layers.InitTargetLayers();
  }
  void TearDown() override {
    world.reset();
    eng::FileSystem::ResetDirs();
  }

  // Names of the layers a player would see.
  std::set<std::string> Visible() const {
    std::set<std::string> names;
    for (eng::SpriteRenderer* s : rig.characterRoot->GetComponentsInChildren<eng::SpriteRenderer>())
      names.insert(s->gameObject()->Name());
    return names;
  }
  // An empty reference counts as not shown, so callers need no null check.
  static bool Shown(const parlor::LayerRef& layer) { return layer && layer->gameObject()->ActiveInHierarchy(); }

  std::unique_ptr<eng::World> world;
  parlor::CharacterRig rig;
  parlor::TargetLayer layers;
};
