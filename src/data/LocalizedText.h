#pragma once
// Binds the text label on its object to a key of the string table. It reads its string once, when
// its scene starts, so a scene is only loaded once the table is ready. A label inside a panel that
// stays hidden until later would start only when first shown, after code may have filled it: the
// scene builder therefore applies the string at once when the table is already ready, and Start
// then leaves the label alone.
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"

class LocalizedText : public eng::Component {
public:
    std::string key;

    // What a label shows for a table value: each two-character "\n" becomes a line break.
    static std::string ForLabel(std::string_view value);
    // The table's text for `key` as a label shows it; the key itself while there is no table, so
    // a screen built without one still says which text it wanted.
    static std::string Label(std::string_view key);
    // A table value with "{0}", "{1}", ... replaced by the values, so each language orders the
    // sentence its own way.
    static std::string Fill(std::string text, const std::vector<std::string>& values);

    // Sets the label's text now, if the table is ready; true when it did.
    bool ApplyIfReady();

protected:
    void Start() override;

private:
    bool applied = false;
};
