#pragma once
// Scene builders by name. Loading replaces the current scene at the end of the frame.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace eng {

class Object;
class World;

class Scenes {
public:
    using Builder = std::function<void(World& world, Object& sceneRoot)>;

    void Register(std::string name, Builder builder) { builders[std::move(name)] = std::move(builder); }
    bool Has(std::string_view name) const { return builders.find(name) != builders.end(); }
    // Asks for a load at the end of this frame; an unknown name is logged and ignored.
    void Load(std::string_view name);
    const std::string& Current() const { return current; }

private:
    friend class World;
    std::optional<std::string> TakePending() { return std::exchange(pending, std::nullopt); }
    const Builder* Find(std::string_view name) const;

    std::map<std::string, Builder, std::less<>> builders;
    std::optional<std::string> pending;
    std::string current;
};

}  // namespace eng
