#include "play/play_events.h"

namespace parlor {

PlayEvents& PlayEvents::Main() {
  static PlayEvents events;
  return events;
}

}  // namespace parlor
