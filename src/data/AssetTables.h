#pragma once
// The designer tables of the data folder read into plain values: levels (hit points, bird gold),
// gloves, items, scenery bands and sounds. Each reader takes one parsed document (null when its
// file was missing or broken, which JsonFile has already logged) and returns a whole table; rows
// past what the game uses are ignored, and a short or mistyped table is logged with the file and
// field it came from. Picture and sound paths are resolved through the catalogue, which decodes
// nothing; a path it lacks is logged and left empty.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// Only the name: the many files that reach the tables through AssetManager.h need not parse JSON.
#include <nlohmann/json_fwd.hpp>

#include "engine/Color.h"
#include "engine/Resources.h"
#include "engine/Vector.h"
#include "rules/ScConst.h"

class AssetTables {
public:
    static constexpr int BACKGROUNDS_PER_BAND = 2;

    struct Levels {
        std::array<std::uint32_t, ScConst::MAX_LEVEL> hp{};
        std::array<eng::Vec2, ScConst::MAX_LEVEL> birdGold{};
    };
    struct Glove {
        const eng::Sprite* hand = nullptr;
        const eng::Sprite* shop = nullptr;
        const eng::Sprite* popup = nullptr;
        std::string name;
        std::string desc;
        int power = 1;
        int gold = 0;
    };
    struct Item {
        std::string name;
        std::string desc;
        int gold = 0;
        const eng::Sprite* shop = nullptr;
        const eng::Sprite* popup = nullptr;
    };
    struct Band {
        eng::Color sky = eng::Color::White();
        std::array<const eng::Sprite*, BACKGROUNDS_PER_BAND> background{};
        std::vector<const eng::Sprite*> clouds;
        const eng::AudioClip* music = nullptr;  // the band's own variation of the play tune
    };
    struct Sounds {
        std::vector<const eng::AudioClip*> rubClips;
        std::array<const eng::AudioClip*, ScConst::CLIP_COUNT> clips{};  // by ScConst::CLIP_* id
        std::vector<const eng::AudioClip*> feverClips;
        const eng::AudioClip* feverLoop = nullptr;  // under the whole of fever, taps or none
    };
    using Items = std::array<Item, ScConst::MAX_ITEM_COUNT - 1>;  // the usable items; GOLD has no row
    using Bands = std::array<Band, ScConst::BAND_COUNT>;

    using Json = nlohmann::json;

    Levels levels;
    std::vector<Glove> gloves;
    Items items{};
    Bands bands{};
    Sounds sounds;

    // Every table from its file in the data folder: levels, gloves, items, scenery and sounds.
    static AssetTables Read(const eng::Resources& resources, const std::filesystem::path& dataFolder);

    // Levels the table does not reach repeat its last row, so the game stays playable to the end.
    static Levels ReadLevels(const Json* doc, std::string_view source);
    static std::vector<Glove> ReadGloves(const eng::Resources& resources, const Json* doc, std::string_view source);
    static Items ReadItems(const eng::Resources& resources, const Json* doc, std::string_view source);
    static Bands ReadBands(const eng::Resources& resources, const Json* doc, std::string_view source);
    static Sounds ReadSounds(const eng::Resources& resources, const Json* doc, std::string_view source);
};
