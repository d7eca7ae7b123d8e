#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/draw.hpp"
#include "engine/modal.hpp"

namespace aircup::sdl {

// The look and the editing of the game's modal dialogs, drawn in display pixels over the last
// picture. It holds no SDL state: the platform feeds it text, keys and pointer positions.
class ModalDialog {
  public:
    static constexpr const char* kFont = "aircup.dialog";
    static constexpr int kFontPoints = 40;
    static constexpr std::size_t kMaxBytes = 120;

    enum class Action { None, Accept, Cancel };

    void open(const Modal& modal);
    void close() { open_ = false; }
    bool isOpen() const { return open_; }
    // Whether the open dialog is this one (another may follow at once when one is answered).
    bool shows(const Modal& m) const {
        return open_ && m.kind == kind_ && m.title == title_ && m.message == message_ &&
               m.lines == lines_;
    }
    const std::string& text() const { return text_; }

    void insert(std::string_view utf8);
    // Removes the last whole character, however many bytes it takes.
    void backspace();
    void pointerDown(Vec2 display, Vec2 pos);
    Action pointerUp(Vec2 display, Vec2 pos);

    void draw(Draw& draw, Vec2 display, bool caretOn) const;

    // Where the buttons are on a display of this size (a message box has no Cancel).
    Rect okButton(Vec2 display) const { return layout(display).ok; }
    Rect cancelButton(Vec2 display) const { return layout(display).cancel; }
    Rect field(Vec2 display) const { return layout(display).field; }

  private:
    struct Layout {
        double unit = 1;
        Rect panel, field, ok, cancel;
        double titleY = 0, messageY = 0, linesY = 0;
    };
    Layout layout(Vec2 display) const;
    static int lineCount(std::string_view s);

    bool open_ = false;
    Modal::Kind kind_ = Modal::Kind::Prompt;
    std::string title_, message_;
    std::vector<std::string> lines_;
    std::string text_;
    enum class Button { None, Ok, Cancel };
    Button armed_ = Button::None;
};

// Drops the last UTF-8 character of s.
void popCodePoint(std::string& s);

}  // namespace aircup::sdl
