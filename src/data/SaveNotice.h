#pragma once
// A small line on the play screen while progress cannot reach the disk (full disk, read-only
// folder, the store in use, a failing disk): it names the reason in the player's language and goes
// away by itself once a retry has saved everything, so no save is ever lost without a word.
#include <optional>

#include "engine/Component.h"
#include "engine/Prefs.h"

namespace eng {
class Text;
}

class SaveNotice : public eng::Component {
public:
    static constexpr const char* KEY = "txCannotSave";
    // The localization key of the reason shown for a problem; null for none.
    static const char* ReasonKey(eng::Prefs::SaveProblem problem);

    // What stops saving now: the store's problem, else unsaved tutorial flags.
    eng::Prefs::SaveProblem Current() const;

protected:
    void Awake() override;
    void Update() override;

private:
    void Show(eng::Prefs::SaveProblem problem);

    eng::Text* label = nullptr;
    std::optional<eng::Prefs::SaveProblem> shown;
};
