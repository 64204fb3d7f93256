/*
 * Builds one table of assets, keyed by path without extension, and answers lookups from it. The
 * constructor fills the table through Add, fed either by the manifest plus a walk of the data
 * folder or by a walk of the whole root. Sprites and clips made there carry only a key and a file
 * path; no pixels or samples are read here. Lookups return pointers into the table, and GetSprite
 * and GetClip also record the key while recording is on. Templates live in a separate table of
 * builder functions.
 */
#include "engine/Resources.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>
#include <system_error>

#include "engine/AssetArrivals.h"
#include "engine/Log.h"
#include "engine/Object.h"

namespace eng {

namespace {

// Entries need the leading dot and lower case, because KindOf compares them with a lowered
// extension: "Hero.PNG" is matched as ".png".
constexpr std::array<std::string_view, 6> PICTURE_EXTENSIONS{".qoi", ".png", ".jpg", ".jpeg", ".svg", ".bmp"};
constexpr std::array<std::string_view, 3> SOUND_EXTENSIONS{".wav", ".ogg", ".mp3"};

std::string Lower(std::string s) {
    // Taking unsigned char matters: std::tolower is undefined for the negative values a plain char
    // can hold.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

template <std::size_t N>
bool OneOf(const std::array<std::string_view, N>& list, const std::string& ext) {
    return std::find(list.begin(), list.end(), ext) != list.end();
}

}  // namespace

Resources::Kind Resources::KindOf(const std::filesystem::path& file) {
    const std::string ext = Lower(file.extension().string());
    if (OneOf(PICTURE_EXTENSIONS, ext)) return Kind::Picture;
    if (OneOf(SOUND_EXTENSIONS, ext)) return Kind::Sound;
    return Kind::Other;
}

Resources::Resources(const std::filesystem::path& folder) : root(folder) {
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        Log::Error("asset folder not found: " + folder.string() + " (build the game or pass --assets DIR)");
        // The table stays empty, so lookups give null until AddSprite or AddClip registers
        // something.
        return;
    }
    // The list costs one read where walking some 1,150 files cost milliseconds of every start.
    if (!ReadManifest()) {
        Walk(folder);
        return;
    }
    // Keys still start at the root, not at this subfolder, because Walk strips only the root.
    if (std::filesystem::is_directory(folder / DATA_FOLDER, ec)) Walk(folder / DATA_FOLDER);
}

// False tells the constructor to walk the whole root instead, and the table is then empty again
// even if earlier lines were good. An empty manifest still counts as read.
bool Resources::ReadManifest() {
    std::ifstream manifest(root / MANIFEST);
    if (!manifest) return false;
    for (std::string line; std::getline(manifest, line);) {
        // A list with Windows line ends would otherwise leave '\r' in the extension, and every
        // picture would be classed as Other.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        const std::size_t slash = line.rfind('/');
        const std::size_t dot = line.rfind('.');
        // The dot must belong to the last path part: "ui/icon.png" gives the key "ui/icon", while
        // in "v1.2/icon" the dot at 2 precedes the slash at 4, so there is no extension.
        if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) {
            // An older generator listed resources without their files: that folder is walked.
            entries.clear();
            return false;
        }
        Add(line.substr(0, dot), root / line);
    }
    return true;
}

void Resources::Walk(const std::filesystem::path& folder) {
    std::error_code ec;
    // The error_code forms keep a failing folder from throwing; an error ends the walk, and the
    // files found so far stay in the table.
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        const std::filesystem::path& file = it->path();
        // The iterator's paths all start with the root, so the key is the rest; asking the file
        // system for a relative path would cost a few system calls per file.
        std::filesystem::path relative = file.lexically_relative(root);
        relative.replace_extension();
        // Forward slashes on every platform, so walked keys match those from the manifest.
        Add(relative.generic_string(), file);
    }
    if (ec) Log::Error("asset folder could not be read completely: " + ec.message());
}

