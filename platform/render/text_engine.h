#pragma once

#include "platform/graphics/sprite_image.h"
#include "platform/math/color.h"

#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace drav::render {

/// A rectangle in pixels, origin bottom-left like the touch positions.
struct PixelRect {
    float x = 0, y = 0, w = 0, h = 0;
};

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

/// How a block of text is set.
struct TextStyle {
    int size = 24;  ///< pixel size of the font
    Color color = Color::white();
    HAlign hAlign = HAlign::Left;
    VAlign vAlign = VAlign::Top;
    bool wrap = true;          ///< break lines at the rectangle's width
    float lineSpacing = 1.0f;  ///< multiple of the font's line height
    bool bold = false;         ///< drawn in the bold faces (DejaVu Sans Bold, Noto Sans CJK Bold)
    float scale = 1.0f;        ///< glyphs rendered at `size` and drawn this much larger
};

/// One glyph to draw: where on screen and where in the atlas (texture coordinates).
struct GlyphQuad {
    PixelRect screen;
    float u0, v0, u1, v1;
};

/// Decodes UTF-8; malformed bytes become U+FFFD.
std::vector<char32_t> DecodeUtf8(std::string_view text);

/// Fonts, glyph cache and layout for the canvas. Latin and Cyrillic come from DejaVu
/// Sans, anything it lacks (kana, hangul, CJK) from Noto Sans CJK, each with its bold face
/// for bold text (a face without its bold file is emboldened by SDL_ttf). Glyphs are rendered
/// once per face, size and code point into one RGBA atlas whose corner also holds a
/// white block, so text and flat rectangles share a texture and a draw. The atlas starts
/// at a size that holds the game's texts in one language and doubles once when it fills.
class TextEngine {
  public:
    /// The directories searched for the two font files, in order.
    static std::vector<std::string> DefaultFontDirs();

    TextEngine();
    ~TextEngine();
    TextEngine(const TextEngine&) = delete;
    TextEngine& operator=(const TextEngine&) = delete;

    /// Opens the fonts from `dirs`; each missing font is logged once. Works without GL.
    void Init(const std::vector<std::string>& dirs);
    /// True when at least one font opened: text can be drawn.
    bool hasFont() const { return !faces_.empty(); }
    /// True when the face for kana and hangul opened.
    bool hasFallback() const { return fallbackFace_ >= 0; }
    /// True when the Latin face's own bold file (DejaVuSans-Bold.ttf) opened.
    bool hasBoldFace() const { return !faces_.empty() && !faces_[0].boldPath.empty(); }

    /// Lays `text` out inside `rect`, appending one quad per visible glyph.
    void Layout(std::string_view text, PixelRect rect, const TextStyle& style,
                std::vector<GlyphQuad>& out);
    /// Width and height in pixels that `text` takes, unwrapped unless `maxWidth` > 0.
    void Measure(std::string_view text, const TextStyle& style, float maxWidth, float& width,
                 float& height);
    /// Index of the face that draws `c` (0 = DejaVu or the only one), −1 when none has it.
    int FaceFor(char32_t c) const;

    /// Atlas texels (RGBA) and size, for tests and upload.
    const std::vector<std::uint8_t>& atlasPixels() const { return atlas_; }
    int atlasSize() const { return size_; }
    /// Texture coordinates of the middle of the white block.
    void WhiteUv(float& u, float& v) const;
    /// Creates or updates the GL texture from the atlas; needs a current GL context.
    GLuint UploadTexture();
    /// Places a picture in the atlas (once per image) and gives its texture coordinates,
    /// v0 at the picture's bottom row; false when it cannot fit.
    bool AtlasImage(const std::shared_ptr<const SpriteImage>& image, float& u0, float& v0,
                    float& u1, float& v1);
    /// Glyphs rendered so far (cache entries).
    std::size_t cachedGlyphs() const { return glyphs_.size(); }

  private:
    static constexpr int kFirstAtlasSize = 1024, kLargestAtlasSize = 2048;
    struct Face {
        std::string path;
        int index;
        std::unordered_map<int, TTF_Font*> sizes;
        std::string boldPath;  ///< its bold file; empty: emboldened by SDL_ttf
        std::unordered_map<int, TTF_Font*> boldSizes;
    };
    struct Glyph {
        int x = 0, y = 0, w = 0, h = 0;  // atlas texels, y down
        float left = 0, top = 0;         // ink offset from pen and baseline (y up)
        float advance = 0;
    };
    struct Line {
        std::vector<char32_t> chars;
        float width = 0;
    };
    TTF_Font* FontAt(int face, int size, bool bold = false);
    const Glyph* GlyphFor(char32_t c, int size, bool bold = false);
    float LineHeight(int size, bool anyFallback);
    std::vector<Line> BreakLines(const std::vector<char32_t>& text, int size, bool bold,
                                 float maxWidth);
    bool Pack(int w, int h, int& x, int& y);
    void ResetAtlas();
    // Doubles a full atlas, emptied; false when it is at its largest already.
    bool Grow();

    std::vector<Face> faces_;
    int fallbackFace_ = -1;
    std::unordered_map<std::uint64_t, Glyph> glyphs_;
    struct Placed {
        int x, y, w, h;
        std::shared_ptr<const SpriteImage> keep;  // the key's address stays this image's
    };
    std::unordered_map<const SpriteImage*, Placed> images_;
    std::vector<std::uint8_t> atlas_;
    int size_ = kFirstAtlasSize;  // side of the atlas in texels
    int textureSize_ = 0;         // side of the GL texture made from it
    int shelfX_ = 0, shelfY_ = 0, shelfH_ = 0;
    bool dirty_ = true;
    int dirtyTop_ = 0, dirtyBottom_ = kLargestAtlasSize;
    GLuint texture_ = 0;
    bool ttfStarted_ = false;
};

}  // namespace drav::render
