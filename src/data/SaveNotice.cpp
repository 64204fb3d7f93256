/*
 * Shows a line of text while saving has a problem, and hides the label otherwise. Update compares
 * the current problem with the one last shown and calls Show only on a change, so the text is not
 * rebuilt each frame.
 */
#include "data/SaveNotice.h"

#include <array>
#include <cstddef>

#include "data/ClientData.h"
#include "data/LocalizationManager.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Text.h"
#include "engine/World.h"

namespace {

using Problem = eng::Prefs::SaveProblem;

// Indexed by the problem; the first entry (no problem) has no reason.
constexpr std::array<const char*, 5> REASON_KEYS{nullptr, "txSaveDiskFull", "txSaveReadOnly", "txSaveInUse",
                                                 "txSaveFailing"};

}  // namespace

const char* SaveNotice::ReasonKey(Problem problem) {
    const auto index = static_cast<std::size_t>(problem);
    // A problem beyond the table falls back to the last, general reason instead of reading past
    // the end.
    return index < REASON_KEYS.size() ? REASON_KEYS[index] : REASON_KEYS.back();
}

void SaveNotice::Awake() {
    label = GetObject().GetComponent<eng::Text>();
    if (!label) eng::Log::Error("SaveNotice on \"" + GetObject().Name() + "\" needs a Text on the same object");
    Show(Current());
}

void SaveNotice::Update() {
    const Problem now = Current();
    if (!shown || *shown != now) Show(now);
}

Problem SaveNotice::Current() const {
    const Problem store = GetWorld().GetPrefs().Problem();
    // The store's own problem comes first because it names a cause; unsaved client data can only
    // be reported as Failing.
    if (store != Problem::None) return store;
    const ClientData* flags = ClientData::gClientData;
    return flags && flags->IsUnsaved() ? Problem::Failing : Problem::None;
}

void SaveNotice::Show(Problem problem) {
    // Recorded before the label test, so an object without a label does not call Show again every
    // frame.
    shown = problem;
    if (!label) return;
    const char* reason = ReasonKey(problem);
    label->SetEnabled(reason != nullptr);
    if (!reason) return;
    const LocalizationManager* texts = LocalizationManager::instance;
    if (!texts || !texts->GetIsReady()) {
        shown.reset();  // asked again next frame, once the texts are there
        label->SetText({});
        return;
    }
    label->SetText(texts->GetLocalizedValue(KEY) + texts->GetLocalizedValue(reason));
}
