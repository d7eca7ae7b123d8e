#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "assets/build.hpp"
#include "assets/flags.hpp"
#include "assets/names.hpp"
#include "tournament/catalogue.hpp"

namespace aircup {
namespace {

class AssetsTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        registry_ = new AssetRegistry;
        buildAssets(*registry_);
    }
    static void TearDownTestSuite() {
        delete registry_;
        registry_ = nullptr;
    }
    static const AssetRegistry& reg() { return *registry_; }

  private:
    static AssetRegistry* registry_;
};
AssetRegistry* AssetsTest::registry_ = nullptr;

// Every image the screens name, by the names the game's rules and its screens use.
constexpr std::string_view kNamedImages[] = {
    "Headline",
    "Headline2",
    "obj2014",
    "shinyexperiment",
    "playbutton",
    "settingsbutton",
    "spr_play",
    "spr_settings",
    "playduration",
    "difficultybutton",
    "randomgroupsbutton",
    "resolutionbutton",
    "soundbutton",
    "settingsback",
    "star",
    "halfstar",
    "emptystar",
    "vssprite",
    "gold",
    "silver",
    "bronze",
    "spr_ff",
    "spr_gotit",
    "spr_holdtozoom",
    "spr_holdtozoom2",
    "spr_outline",
    "magnifier",
    "quit_obj",
    "yesobj",
    "gotowc",
    "spr_lost",
    "redcorss",
    "pickbutton",
    "pickerlabel",
    "spr_singleplayer",
    "spr_multiplayer",
    "spr_tutorialmult",
    "groupmtext",
    "groupmtext2",
    "spr_anonymous",
    "optioncase",
    "bordermain2",
    "spr_highlight",
    "spr_not_highlight",
    "spr_checked",
    "spr_checked_1",
    "spr_ball",
    "spr_ball2",
    "spr_ballspawn",
    "spr_ballspawn2",
    "spr_G",
    "spr_O",
    "spr_A",
    "spr_L",
    "spr_u",
    "spr_G2",
    "spr_O2",
    "spr_A2",
    "spr_L2",
    "spr_u2",
};

TEST_F(AssetsTest, EveryNamedImageExistsAndShowsSomething) {
    std::vector<std::string> names(std::begin(kNamedImages), std::end(kNamedImages));
    for (const char* set : {"backgroundhd", "backgroundsd"}) {
        for (int i = 1; i <= 10; ++i) {
            const std::string n = std::string(set) + (i > 1 ? std::to_string(i) : "");
            names.push_back(n);
            if (i <= 6) names.push_back(n + "end");
        }
    }
    for (const auto& n : assets::kNationImages) {
        names.emplace_back(n.flag);
        names.emplace_back(n.large);
        names.emplace_back(n.small);
    }
    for (const auto& name : names) {
        const ImageAsset* img = reg().image(name);
        ASSERT_NE(img, nullptr) << name;
        EXPECT_FALSE(img->pixels.empty()) << name;
        int opaque = 0;
        for (int y = 0; y < img->pixels.height(); ++y)
            for (int x = 0; x < img->pixels.width(); ++x)
                opaque += img->pixels.at(x, y).a > 0;
        EXPECT_GT(opaque, 0) << name << " is fully transparent";
    }
}

TEST_F(AssetsTest, PaddleSetsFollowTheCatalogueOrderAndSizes) {
    EXPECT_EQ(assets::kNationImages.front().large, "sAlgeria");
    EXPECT_EQ(assets::kNationImages.front().small, "halgeria");
    EXPECT_EQ(assets::kNationImages.back().large, "susa");
    EXPECT_EQ(assets::kNationImages.back().small, "husa");
    for (const Nation& n : kCatalogue)
        EXPECT_EQ(assets::kNationImages[n.paddleOrder].nation, n.name);
    for (int i = 0; i < kNations; ++i)
        EXPECT_EQ(art::flagNation(i), assets::kNationImages[i].nation);

    const int small =
        static_cast<int>(std::lround(assets::kLargePaddleSize * assets::kSmallSetScale));
    std::set<std::string_view> names;
    for (const auto& n : assets::kNationImages) {
        names.insert(n.large);
        names.insert(n.small);
        names.insert(n.flag);
        const ImageAsset& large = *reg().image(n.large);
        const ImageAsset& smallImg = *reg().image(n.small);
        EXPECT_EQ(large.width(), assets::kLargePaddleSize) << n.large;
        EXPECT_EQ(large.height(), assets::kLargePaddleSize) << n.large;
        EXPECT_EQ(smallImg.width(), small) << n.small;
        EXPECT_EQ(smallImg.height(), small) << n.small;
        EXPECT_DOUBLE_EQ(large.origin.x, large.width() / 2);
        EXPECT_DOUBLE_EQ(smallImg.origin.y, smallImg.height() / 2);
        // Round faces: the corners are clear, the centre is solid.
        EXPECT_EQ(large.pixels.at(0, 0).a, 0) << n.large;
        EXPECT_EQ(large.pixels.at(large.pixels.width() / 2, large.pixels.height() / 2).a, 255);
    }
    EXPECT_EQ(names.size(), 3u * kNations) << "image names must be unique";
}

