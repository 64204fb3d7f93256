/*
 * Arms the return timer on activation, drops it on deactivation, and on expiry reparents and
 * deactivates the copy.
 */
#include "scenery/ScEnable.h"

#include "engine/Object.h"

void ScEnable::OnEnable() {
    pendingReturn = Timer(Delay, [this] { Destroy(); });
}

void ScEnable::OnDisable() { pendingReturn.Dispose(); }

void ScEnable::Destroy() {
    eng::Object& self = GetObject();
    if (pooling) self.SetParent(*pooling, true);
    self.SetActive(false);
}
