#pragma once
#include <memory>
#include <string>

namespace eng {

// A sound loaded from the packed assets. The mixer keeps its decoded data in `decoded`; the silent
// device needs only the name.
struct AudioClip {
  std::string name;   // the resource path it was loaded by
  std::string file;   // where it lives on disk
  std::shared_ptr<void> decoded;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace eng
