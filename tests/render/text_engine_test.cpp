/*
 * Checks the way from UTF-8 text to glyph quads: decoding, the choice of a font face, measuring,
 * wrapping, alignment and the atlas the quads point into. The fixture's tests share one engine, so
 * glyphs cached by one test are still there in the next, and cache checks compare with a count
 * taken just before. Tests that need an empty atlas or other font directories build an engine of
 * their own.
 */
#include "platform/render/text_engine.h"
#include "platform/log/log.h"
#include "platform/render/ui_renderer.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace drav::render {
namespace {

TEST(DecodeUtf8, DecodesEveryLengthAndReplacesBadBytes) {
    // Each bad byte gives one U+FFFD: the cut sequence E3 81 gives two, the surrogate ED A0 80
    // three. The literal with \x80 is split in two because the b after it would otherwise be read
    // as another hex digit.
    struct {
        const char* in;
        std::u32string out;
    } cases[] = {{"Az", U"Az"},
                 {"Жук", U"Жук"},
                 {"ひらがな", U"ひらがな"},
                 {"한국어", U"한국어"},
                 {"Łódź", U"Łódź"},
                 {"\xF0\x9F\x98\x80", U"\U0001F600"},
                 {"a\x80"
                  "b",
                  U"a\uFFFDb"},
                 {"\xE3\x81", U"\uFFFD\uFFFD"},
                 {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"}};  // a UTF-16 surrogate is not a character
    for (auto& c : cases) {
        auto got = DecodeUtf8(c.in);
        EXPECT_EQ(std::u32string(got.begin(), got.end()), c.out) << c.in;
    }
}

class TextEngineTest : public ::testing::Test {
  protected:
    // Runs once before the first test of the suite, so the fonts are loaded a single time for the
    // whole fixture.
    static void SetUpTestSuite() {
        engine = new TextEngine();
        engine->Init(TextEngine::DefaultFontDirs());
    }
    static void TearDownTestSuite() { delete engine; }
    static TextEngine* engine;
};
TextEngine* TextEngineTest::engine = nullptr;

TEST_F(TextEngineTest, EachLanguageOfTheGameFindsGlyphs) {
    ASSERT_TRUE(engine->hasFont());
    ASSERT_TRUE(engine->hasFallback());
    struct {
        const char* language;
        const char* text;
        bool needsFallback;
    } cases[] = {{"English", "Restore the generators", false},
                 {"Russian", "Почините генераторы", false},
                 {"Japanese", "はつでんきをなおせ", true},
                 {"Korean", "발전기를 고쳐라", true},
                 {"Polish", "Napraw generatory: żółć", false}};
    for (auto& c : cases) {
        for (char32_t ch : DecodeUtf8(c.text)) {
            if (ch == U' ' || ch == U':') continue;
            // Face 0 is the main font, a higher number means the fallback serves the character,
            // and a negative one that no face has it.
            int face = engine->FaceFor(ch);
            EXPECT_GE(face, 0) << c.language << " U+" << std::hex << static_cast<int>(ch);
            EXPECT_EQ(face != 0, c.needsFallback)
                << c.language << " U+" << std::hex << static_cast<int>(ch);
        }
        std::vector<GlyphQuad> quads;
        engine->Layout(c.text, {0, 0, 2000, 100}, {}, quads);
        std::size_t visible = 0;
        // Spaces move the pen but get no quad, while the colon does: "Restore the generators" has
        // 22 characters and gives 20 quads.
        for (char32_t ch : DecodeUtf8(c.text)) visible += (ch != U' ');
        EXPECT_EQ(quads.size(), visible) << c.language;
    }
}

TEST_F(TextEngineTest, GlyphsAreCachedOncePerFaceSizeAndCharacter) {
    std::vector<GlyphQuad> quads;
    engine->Layout("Cache test: ёжик", {0, 0, 1000, 100}, {}, quads);
    std::size_t cached = engine->cachedGlyphs();
    engine->Layout("Cache test: ёжик", {0, 0, 1000, 100}, {}, quads);
    EXPECT_EQ(engine->cachedGlyphs(), cached);
    TextStyle bigger;
    bigger.size = 40;
    engine->Layout("ё", {0, 0, 1000, 100}, bigger, quads);
    // One new glyph, because ё was cached at another size before. This holds as long as no other
    // test of the fixture draws ё at size 40.
    EXPECT_EQ(engine->cachedGlyphs(), cached + 1);
    // The atlas holds the glyph's coverage where its quad points.
    const GlyphQuad& q = quads.back();
    // Texture coordinates times the atlas size give pixels. The top row comes from v1 and the
    // bottom one from v0, since v1 is the smaller of the two here.
    int x0 = static_cast<int>(q.u0 * engine->atlasSize()),
        y0 = static_cast<int>(q.v1 * engine->atlasSize());
    int x1 = static_cast<int>(q.u1 * engine->atlasSize()),
        y1 = static_cast<int>(q.v0 * engine->atlasSize());
    // Four bytes make a pixel and the fourth holds the coverage, hence * 4 + 3.
    int inked = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            inked += engine->atlasPixels()[static_cast<std::size_t>(
                         (y * engine->atlasSize() + x) * 4 + 3)] > 128;
    EXPECT_GT(inked, 20);
}

// A scaled style measures and lays out as the larger size would, from the smaller
// size's glyphs.
TEST_F(TextEngineTest, ScaledTextTakesTheRoomOfTheLargerSize) {
    TextStyle big, scaled;
    big.size = 64;
    scaled.size = 32;
    scaled.scale = 2;
    float bw = 0, bh = 0, sw = 0, sh = 0;
    engine->Measure("Generator", big, 0, bw, bh);
    engine->Measure("Generator", scaled, 0, sw, sh);
    // Glyphs of size 32 doubled need not match those of size 64 to the pixel, so a twentieth of
    // the width is allowed.
    EXPECT_NEAR(sw, bw, bw * 0.05f);
    EXPECT_NEAR(sh, bh, bh * 0.05f);
    std::vector<GlyphQuad> quads;
    engine->Layout("Generator", {0, 0, 2000, 200}, scaled, quads);
    ASSERT_FALSE(quads.empty());
    // The box starts at x = 0, so the right edge of the last quad can be compared with the
    // measured width directly.
    EXPECT_NEAR(quads.back().screen.x + quads.back().screen.w, sw, sw * 0.08f);
}

// A name over a squad mate walking up to the camera is drawn at a new size every frame;
// its glyphs come from a few sizes, so the atlas neither grows nor starts afresh.
TEST(WorldTexts, ALabelComingCloserKeepsTheGlyphAtlasSmall) {
    // An engine of its own, because the limits below count glyphs from an empty cache.
    TextEngine fresh;
    fresh.Init(TextEngine::DefaultFontDirs());
    ASSERT_TRUE(fresh.hasFont());
    const int first = fresh.atlasSize();
    std::vector<GlyphQuad> quads;
    for (float size = 4; size <= 200; size += 0.5f) {
        TextStyle style;
        style.size = WorldTextRasterSize(size);
        style.scale = size / static_cast<float>(style.size);
        // The scale makes up what the raster size lacks. At size 200 the limit of 3.125 means
        // glyphs rastered at 64 or more, which keeps enlarged text from getting too coarse.
        EXPECT_LE(style.scale, 200.0f / 64);
        fresh.Layout("-CHRIS-", {0, 0, 4000, 400}, style, quads);
    }
    EXPECT_EQ(fresh.atlasSize(), first);
    EXPECT_LE(fresh.cachedGlyphs(), 7u * 6u);  // six characters at each of at most seven sizes
}

TEST_F(TextEngineTest, BoldTextComesFromTheBoldFacesWiderAndInkier) {
    ASSERT_TRUE(engine->hasBoldFace());
    // Per script: Latin, Cyrillic and Polish from DejaVu, kana and hangul from Noto CJK.
    for (const char* text : {"The last call", "Последний звонок", "Łódź", "最後の通話", "마지막"}) {
        SCOPED_TRACE(text);
        TextStyle regular, bold;
        regular.size = bold.size = 30;
        bold.bold = true;
        float rw = 0, rh = 0, bw = 0, bh = 0;
        engine->Measure(text, regular, 0, rw, rh);
        // Taken after the regular text was measured, since measuring caches glyphs too; what is
        // added from here on belongs to the bold faces.
        std::size_t before = engine->cachedGlyphs();
        engine->Measure(text, bold, 0, bw, bh);
        EXPECT_GT(engine->cachedGlyphs(), before) << "glyphs of their own";
        EXPECT_GE(bw, rw);
        EXPECT_EQ(bh, rh) << "one line height for both";
        // The bold glyphs cover more.
        auto ink = [](const std::vector<GlyphQuad>& quads) {
            float area = 0;
            for (const GlyphQuad& q : quads) area += q.screen.w * q.screen.h;
            return area;
        };
        std::vector<GlyphQuad> r, b;
        engine->Layout(text, {0, 0, 2000, 100}, regular, r);
        engine->Layout(text, {0, 0, 2000, 100}, bold, b);
        ASSERT_EQ(r.size(), b.size());
        EXPECT_GT(ink(b), ink(r));
    }
}

TEST_F(TextEngineTest, WrapsAtSpacesOrBetweenCjkCharactersAndAligns) {
    TextStyle style;
    style.size = 20;
    float w = 0, h = 0, oneLine = 0;
    // A width of 0 sets no limit, so this height is that of a single line and serves as the unit
    // below.
    engine->Measure("one two three four five", style, 0, w, oneLine);
    engine->Measure("one two three four five", style, 90, w, h);
    EXPECT_LE(w, 90);
    EXPECT_GE(h, 3 * oneLine);
    // Kana without a space in it: the lines have to break between characters.
    engine->Measure("はつでんきをなおせはつでんきをなおせ", style, 100, w, h);
    EXPECT_LE(w, 100);
    EXPECT_GT(h, 2 * oneLine);
    // Without wrapping the 90 limit no longer breaks the text, and the height is again exactly one
    // line.
    style.wrap = false;
    engine->Measure("one two three four five", style, 90, w, h);
    EXPECT_EQ(h, oneLine);

    // Returns the left edge of the laid out text and puts its upper edge in top. Screen y grows
    // upwards here, so the upper edge is the largest y + h.
    auto leftmost = [&](HAlign a, VAlign v, float& top) {
        TextStyle s;
        s.size = 20;
        s.hAlign = a;
        s.vAlign = v;
        std::vector<GlyphQuad> q;
        engine->Layout("Mid", {100, 100, 400, 200}, s, q);
        float x = 1e9f;
        top = -1e9f;
        for (auto& g : q) {
            x = std::min(x, g.screen.x);
            top = std::max(top, g.screen.y + g.screen.h);
        }
        return x;
    };
    float topUpper = 0, topMiddle = 0, topLower = 0;
    float left = leftmost(HAlign::Left, VAlign::Top, topUpper);
    float centre = leftmost(HAlign::Center, VAlign::Middle, topMiddle);
    float right = leftmost(HAlign::Right, VAlign::Bottom, topLower);
    // The box spans x from 100 to 500 and y from 100 to 300. Centred text begins somewhat left of
    // x = 300, and text aligned to the top has the highest upper edge.
    EXPECT_NEAR(left, 100, 3);
    EXPECT_GT(centre, 250);
    EXPECT_GT(right, centre);
    EXPECT_LE(topUpper, 300);
    EXPECT_GT(topUpper, topMiddle);
    EXPECT_GT(topMiddle, topLower);
    EXPECT_GE(topLower - 100, 0);
}

TEST(TextEngineFonts, MissingFontsAreReportedAndTextIsSkipped) {
    // The capture has to exist before Init, which is where the missing fonts are logged.
    Log::Capture log;
    TextEngine e;
    e.Init({"/nonexistent/fonts"});
    EXPECT_FALSE(e.hasFont());
    EXPECT_TRUE(log.Contains("DejaVuSans.ttf not found"));
    EXPECT_TRUE(log.Contains("NotoSansCJK-Regular.ttc not found"));
    std::vector<GlyphQuad> quads;
    e.Layout("nothing to draw", {0, 0, 100, 100}, {}, quads);
    EXPECT_TRUE(quads.empty());
}

TEST(TextEngineFonts, WithoutTheCjkFontLatinStillDraws) {
    TextEngine e;
    // This directory is expected to hold DejaVu but not the CJK font, so the main face loads and
    // the fallback stays absent.
    e.Init({"/usr/share/fonts/truetype/dejavu"});
    ASSERT_TRUE(e.hasFont());
    EXPECT_FALSE(e.hasFallback());
    std::vector<GlyphQuad> quads;
    e.Layout("Ok ひ", {0, 0, 300, 100}, {}, quads);
    EXPECT_EQ(quads.size(), 3u);  // "O", "k" and the replacement box for the kana
}

}  // namespace
}  // namespace drav::render