// A copy-paste slip in the flag table would give two nations the same flag.
TEST_F(AssetsTest, EveryNationHasItsOwnFlag) {
    std::set<std::vector<std::uint8_t>> seen;
    for (const auto& n : assets::kNationImages) {
        const Pixmap& p = reg().image(n.flag)->pixels;
        EXPECT_EQ(p.width(), assets::kFlagWidth);
        EXPECT_EQ(p.height(), assets::kFlagHeight);
        EXPECT_TRUE(
            seen.insert(std::vector<std::uint8_t>(p.data(), p.data() + p.pitch() * p.height()))
                .second)
            << n.nation << " looks like another nation";
    }
}

struct SizeCase {
    std::string_view name;
    int width, height;
    double originX, originY;
};

// Sizes and origins that the screens' tap areas, spacings and tiling rely on.
constexpr SizeCase kSizes[] = {
    {"spr_ff", 280, 180, 280, 0},             // drawn by its top-right corner, fills the tap area
    {"spr_gotit", 280, 180, 140, 90},         // fills the dismiss area
    {"magnifier", 64, 64, 0, 0},              // hit square runs from its corner
    {"spr_outline", 576, 384, 0, 0},          // 0.711 of an 810 x 540 inset
    {"spr_ball", 98, 98, 49, 49},             // ball radius 49
    {"spr_ball2", 66, 66, 33, 33},            // ball radius 33
    {"redcorss", 267, 267, 133.5, 133.5},     // covers a large paddle face
    {"spr_anonymous", 179, 179, 89.5, 89.5},  // stands in for a small paddle face
    {"backgroundhd", 960, 72, 0, 0},          // half the 1920 pitch, one band of three
    {"backgroundsd", 640, 48, 0, 0},
    {"backgroundhd7", 4, 220, 4, 0},    // halfway line hangs from its point
    {"backgroundhd8", 4, 220, 4, 220},  // and stands on it
    {"backgroundsd7", 3, 147, 3, 0},
    {"backgroundhd9", 8, 64, 4, 64},  // goal line pieces centred on the border line
    {"backgroundhd10", 8, 64, 4, 0},
    {"backgroundsd10", 6, 43, 3, 0},
    {"backgroundhd5end", 960, 59, 0, 59},  // the boards above the top touch line
    {"backgroundsd6end", 640, 40, 0, 0},   // and below the bottom one
};

TEST_F(AssetsTest, SizesAndOriginsFitTheLayouts) {
    for (const auto& c : kSizes) {
        const ImageAsset* img = reg().image(c.name);
        ASSERT_NE(img, nullptr) << c.name;
        EXPECT_EQ(img->pixels.width(), c.width) << c.name;
        EXPECT_EQ(img->pixels.height(), c.height) << c.name;
        EXPECT_NEAR(img->origin.x, c.originX, 1e-9) << c.name;
        EXPECT_NEAR(img->origin.y, c.originY, 1e-9) << c.name;
    }
    // The rating stars stand a quarter of a large face apart.
    for (const char* s : {"star", "halfstar", "emptystar"})
        EXPECT_LT(reg().image(s)->width(), assets::kLargePaddleSize / 4.0) << s;
    // The small goal letters are the small set's share of the large ones.
    for (int i = 0; i < 5; ++i) {
        const ImageAsset& big = *reg().image(assets::kGoalLetters[i]);
        const ImageAsset& little = *reg().image(assets::kGoalLettersSmall[i]);
        EXPECT_NEAR(little.width(), big.width() * assets::kSmallSetScale, 1);
    }
}

