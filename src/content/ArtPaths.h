/*
 * Gives scene-building code one place for its resource paths, which it passes on to load sprites
 * and sounds. Single pictures are constants; numbered ones come from small functions that append
 * the index to a folder name. The functions only join text: they check neither the range nor that
 * the asset exists, so callers must keep to the indices the asset folder has.
 */
#pragma once
// Resource paths of the pictures and sounds the scenes place directly (the generated asset
// folder's naming). Paths read from the data tables are not repeated here.
#include <string>

namespace content::art {

inline constexpr const char* MUSIC_TITLE = "Sound/Music/Title";
inline constexpr const char* CLIP_DOOR_OPEN = "Sound/Clip/CLIP_DOOR_OPEN";  // the title door's creak
inline constexpr const char* ICE_SHINE = "Ice/Shiny";
inline constexpr const char* GOLD_BAR = "UI/GoldBar";
inline constexpr const char* SCORE_PANEL = "UI/ScorePanel";
inline constexpr const char* NAME_PLATE = "UI/NamePlate";
inline constexpr const char* SKY = "Scenery/Sky";
inline constexpr const char* WHITE = "UI/White";
inline constexpr const char* COIN = "UI/Coin";
inline constexpr const char* BUTTON_LEADERBOARD = "UI/BtnLeaderboard";
inline constexpr const char* BUTTON_SETTING = "UI/BtnSetting";
inline constexpr const char* BUTTON_SHOP = "UI/BtnShop";
inline constexpr const char* FEVER_BACK = "UI/FeverSliderBack";
inline constexpr const char* FEVER_FILL = "UI/FeverSliderFill";
inline constexpr const char* FEVER_OVERLAY = "Effect/FeverOverlay";
inline constexpr const char* CURTAIN = "Effect/Curtain";
inline constexpr const char* CLEAR_BANNER = "Effect/ClearBanner";
inline constexpr const char* CLEAR_RAYS = "Effect/ClearRays";
inline constexpr const char* TITLE_BACKGROUND = "Title/Background";
inline constexpr const char* TITLE_LOGO = "Title/Logo";
// Indexed by language: 0 is the "_en" picture, 1 the "_ko" one.
inline constexpr const char* TITLE_TOUCH_TEXT[] = {"Title/TouchText_en", "Title/TouchText_ko"};
// Valid arguments to TitleDoor are 0 to 7, so the wide-open door is "Title/Door_7".
inline constexpr int TITLE_DOOR_FRAMES = 8;  // "Title/Door_0" shut .. the last wide open
inline std::string TitleDoor(int f) { return "Title/Door_" + std::to_string(f); }

// The band is the folder and n the picture in it: Background(0, 1) gives "Background/0/1".
inline std::string Background(int band, int n) {
    return "Background/" + std::to_string(band) + "/" + std::to_string(n);
}
inline std::string Cloud(int band, int n) { return "Cloud/" + std::to_string(band) + "/" + std::to_string(n); }
// The play scene passes Artic, Wave and TorchFrame as plain function pointers to load whole sets,
// so they must keep the form of one int in, one string out.
inline std::string Artic(int n) { return "Artic/" + std::to_string(n); }
inline std::string Wave(int n) { return "Wave/" + std::to_string(n); }
inline std::string Foreground(int n) { return "Foreground/" + std::to_string(n); }
inline std::string Glove(int n) { return "Glove/Hand/" + std::to_string(n); }
inline std::string GloveEffect(int n) { return "Glove/Effect/" + std::to_string(n); }
inline std::string FeverFlame(int n) { return "Effect/FeverFlame/" + std::to_string(n); }
inline std::string TorchFrame(int n) { return "Torch/" + std::to_string(n); }

}  // namespace content::art
