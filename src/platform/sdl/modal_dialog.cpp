/*
 * Keeps the state of one modal box, lays it out, draws it and hit-tests it: a prompt with a text
 * field, OK and Cancel, or a list of lines with OK alone. open() copies the modal's content and
 * clears the entry and the armed button. draw() and both pointer handlers compute layout() afresh
 * from the display size, so they must be given the same size for clicks to land on what is shown.
 * A press arms a button, and the release reports an Action to the caller.
 */
#include "platform/sdl/modal_dialog.hpp"

#include <algorithm>

namespace aircup::sdl {

namespace {

// Sizes in units of a 1080-pixel-high display.
constexpr double kPanelWidth = 1000;
constexpr double kPadding = 40;
constexpr double kLineHeight = 52;
constexpr double kFieldHeight = 76;
constexpr double kButtonWidth = 260;
constexpr double kButtonHeight = 84;
constexpr double kFrame = 6;

constexpr Color kVeil = Color::hex(0x000000);
constexpr Color kPanel = Color::hex(0xFFFFFF);
constexpr Corners kFrameColors{Color::hex(0x1E6FD9), Color::hex(0x15B04A), Color::hex(0x0B5E26),
                               Color::hex(0x0D3A7A)};
constexpr Color kInk = Color::hex(0x101010);
constexpr Color kHint = Color::hex(0x5A5A5A);
constexpr Color kFieldBack = Color::hex(0xF2F4F7);
constexpr Color kFieldLine = Color::hex(0x8A96A8);
constexpr Corners kOkColors{Color::hex(0x2FBF5B), Color::hex(0x2FBF5B), Color::hex(0x168A3B),
                            Color::hex(0x168A3B)};
constexpr Corners kCancelColors{Color::hex(0xB8BEC8), Color::hex(0xB8BEC8), Color::hex(0x8E96A3),
                                Color::hex(0x8E96A3)};
constexpr Color kArmed = Color::hex(0xFFF3A0);

bool inside(const Rect& r, Vec2 p) {
    return r.contains(p);
}

}  // namespace

// Removes the last UTF-8 character by dropping continuation bytes (10xxxxxx) until another kind of
// byte has gone. For the two bytes C3 A9 it drops A9, goes on, drops C3 and stops; an empty string
// stays empty.
void popCodePoint(std::string& s) {
    while (!s.empty()) {
        const unsigned char c = static_cast<unsigned char>(s.back());
        s.pop_back();
        if ((c & 0xC0) != 0x80) return;  // stop after the lead byte (or an ASCII byte)
    }
}

void ModalDialog::open(const Modal& modal) {
    open_ = true;
    kind_ = modal.kind;
    title_ = modal.title;
    message_ = modal.message;
    lines_ = modal.lines;
    text_.clear();
    armed_ = Button::None;
}

void ModalDialog::insert(std::string_view utf8) {
    if (kind_ != Modal::Kind::Prompt) return;
    for (char c : utf8) {
        // Pasted line breaks and tabs are left out, as the entry is a single line.
        if (c == '\n' || c == '\r' || c == '\t') continue;
        text_.push_back(c);
    }
    // The limit counts bytes, but whole characters come off the end, so the cut does not leave
    // half of a multi-byte one.
    while (text_.size() > kMaxBytes)
        popCodePoint(text_);
}

void ModalDialog::backspace() {
    if (kind_ == Modal::Kind::Prompt) popCodePoint(text_);
}

int ModalDialog::lineCount(std::string_view s) {
    if (s.empty()) return 0;
    // Two lines joined by one break count 2; a break at the very end counts as one more line.
    return 1 + int(std::count(s.begin(), s.end(), '\n'));
}

// Works first in unscaled units from the panel's top left corner, with h growing downwards as
// parts are added. Only when h is complete is the centred top known, so the conversion to display
// pixels by place() comes last.
ModalDialog::Layout ModalDialog::layout(Vec2 display) const {
    Layout l;
    // A 1920 x 1080 display gives min(1, 1.6) = 1; at 600 x 1080 the width decides and gives 0.5,
    // a panel 500 pixels wide. At 0.25 it stops shrinking, so a display under 250 pixels wide
    // cannot hold the panel.
    l.unit = std::max(0.25, std::min(display.y / 1080, display.x / 1200));
    const double u = l.unit;
    double h = kPadding;
    if (kind_ == Modal::Kind::Prompt) {
        l.titleY = h;
        h += lineCount(title_) * kLineHeight;
        l.messageY = h + 8;
        // The 0.8 is the message's text scale in draw(); the two have to change together.
        h += lineCount(message_) * kLineHeight * 0.8 + 28;
        l.field = {kPadding, h, kPanelWidth - kPadding, h + kFieldHeight};
        h += kFieldHeight + 36;
    } else {
        l.linesY = h;
        // Without lines there is still room for one. The panel is then 40 + 52 + 28 + 84 + 40 =
        // 244 units high.
        h += std::max<std::size_t>(1, lines_.size()) * kLineHeight + 28;
    }
    const double buttonsTop = h;
    h += kButtonHeight + kPadding;
    const double left = (display.x - kPanelWidth * u) / 2, top = (display.y - h * u) / 2;
    auto place = [&](Rect r) {
        return Rect{left + r.left * u, top + r.top * u, left + r.right * u, top + r.bottom * u};
    };
    l.panel = place({0, 0, kPanelWidth, h});
    l.field = place(l.field);
    if (kind_ == Modal::Kind::Prompt) {
        // The buttons stand 60 units apart around the middle: Cancel from 210 to 470, OK from 530
        // to 790.
        const double mid = kPanelWidth / 2;
        l.cancel =
            place({mid - 30 - kButtonWidth, buttonsTop, mid - 30, buttonsTop + kButtonHeight});
        l.ok = place({mid + 30, buttonsTop, mid + 30 + kButtonWidth, buttonsTop + kButtonHeight});
    } else {
        const double x0 = (kPanelWidth - kButtonWidth) / 2;
        l.ok = place({x0, buttonsTop, x0 + kButtonWidth, buttonsTop + kButtonHeight});
    }
    l.titleY = top + l.titleY * u;
    l.messageY = top + l.messageY * u;
    l.linesY = top + l.linesY * u;
    return l;
}

void ModalDialog::pointerDown(Vec2 display, Vec2 pos) {
    const Layout l = layout(display);
    // Cancel is tested for a prompt only, since layout() does not place it for the other kind.
    armed_ = inside(l.ok, pos)                                       ? Button::Ok
             : kind_ == Modal::Kind::Prompt && inside(l.cancel, pos) ? Button::Cancel
                                                                     : Button::None;
}

ModalDialog::Action ModalDialog::pointerUp(Vec2 display, Vec2 pos) {
    const Layout l = layout(display);
    const Button was = armed_;
    // Disarmed whatever follows, so letting go outside the button calls the press off.
    armed_ = Button::None;
    // A button acts when the press both started and ended on it.
    if (was == Button::Ok && inside(l.ok, pos)) return Action::Accept;
    if (was == Button::Cancel && inside(l.cancel, pos)) return Action::Cancel;
    return Action::None;
}

void ModalDialog::draw(Draw& d, Vec2 display, bool caretOn) const {
    if (!open_) return;
    const Layout l = layout(display);
    const double u = l.unit;
    d.rect({0, 0, display.x, display.y}, corners(kVeil), 0.55);
    const Rect& p = l.panel;
    // A larger rectangle under the panel: the panel drawn next leaves 6 units of it showing on
    // each side.
    d.rect({p.left - kFrame * u, p.top - kFrame * u, p.right + kFrame * u, p.bottom + kFrame * u},
           kFrameColors);
    d.rect(p, corners(kPanel));
    const double cx = (p.left + p.right) / 2;

    TextStyle centred;
    centred.halign = HAlign::Center;
    centred.xscale = centred.yscale = u;
    centred.colors = corners(kInk);

    auto button = [&](const Rect& r, const Corners& colors, bool armed, const char* label) {
        d.rect(r, armed ? corners(kArmed) : colors);
        d.rect(r, corners(kInk), 0.35, true);
        TextStyle s = centred;
        s.valign = VAlign::Middle;
        s.colors = corners(armed ? kInk : kWhite);
        d.text(kFont, (r.left + r.right) / 2, (r.top + r.bottom) / 2, label, s);
    };

    if (kind_ == Modal::Kind::Prompt) {
        d.text(kFont, cx, l.titleY, title_, centred);
        TextStyle hint = centred;
        hint.xscale = hint.yscale = 0.8 * u;
        hint.colors = corners(kHint);
        d.text(kFont, cx, l.messageY, message_, hint);

        d.rect(l.field, corners(kFieldBack));
        d.rect(l.field, corners(kFieldLine), 1, true);
        TextStyle entry;
        entry.valign = VAlign::Middle;
        entry.colors = corners(kInk);
        const double room = l.field.width() - 32 * u;
        // The size is measured unscaled, so u is applied below. At u = 0.5 the field is 460 pixels
        // wide with room for 444; a text 1000 wide would take 500, so its horizontal scale becomes
        // 0.444 while its height stays at u.
        const Vec2 size = d.textSize(kFont, text_);
        // A long entry is squeezed to fit rather than scrolled: it is one short line.
        const double scale = size.x * u > room && size.x > 0 ? room / size.x : u;
        entry.xscale = scale;
        entry.yscale = u;
        const double midY = (l.field.top + l.field.bottom) / 2;
        d.text(kFont, l.field.left + 16 * u, midY, text_, entry);
        if (caretOn) {
            // Uses the squeezed scale, so the caret stays right behind the text and inside the
            // field.
            const double x = l.field.left + 16 * u + size.x * scale + 2 * u;
            d.rect({x, midY - 24 * u, x + 3 * u, midY + 24 * u}, corners(kInk));
        }
        button(l.cancel, kCancelColors, armed_ == Button::Cancel, "Cancel");
        button(l.ok, kOkColors, armed_ == Button::Ok, "OK");
    } else {
        double y = l.linesY;
        for (const std::string& line : lines_) {
            d.text(kFont, cx, y, line, centred);
            // The same line height that layout() reserved, which keeps the last line above the
            // button.
            y += kLineHeight * u;
        }
        button(l.ok, kOkColors, armed_ == Button::Ok, "OK");
    }
}

}  // namespace aircup::sdl