// On a dense display the art is drawn again at the display's scale: every image keeps its size
// and origin in units (layout and the state dump read them), gains the pixels of that scale,
// and shows the same picture: its coverage, cell by cell of a 4 x 4 grid, is that of the image
// at one pixel a unit. Art drawn only into canvases of its own pixels stays at 1.
TEST_F(AssetsTest, AtADenseDisplaysScaleEveryImageKeepsItsUnitsAndShowsTheSamePicture) {
    AssetRegistry dense;
    buildAssets(dense);
    auto coverage = [](const Pixmap& p) {
        std::array<double, 16> cells{};
        std::array<int, 16> counts{};
        for (int y = 0; y < p.height(); ++y)
            for (int x = 0; x < p.width(); ++x) {
                const int cell = (y * 4 / p.height()) * 4 + x * 4 / p.width();
                cells[cell] += p.at(x, y).a / 255.0;
                ++counts[cell];
            }
        for (int i = 0; i < 16; ++i)
            cells[i] /= std::max(1, counts[i]);
        return cells;
    };
    for (double k : {1.25, 2.0}) {
        for (std::string_view name : reg().imageNames()) {
            const ImageAsset& plain = *reg().image(name);
            const Pixmap plainPixels = *reg().pixels(name);
            double madeAt = 0;
            const Pixmap& scaled = *dense.pixels(name, k, &madeAt);
            const ImageAsset& shown = *dense.image(name);
            const std::string what = std::string(name) + " at " + std::to_string(k);
            EXPECT_EQ(shown.width(), plain.width()) << what;
            EXPECT_EQ(shown.height(), plain.height()) << what;
            EXPECT_EQ(shown.origin.x, plain.origin.x) << what;
            EXPECT_EQ(shown.origin.y, plain.origin.y) << what;
            const bool pitchPiece = name.starts_with("background");
            EXPECT_EQ(madeAt, pitchPiece ? 1 : k) << what;
            EXPECT_EQ(scaled.width(), std::lround(plain.width() * madeAt)) << what;
            EXPECT_EQ(scaled.height(), std::lround(plain.height() * madeAt)) << what;
            const auto a = coverage(plainPixels), b = coverage(scaled);
            for (int i = 0; i < 16; ++i)
                EXPECT_NEAR(a[i], b[i], 0.08) << what << ", cell " << i;
        }
    }
}

TEST_F(AssetsTest, SoundsAreShortAndNeverClip) {
    for (auto name : assets::kSounds) {
        const SoundAsset* s = reg().sound(name);
        ASSERT_NE(s, nullptr) << name;
        EXPECT_EQ(s->sampleRate, 44100) << name;
        ASSERT_FALSE(s->samples.empty()) << name;
        EXPECT_LT(s->seconds(), 1.0) << name;
        int peak = 0;
        for (auto v : s->samples)
            peak = std::max(peak, std::abs(int(v)));
        EXPECT_GT(peak, 3000) << name << " is too quiet to hear";
        EXPECT_LT(peak, 32000) << name << " reaches full scale";
        // Ends at rest, so stopping the sound does not click.
        EXPECT_LT(std::abs(int(s->samples.back())), 200) << name;
    }
}

TEST_F(AssetsTest, FontsPointToFilesOnThisMachine) {
    ASSERT_EQ(reg().fonts().size(), assets::kFonts.size());
    for (auto name : assets::kFonts) {
        const FontAsset* f = reg().font(name);
        ASSERT_NE(f, nullptr) << name;
        EXPECT_GT(f->pointSize, 0) << name;
        EXPECT_TRUE(std::filesystem::exists(f->file)) << name << ": " << f->file;
    }
    EXPECT_NEAR(reg().font("playfont_low")->pointSize,
                reg().font("largerscore")->pointSize * assets::kSmallSetScale, 1);
}

// Images are drawn when first asked for, once, and stay as they were first drawn.
TEST(AssetRegistryTest, AMakerDrawsItsImageOnceWhenFirstAskedFor) {
    AssetRegistry a;
    int drawn = 0;
    a.addImage("late", [&drawn] {
        ++drawn;
        return ImageAsset{Pixmap(3, 2), {1, 1}};
    });
    EXPECT_EQ(drawn, 0);
    EXPECT_EQ(a.imageCount(), 1u);
    const ImageAsset* first = a.image("late");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->width(), 3);
    EXPECT_EQ(a.image("late"), first);
    EXPECT_EQ(drawn, 1);
    EXPECT_EQ(a.image("missing"), nullptr);
}

