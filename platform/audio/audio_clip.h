#pragma once
#include <memory>
#include <string>

namespace eng {

// A sound loaded from the packed assets: the devices play it by its file (the mixer keeps what it decoded).
struct AudioClip {
  std::string name;  // the resource path it was loaded by
  std::string file;  // where it lives on disk
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace eng