void Resources::Add(std::string key, std::filesystem::path file) {
    Entry entry;
    entry.kind = KindOf(file);
    if (entry.kind == Kind::Picture) entry.sprite = std::make_unique<Sprite>(Sprite{key, file});
    if (entry.kind == Kind::Sound) entry.clip = std::make_unique<AudioClip>(AudioClip{key, file});
    entry.file = std::move(file);
    // When the key is taken, try_emplace leaves its arguments unmoved, so entry is still whole for
    // the replacement below.
    auto [pos, inserted] = entries.try_emplace(std::move(key), std::move(entry));
    // A picture wins over a stray data file of the same name; two pictures are a packaging fault.
    if (!inserted && pos->second.kind == Kind::Other) pos->second = std::move(entry);
}

float Resources::ArrivalProgress(std::initializer_list<const Sprite*> sprites) const {
    return ArrivalProgress(std::vector<const Sprite*>(sprites));
}

// The slowest sprite decides: 0.9 and 0.4 give 0.4. Null sprites and those without a file are
// skipped, and an empty list gives 1.
float Resources::ArrivalProgress(const std::vector<const Sprite*>& sprites) const {
    float least = 1.0f;
    if (!arrivals) return least;
    for (const Sprite* sprite : sprites) {
        if (sprite && !sprite->file.empty()) least = std::min(least, arrivals->Progress(sprite->file));
    }
    return least;
}

bool Resources::Exists(std::string_view path) const { return entries.find(path) != entries.end(); }

// Null for an unknown key and also for one that holds no picture; either way the key is noted.
const Sprite* Resources::GetSprite(std::string_view path) const {
    Note(path);
    auto it = entries.find(path);
    return it == entries.end() ? nullptr : it->second.sprite.get();
}

const AudioClip* Resources::GetClip(std::string_view path) const {
    Note(path);
    auto it = entries.find(path);
    return it == entries.end() ? nullptr : it->second.clip.get();
}

void Resources::Note(std::string_view path) const {
    // Looking first avoids building a string for a key already recorded.
    if (lookups && lookups->find(path) == lookups->end()) lookups->emplace(path);
}

const std::set<std::string, std::less<>>& Resources::Lookups() const {
    static const std::set<std::string, std::less<>> none;
    return lookups ? *lookups : none;
}

std::filesystem::path Resources::FileOf(std::string_view path) const {
    auto it = entries.find(path);
    return it == entries.end() ? std::filesystem::path{} : it->second.file;
}

std::vector<std::string> Resources::Paths() const {
    std::vector<std::string> out;
    out.reserve(entries.size());
    for (const auto& [key, entry] : entries) out.push_back(key);
    return out;
}

// Registering a path again replaces its Sprite, so pointers obtained earlier for that path must
// not be used afterwards.
const Sprite& Resources::AddSprite(std::string path, std::filesystem::path file) {
    Entry& e = entries[path];
    e.kind = Kind::Picture;
    e.file = file;
    e.sprite = std::make_unique<Sprite>(Sprite{path, std::move(file)});
    return *e.sprite;
}

const AudioClip& Resources::AddClip(std::string path, std::filesystem::path file) {
    Entry& e = entries[path];
    e.kind = Kind::Sound;
    e.file = file;
    e.clip = std::make_unique<AudioClip>(AudioClip{path, std::move(file)});
    return *e.clip;
}

// Only queues the sprite's address, so the sprite must stay alive while it is listed.
void Resources::ReleaseDecoded(const Sprite& sprite) {
    // Without a renderer nobody takes the list: it holds each sprite at most once.
    if (std::find(released.begin(), released.end(), &sprite) == released.end()) released.push_back(&sprite);
}

void Resources::RegisterTemplate(std::string name, std::function<Object&(Object& parent)> build) {
    // The name is copied into the template here because the next line moves it into the table key.
    auto t = std::make_unique<Template>(Template{name, std::move(build)});
    templates[std::move(name)] = std::move(t);
}

const Template* Resources::GetTemplate(std::string_view name) const {
    auto it = templates.find(name);
    return it == templates.end() ? nullptr : it->second.get();
}

Object* Resources::Instantiate(const Template* t, Object& parent) const {
    // Lets a failed GetTemplate result be passed straight in.
    if (!t) return nullptr;
    return &t->build(parent);
}

}  // namespace eng
