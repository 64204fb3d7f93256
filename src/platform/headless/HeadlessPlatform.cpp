/*
 * Opens the input's frame, publishes the tracker's touches into it, then delivers each queued key
 * press once.
 */
#include "platform/headless/HeadlessPlatform.h"

#include "engine/Input.h"

namespace headless {

bool HeadlessPlatform::BeginFrame(eng::Input& input) {
    input.BeginFrame();
    tracker.Publish(input);
    for (eng::Key key : pendingKeys) input.PressKey(key);
    pendingKeys.clear();
    return true;
}

}  // namespace headless
