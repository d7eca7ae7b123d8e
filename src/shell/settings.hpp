#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "shell/button.hpp"
#include "shell/names.hpp"

namespace aircup {

inline constexpr Color kSettingsHeldTint = Color::hex(0x800080);

// The cycles of the settings. A value off its cycle stays where it is.
double nextMatchLength(double playsec);
double nextDifficulty(double dif);
inline double nextRandomGroups(double rando) {
    return rando == 1 ? 0 : 1;
}
inline double nextMute(double mute) {
    return mute == 1 ? 0 : 1;
}

// The match-length label in its two parts: "25" and " sec", or "2" and " min".
std::string matchLengthNumber(double playsec);
std::string_view matchLengthUnit(double playsec);
std::string_view difficultyName(double dif);
// The two lines under the resolution control.
std::vector<std::string_view> resolutionLines(double res, bool refused);

// Star k (0..4) of a rating row: r is 200 per full star.
std::string_view starImage(double r, int k);

// The settings' label box: a white box for content of the given size, centred at cx with its
// top at `top`, in a gradient frame. Returns the white box, in which the caller centres its text.
Rect drawLabelBox(Draw& d, double cx, double top, Vec2 content);
// Text lines centred in one label box; `top` as above.
void drawLabelText(Draw& d, double cx, double top, std::string_view font,
                   const std::vector<std::string_view>& lines);
// Where the settings put a control's label: 15 units above the lower edge of its image.
double labelTop(const Game& game, const Entity& control);

// A settings control: changes its global when a touch goes down on it, and shows the value
// under its image, which is named like the control. A caption above says what it sets.
class SettingControl : public Button {
  public:
    SettingControl(std::string type, std::string_view caption);
    void draw(Game& game, Draw& d) override;

  protected:
    virtual void drawLabel(Game& game, Draw& d) = 0;

  private:
    std::string_view caption_;
};

class Playduration final : public SettingControl {
  public:
    Playduration() : SettingControl("playduration", "Match length") {}

  protected:
    void act(Game& game, int point) override;
    void drawLabel(Game& game, Draw& d) override;
};

class Difficultybutton final : public SettingControl {
  public:
    Difficultybutton() : SettingControl("difficultybutton", "Difficulty") {}

  protected:
    void act(Game& game, int point) override;
    void drawLabel(Game& game, Draw& d) override;
};

class Randomgroupsbutton final : public SettingControl {
  public:
    Randomgroupsbutton() : SettingControl("randomgroupsbutton", "Random groups") {}

  protected:
    void act(Game& game, int point) override;
    void drawLabel(Game& game, Draw& d) override;
};

// Keeps the refusal label up for a while after the higher resolution was refused.
class Resolutionbutton final : public SettingControl {
  public:
    static constexpr int kRefusalTimer = 0;
    static constexpr int kRefusalFrames = 80;
    Resolutionbutton() : SettingControl("resolutionbutton", "Resolution") {}
    bool refusing() const { return timers[kRefusalTimer] > 0; }
    void dumpFields(nlohmann::json& out) const override;

  protected:
    void act(Game& game, int point) override;
    void drawLabel(Game& game, Draw& d) override;
};

class Soundbutton final : public SettingControl {
  public:
    Soundbutton() : SettingControl("soundbutton", "Sound") {}

  protected:
    void act(Game& game, int point) override;
    void drawLabel(Game& game, Draw& d) override;
};

// Back to the main menu. Leaving the screen by any way saves the five settings.
class Settingsback final : public Button {
  public:
    Settingsback() : Button("settingsback", kSettingsHeldTint, ActsOn::Release) {}
    void create(Game& game) override;
    void back(Game& game) override { game.gotoScreen(kMainMenuScreen); }
    void screenEnd(Game& game) override;
    void drawBegin(Game& game, Draw& d) override;  // the screen's backdrop

  protected:
    void act(Game& game, int point) override;

  private:
    std::vector<double> begun_;  // the settings as the screen opened
};

// The settings screen's creation step.
void createSettings(Game& game);

}  // namespace aircup
