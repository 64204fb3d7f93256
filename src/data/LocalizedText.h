#pragma once
// Binds the text label on its object to a key of the string table. It reads its string once, when
// its scene starts, so a scene is only loaded once the table is ready.
#include <string>
#include <string_view>

#include "engine/Component.h"

class LocalizedText : public eng::Component {
public:
    std::string key;

    // What a label shows for a table value: each two-character "\n" becomes a line break.
    static std::string ForLabel(std::string_view value);

protected:
    void Start() override;
};
