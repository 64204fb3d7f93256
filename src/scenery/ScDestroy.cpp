/*
 * Arms a timer on each activation and keeps its subscription in pending.
 */
#include "scenery/ScDestroy.h"

#include "engine/Object.h"

void ScDestroy::OnEnable() {
    pending = Timer(Delay, [this] { Destroy(); });
}

void ScDestroy::Destroy() { GetObject().Destroy(); }
