#include "assets/names.hpp"
#include "assets/parts.hpp"
#include "assets/raster.hpp"
#include "assets/ui.hpp"

namespace aircup::art {

namespace {

// The statistics panel lays its rows out from its own position: labels from x, values up to
// x + 512, rows from y + 26 to y + 292, tabs above y. The images carry margins around that.
constexpr int kPanelW = 544, kPanelH = 332;
constexpr Vec2 kPanelOrigin{16, 8};
// The frame is placed at x + 448 and surrounds the panel.
constexpr int kFrameW = 560, kFrameH = 344;
constexpr Vec2 kFrameOrigin{472, 10};
// A tab covers its label's band: 120 wide from x + o - 10, 56 high from y - 48.
constexpr int kTabW = 120, kTabH = 56;
constexpr Vec2 kTabOrigin{10, 46};
// The tick box's right edge is the values' right edge, its top the row's top.
constexpr int kTick = 26;

Sheet panel(double k) {
    Sheet p(kPanelW, kPanelH, k);
    paintVertical(p, fill(p, roundRect({0, 0, double(kPanelW), double(kPanelH)}, 14)),
                  Color::hex(0xFFFFFF), Color::hex(0xE9EEF6));
    for (int row = 1; row < 8; ++row) {
        const double y = kPanelOrigin.y + 26 + row * 38.0 - 6;
        fillRect(p, {12, y, kPanelW - 12.0, y + 1}, withAlpha(Color::hex(0x1F3F8F), 0.15));
    }
    return p;
}

Sheet frame(double k) {
    Sheet p(kFrameW, kFrameH, k);
    Mask m = fill(p, roundRect({0, 0, double(kFrameW), double(kFrameH)}, 20));
    subtract(m, fill(p, roundRect({8, 8, kFrameW - 8.0, kFrameH - 8.0}, 14)));
    paintVertical(p, m, Color::hex(0x3A6FD8), Color::hex(0x1F3F8F));
    return p;
}

Sheet tab(bool selected, double k) {
    Sheet p(kTabW, kTabH, k);
    const Color top = selected ? Color::hex(0xFFFFFF) : Color::hex(0xC9D3E3);
    const Color bottom = selected ? Color::hex(0xFFFFFF) : Color::hex(0xAEBBD0);
    Mask m = fill(p, roundRect({1, 1, kTabW - 1.0, kTabH + 12.0}, 12));
    paint(p, m, Color::hex(0x1F3F8F));
    paintVertical(p, fill(p, roundRect({3, 3, kTabW - 3.0, kTabH + 12.0}, 10)), top, bottom);
    return p;
}

Sheet tick(bool on, double k) {
    Sheet p(kTick, kTick, k);
    paint(p, fill(p, roundRect({1, 1, kTick - 1.0, kTick - 1.0}, 5)), Color::hex(0x1F3F8F));
    paint(p, fill(p, roundRect({3.5, 3.5, kTick - 3.5, kTick - 3.5}, 3)), kWhite);
    if (on) drawCheck(p, {kTick / 2.0, kTick / 2.0}, kTick * 0.7, Color::hex(0x2E9E3E));
    return p;
}

}  // namespace

void addPanelImages(AssetRegistry& assets) {
    assets.addImage("optioncase", [=](double k) { return anchored(panel(k), kPanelOrigin); });
    assets.addImage("bordermain2", [=](double k) { return anchored(frame(k), kFrameOrigin); });
    assets.addImage("spr_highlight", [=](double k) { return anchored(tab(true, k), kTabOrigin); });
    assets.addImage("spr_not_highlight",
                    [=](double k) { return anchored(tab(false, k), kTabOrigin); });
    assets.addImage(std::string(assets::kCheckedFrames[0]), [=](double k) {
        return anchored(tick(false, k), {double(kTick), 0});
    });
    assets.addImage(std::string(assets::kCheckedFrames[1]), [=](double k) {
        return anchored(tick(true, k), {double(kTick), 0});
    });
}

}  // namespace aircup::art
