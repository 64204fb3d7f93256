#pragma once
// Files still on their way, as a web page's are until their pack comes: the files under any of
// the given folders (or the files themselves) have not arrived until Arrive().
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/AssetArrivals.h"

class FakeArrivals final : public eng::AssetArrivals {
public:
    explicit FakeArrivals(std::vector<std::string> pendingPrefixes, float progress = 0.4f)
        : pending(std::move(pendingPrefixes)), come(progress) {}

    bool Arrived(const std::filesystem::path& file) const override {
        const std::string name = file.generic_string();
        return std::none_of(pending.begin(), pending.end(),
                            [&name](const std::string& p) { return name.find(p) != std::string::npos; });
    }
    float Progress(const std::filesystem::path& file) const override { return Arrived(file) ? 1.0f : come; }
    void Arrive() { pending.clear(); }

private:
    std::vector<std::string> pending;
    float come;
};