TEST(AssetRegistryTest, HandedOverPixelsAreDrawnAgainWhenAskedFor) {
    AssetRegistry a;
    int drawn = 0;
    a.addImage("late", [&drawn] {
        ++drawn;
        return ImageAsset{Pixmap(3, 2, kWhite), {1, 1}};
    });
    a.addImage("given", ImageAsset{Pixmap(4, 4), {0, 0}});
    a.handOver("late");  // not drawn yet: nothing to hand over
    EXPECT_EQ(drawn, 0);
    EXPECT_EQ(a.pixels("late")->width(), 3);
    a.handOver("late");
    a.handOver("given");
    EXPECT_TRUE(a.image("late")->pixels.empty());
    EXPECT_EQ(a.image("late")->width(), 3);
    EXPECT_EQ(a.image("late")->height(), 2);
    EXPECT_EQ(a.image("late")->origin.x, 1);
    EXPECT_FALSE(a.image("given")->pixels.empty());
    EXPECT_EQ(a.pixels("late")->at(2, 1).r, 255);
    EXPECT_EQ(drawn, 2);
    EXPECT_EQ(a.pixels("missing"), nullptr);
}

// A display's scale is turned into few steps: none up to a little over 1, so every screen up
// to its own size keeps its pictures, eighths above that, and at most the cap.
TEST(AssetRegistryTest, ShownScalesAreStepsWithNoneUpToOne) {
    const struct {
        double shown, made;
    } cases[] = {{0.5, 1},  {1, 1}, {1.06, 1}, {1.0625, 1}, {1.07, 1.125},    {1.2389, 1.25},
                 {1.95, 2}, {2, 2}, {7, 3},    {-1, 1},     {std::nan(""), 1}};
    for (const auto& c : cases)
        EXPECT_EQ(AssetRegistry::imageScale(c.shown), c.made) << c.shown;
}

// An image is drawn again when it is asked for at another scale, keeping its units; one that
// draws only at 1 gives its pixels at 1 whatever is asked; the scale expected is the one an
// image asked for its size first is drawn at.
TEST(AssetRegistryTest, AnImageIsDrawnAtTheScaleAskedForAndKeepsOneSet) {
    AssetRegistry a;
    std::vector<double> asked;
    a.addImage("art", [&asked](double k) {
        asked.push_back(k);
        return ImageAsset{
            Pixmap(int(std::lround(10 * k)), int(std::lround(4 * k))), {5, 2}, {10, 4}};
    });
    int fixed = 0;
    a.addImage("tile", [&fixed] {
        ++fixed;
        return ImageAsset{Pixmap(6, 6), {0, 0}};
    });
    double madeAt = 0;
    EXPECT_EQ(a.pixels("art", 2, &madeAt)->width(), 20);
    EXPECT_EQ(madeAt, 2);
    EXPECT_EQ(a.pixels("art", 2)->width(), 20);
    EXPECT_EQ(a.pixels("art", 1.25)->width(), 13);
    EXPECT_EQ(asked, (std::vector<double>{2, 1.25}));
    EXPECT_EQ(a.image("art")->width(), 10);
    EXPECT_EQ(a.image("art")->origin.x, 5);
    a.handOver("art");
    EXPECT_EQ(a.pixels("art", 1.25)->width(), 13);
    EXPECT_EQ(asked.size(), 3u);
    EXPECT_EQ(a.pixels("tile", 2, &madeAt)->width(), 6);
    EXPECT_EQ(madeAt, 1);
    EXPECT_EQ(a.pixels("tile", 1.5)->width(), 6);
    EXPECT_EQ(fixed, 1);

    AssetRegistry b;
    b.addImage("art", [&asked](double k) {
        asked.push_back(k);
        return ImageAsset{Pixmap(int(std::lround(10 * k)), 4), {5, 2}, {10, 4}};
    });
    asked.clear();
    b.expectScale(1.5);
    EXPECT_EQ(b.image("art")->width(), 10);
    EXPECT_EQ(b.pixels("art", 1.5)->width(), 15);
    EXPECT_EQ(asked, (std::vector<double>{1.5}));
}

}  // namespace
}  // namespace aircup
