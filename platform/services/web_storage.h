#pragma once

namespace eng {

// The browser's persistent storage (IndexedDB) under the game's data folder. A page keeps its files in
// memory; Persist copies what changed into the browser's storage, so a reload or a closed tab loses nothing
// written before. It returns at once; a copy asked while one runs follows it. Nothing on the desktop.
class WebStorage {
 public:
  static void Persist();
};

}  // namespace eng
