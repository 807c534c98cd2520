#pragma once

namespace eng {
class World;
}

namespace parlor {

// The stage of the game scene: cameras, background, the character, the tool parent, the outline.
inline constexpr const char* kStagePrefab = "Stage/GameStage";
// The game's own consent dialog (GDPRmgr), hidden until something shows it.
inline constexpr const char* kConsentPrefab = "Ads/GDPRPanel";

// The ads bridge and, on the desktop, its pretend ads; nothing when the bridge already stands.
void AddAdsBridge();
// A change of scene: every root of the world goes (at the end of the frame) but the ads bridge and its
// pretend ads, which live from the first scene on.
void ClearSceneKeepingAdsBridge(eng::World& world);

// Builds the game scene: the root object with the build switches, and the game's managers.
void BuildGameScene(eng::World& world);

}  // namespace parlor
