#pragma once
// The play scene's read-only store of per-level, per-glove, per-item and per-band data and of the
// art, sound and templates the rest of the game instantiates. Filled once when created: ice stages,
// item icons and templates from the catalogue by fixed path, the designer tables through
// AssetTables from the JSON files of the data folder. Afterwards only answers lookups.
//
// Lookups never read outside a table: an index the table lacks answers none (null, empty text, 0),
// so a short or broken data file shows up in the log instead of as a crash.
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "data/AssetTables.h"
#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Resources.h"
#include "engine/Vector.h"
#include "rules/ScConst.h"

class AssetManager : public eng::Component {
public:
    static inline AssetManager* gAssetManager = nullptr;

    static constexpr int STAGE_COUNT = 15;  // melt stages per level, "Prefabs/<level>/<stage>"

    using Glove = AssetTables::Glove;
    using Item = AssetTables::Item;
    using Band = AssetTables::Band;

    // Fills every table; Awake does it from the world's catalogue and its "data" folder.
    void Load(const eng::Resources& resources, const std::filesystem::path& dataFolder);

    // ---- levels ----
    int GetHp(int n) const;
    eng::Vec2 GetBirdGold(int n) const;  // the bird pays a whole amount in [x/2, y/2)
    const eng::Sprite* GetSpIce(int level, int n) const;
    int GetSpCount(int level) const;   // leading present stages, up to the first gap
    int GetSpIceCount(int ice) const;  // every present stage, gaps included

    // ---- bands 0..5; any other band yields none ----
    const eng::Sprite* GetSpBackground(int type, int n) const;
    const std::vector<const eng::Sprite*>* GetSpCloud(int type) const;
    eng::Color GetSkyColor(int type) const;  // white outside 0..5
    const eng::AudioClip* GetBandMusic(int type) const;

    // ---- gloves ----
    int GloveCount() const { return static_cast<int>(tables.gloves.size()); }
    const eng::Sprite* GetSpGlove(int n) const;
    std::string GetGloveName(int n) const;  // localization key
    std::string GetGloveDesc(int n) const;  // localization key
    int GetGlovePower(int n) const;
    int GetGloveGold(int n) const;
    const eng::Sprite* GetSpGloveShop(int n) const;
    const eng::Sprite* GetSpGloveShopPopup(int n) const;

    // ---- items: icons for the five reward kinds, shop data for the four usable items ----
    int ItemCount() const { return ScConst::MAX_ITEM_COUNT; }
    const eng::Sprite* GetSpItem(int n) const;
    std::string GetItemName(int n) const;
    std::string GetItemDesc(int n) const;
    int GetItemGold(int n) const;
    const eng::Sprite* GetSpItemShop(int n) const;
    const eng::Sprite* GetSpItemShopPopup(int n) const;

    // ---- sounds ----
    const eng::AudioClip* GetRubClips(int n) const;
    const eng::AudioClip* GetClips(ScConst::Clip n) const;
    const std::vector<const eng::AudioClip*>& GetFeverClips() const { return tables.sounds.feverClips; }
    const eng::AudioClip* GetFeverLoop() const { return tables.sounds.feverLoop; }

    // ---- templates ----
    const eng::Template* GetEffTouch(int n) const;
    const eng::Template* GetEffSpecialTouch(int n) const;
    const eng::Template* GetEffFeverTouch() const { return effFeverTouch; }
    const eng::Template* GetEffLightTouch() const { return effLightTouch; }
    const eng::Template* GetEffBatNormal() const { return effBatNormal; }
    const eng::Template* GetEffBatSpecial() const { return effBatSpecial; }
    const eng::Template* GetEFfTouchBird() const { return effTouchBird; }
    const eng::Template* GetEffPenguinAttack() const { return effPenguinAttack; }
    const eng::Template* GetPrefClearUi() const { return prefClearUI; }
    const eng::Template* GetGold() const { return gold; }
    const eng::Template* GetItem(int n) const;  // none for TORCH: it summons nobody
    const eng::Template* GetCreature(int n) const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void LoadIce(const eng::Resources& resources);
    void LoadTemplates(const eng::Resources& resources);

    std::array<std::array<const eng::Sprite*, STAGE_COUNT>, ScConst::MAX_LEVEL> spIce{};
    std::array<const eng::Sprite*, ScConst::MAX_ITEM_COUNT> spItem{};
    AssetTables tables;

    std::array<const eng::Template*, ScConst::RUB_EFFECT_COUNT> effTouch{};
    std::array<const eng::Template*, 1> effSpecialTouch{};
    const eng::Template* effFeverTouch = nullptr;
    const eng::Template* effLightTouch = nullptr;
    const eng::Template* effBatNormal = nullptr;
    const eng::Template* effBatSpecial = nullptr;
    const eng::Template* effTouchBird = nullptr;
    const eng::Template* effPenguinAttack = nullptr;
    const eng::Template* prefClearUI = nullptr;
    const eng::Template* gold = nullptr;
    std::array<const eng::Template*, 4> item{};
    std::array<const eng::Template*, 7> creature{};
};
