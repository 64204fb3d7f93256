#pragma once
// The catalogue of the packaged asset folder, built once: resources are addressed by path without
// extension ("Prefabs/12/3"), their existence is known at once, and their contents are decoded
// only when a backend first draws or plays them. Templates are builders registered by content.
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng {

class AssetArrivals;
class Object;

// A picture known to the catalogue. The backend decodes the file on first draw and keeps the result.
struct Sprite {
    std::string path;            // resource path
    std::filesystem::path file;  // empty for a sprite made in memory (a solid tint)
};

// A sound known to the catalogue; the backend decodes it on first play.
struct AudioClip {
    std::string path;
    std::filesystem::path file;
};

// Builds a copy of a template under the given parent and returns its root.
struct Template {
    std::string name;
    std::function<Object&(Object& parent)> build;
};

class Resources {
public:
    // Written by the asset generator: every generated file, one a line, relative to the folder.
    static constexpr const char* MANIFEST = "manifest.txt";
    // The tables the build copies beside the generated files; no manifest lists them.
    static constexpr const char* DATA_FOLDER = "data";

    Resources() = default;
    // Reads the folder's manifest and its data folder, or walks the whole folder when it has no
    // manifest (one put together by hand). A missing folder gives an empty catalogue and one error
    // line. A file the manifest names is catalogued without being looked at, so one that is missing
    // shows up, named, when it is first drawn or played.
    explicit Resources(const std::filesystem::path& root);

    const std::filesystem::path& Root() const { return root; }
    bool Exists(std::string_view path) const;
    const Sprite* GetSprite(std::string_view path) const;
    const AudioClip* GetClip(std::string_view path) const;
    // The file behind a resource of any other kind (data tables, localization).
    std::filesystem::path FileOf(std::string_view path) const;
    std::size_t Count() const { return entries.size(); }
    std::vector<std::string> Paths() const;

    // From now on, remembers every picture and sound path asked for, found or not, so a check can
    // hold what the content uses against what is packaged. Off unless asked: a lookup costs a test.
    void RecordLookups() { lookups.emplace(); }
    const std::set<std::string, std::less<>>& Lookups() const;

    // Adds a resource that is not on disk (tests, generated tints).
    const Sprite& AddSprite(std::string path, std::filesystem::path file = {});
    const AudioClip& AddClip(std::string path, std::filesystem::path file = {});

    // Tells the backend that a picture will not be drawn for a while (a finished level's ice), so
    // it lets its decoded pixels go now rather than when its memory budget runs out. Drawing the
    // sprite later decodes it again.
    void ReleaseDecoded(const Sprite& sprite);
    // The sprites released since the last call; the backend that draws takes them each frame.
    std::vector<const Sprite*> TakeReleased() { return std::exchange(released, {}); }

    // The files still on their way (a web page's), or null when every file is here.
    void SetArrivals(const AssetArrivals* fetching) { arrivals = fetching; }
    const AssetArrivals* Arrivals() const { return arrivals; }
    // How much of what brings these files has come, 0..1: the least of them, 1 when all are here.
    float ArrivalProgress(std::initializer_list<const Sprite*> sprites) const;
    float ArrivalProgress(const std::vector<const Sprite*>& sprites) const;

    void RegisterTemplate(std::string name, std::function<Object&(Object& parent)> build);
    const Template* GetTemplate(std::string_view name) const;
    // Builds a template under parent; null when the template is unknown.
    Object* Instantiate(const Template* t, Object& parent) const;

private:
    enum class Kind { Picture, Sound, Other };
    struct Entry {
        Kind kind = Kind::Other;
        std::filesystem::path file;
        std::unique_ptr<Sprite> sprite;
        std::unique_ptr<AudioClip> clip;
    };
    static Kind KindOf(const std::filesystem::path& file);
    bool ReadManifest();
    void Walk(const std::filesystem::path& folder);
    void Add(std::string key, std::filesystem::path file);

    std::filesystem::path root;
    std::map<std::string, Entry, std::less<>> entries;
    std::map<std::string, std::unique_ptr<Template>, std::less<>> templates;
    std::vector<const Sprite*> released;
    const AssetArrivals* arrivals = nullptr;
    mutable std::optional<std::set<std::string, std::less<>>> lookups;

    void Note(std::string_view path) const;
};

}  // namespace eng
