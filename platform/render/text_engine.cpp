/*
 * Turns UTF-8 text into textured quads, drawing glyphs on first use into one RGBA atlas that also
 * holds pictures and a white block for flat fills. Text is decoded, broken into lines at unscaled
 * size, then placed with scale and alignment applied. The atlas lives in CPU memory and
 * UploadTexture sends its changed rows to GL, so it has to run after layout and before drawing.
 * When the atlas grows or starts afresh, all cached places are dropped, and texture coordinates
 * handed out earlier no longer fit it.
 */
#include "platform/render/text_engine.h"

#include "platform/log/log.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace drav::render {

namespace {

constexpr int kWhiteBlock = 4;  // texels at the atlas origin kept white for flat fills
constexpr int kPad = 1;         // empty texels between glyphs against filtering bleed

// Besides spaces and tabs, a line may break after any character in these East Asian ranges, since
// such text often runs on without spaces. Latin words are kept whole where an earlier break
// exists.
bool IsBreakableAfter(char32_t c) {
    return c == U' ' || c == U'\t' || (c >= 0x3000 && c <= 0x9FFF) ||
           (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xFF00 && c <= 0xFFEF);
}

// Packs the character into the low 32 bits, the size from bit 32, bold at bit 55 and the face from
// bit 56. The fields stay apart while size is below 2^23 and face below 256; Layout and Measure
// clamp size to 4..256.
std::uint64_t GlyphKey(int face, int size, bool bold, char32_t c) {
    return (static_cast<std::uint64_t>(face) << 56) | (static_cast<std::uint64_t>(bold) << 55) |
           (static_cast<std::uint64_t>(size) << 32) | c;
}

}  // namespace

// Does not fail on bad input: each byte that cannot start or complete a character becomes U+FFFD
// and decoding goes on from the next byte.
std::vector<char32_t> DecodeUtf8(std::string_view s) {
    std::vector<char32_t> out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        auto b = static_cast<unsigned char>(s[i]);
        int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= s.size()) {
            if (extra != 0) {  // a stray continuation byte or a truncated sequence
                out.push_back(0xFFFD);
                ++i;
                continue;
            }
        }
        // The mask keeps the lead byte's payload: 5, 4 or 3 bits for 1, 2 or 3 extra bytes. For E3
        // 81 82 it leaves 3, and the loop then builds 0xC1 and 0x3042.
        char32_t c = extra == 0 ? b : (b & (0x3F >> extra));
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            auto cb = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            if ((cb & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            c = (c << 6) | (cb & 0x3F);
        }
        if (!ok || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            out.push_back(0xFFFD);
            // Steps over one byte, not the whole claimed length, so good characters behind a
            // broken lead survive: E3 41 42 gives U+FFFD, A, B.
            ++i;
            continue;
        }
        out.push_back(c);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

std::vector<std::string> TextEngine::DefaultFontDirs() {
    return {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/opentype/noto",
            "/usr/share/fonts/truetype/noto", "/usr/share/fonts/opentype/noto-cjk"};
}

// Touches no GL state, so an engine can be made before a context exists. The white block is ready
// even if no font ever loads, which flat fills depend on.
TextEngine::TextEngine() { ResetAtlas(); }

// Fonts must be closed before TTF_Quit. Deleting the texture needs the GL context to be current
// still.
TextEngine::~TextEngine() {
    for (Face& f : faces_) {
        for (auto& [size, font] : f.sizes) TTF_CloseFont(font);
        for (auto& [size, font] : f.boldSizes) TTF_CloseFont(font);
    }
    if (ttfStarted_) TTF_Quit();
    if (texture_) glDeleteTextures(1, &texture_);
}

void TextEngine::Init(const std::vector<std::string>& dirs) {
    if (!ttfStarted_) {
        if (TTF_Init() != 0) {
            Log::Error(std::string("text: SDL_ttf failed to start (") + TTF_GetError() +
                       "); no text will be drawn");
            return;
        }
        ttfStarted_ = true;
    }
    auto find = [&](const char* file) -> std::string {
        for (const std::string& d : dirs) {
            std::filesystem::path p = std::filesystem::path(d) / file;
            std::error_code ec;
            if (std::filesystem::is_regular_file(p, ec)) return p.string();
        }
        return {};
    };
    std::string latin = find("DejaVuSans.ttf");
    std::string latinBold = find("DejaVuSans-Bold.ttf");
    std::string cjk = find("NotoSansCJK-Regular.ttc");
    std::string cjkBold = find("NotoSansCJK-Bold.ttc");
    if (latin.empty())
        Log::Error(
            "text: font DejaVuSans.ttf not found (package fonts-dejavu-core); Latin and Cyrillic "
            "fall back");
    else
        faces_.push_back({latin, 0, {}, latinBold, {}});
    if (cjk.empty()) {
        Log::Error(
            "text: font NotoSansCJK-Regular.ttc not found (package fonts-noto-cjk); Japanese and "
            "Korean "
            "text will not show");
    } else {
        fallbackFace_ = static_cast<int>(faces_.size());
        faces_.push_back({cjk, 0, {}, cjkBold, {}});
    }
    // A face that will not open is as good as missing.
    for (std::size_t i = 0; i < faces_.size();) {
        // This is more than a test: FaceFor asks a face through one of its open regular sizes and
        // passes over a face with none, so each face kept here must have at least one open.
        if (FontAt(static_cast<int>(i), 24)) {
            ++i;
            continue;
        }
        Log::Error("text: cannot open font " + faces_[i].path + " (" + TTF_GetError() + ")");
        faces_.erase(faces_.begin() + static_cast<std::ptrdiff_t>(i));
        // Erasing shifts later faces down, so the fallback index has to follow: if Latin at 0
        // fails, the CJK face moves from 1 to 0. The loop index stays put to test the face that
        // moved in.
        if (fallbackFace_ == static_cast<int>(i))
            fallbackFace_ = -1;
        else if (fallbackFace_ > static_cast<int>(i))
            --fallbackFace_;
    }
    if (faces_.empty()) Log::Error("text: no font available; the game runs on without text");
}

// Opens a face once per size and weight and keeps it until the destructor closes it, so callers
// must not. Failures are not cached, so a later call tries again. `face` must be a valid index.
TTF_Font* TextEngine::FontAt(int face, int size, bool bold) {
    Face& f = faces_[static_cast<std::size_t>(face)];
    auto& sizes = bold ? f.boldSizes : f.sizes;
    auto it = sizes.find(size);
    if (it != sizes.end()) return it->second;
    TTF_Font* font = nullptr;
    if (bold && !f.boldPath.empty()) font = TTF_OpenFontIndex(f.boldPath.c_str(), size, f.index);
    if (bold && !font) {
        // No bold file, or one that will not open: the regular face, emboldened.
        font = TTF_OpenFontIndex(f.path.c_str(), size, f.index);
        if (font) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    }
    if (!bold) font = TTF_OpenFontIndex(f.path.c_str(), size, f.index);
    if (font) sizes.emplace(size, font);
    return font;
}

// Faces are tried in the order Init added them, so Latin wins wherever both cover a character. Any
// open size will do, because coverage does not depend on size. Returns -1 when no face has it.
int TextEngine::FaceFor(char32_t c) const {
    for (std::size_t i = 0; i < faces_.size(); ++i) {
        auto it = faces_[i].sizes.begin();
        if (it != faces_[i].sizes.end() &&
            TTF_GlyphIsProvided32(it->second, static_cast<Uint32>(c)))
            return static_cast<int>(i);
    }
    return -1;
}

// Invalidates Glyph pointers and texture coordinates given out before. Glyphs and pictures are
// drawn again when next asked for. Packing resumes at x = 5, right of the white block and its pad,
// and all rows are marked for upload.
void TextEngine::ResetAtlas() {
    atlas_.assign(static_cast<std::size_t>(size_) * size_ * 4, 0);
    for (int y = 0; y < kWhiteBlock; ++y)
        for (int x = 0; x < kWhiteBlock; ++x)
            std::fill_n(&atlas_[static_cast<std::size_t>((y * size_ + x) * 4)], 4,
                        std::uint8_t{255});
    glyphs_.clear();
    images_.clear();
    shelfX_ = kWhiteBlock + kPad;
    shelfY_ = 0;
    shelfH_ = kWhiteBlock;
    dirty_ = true;
    dirtyTop_ = 0;
    dirtyBottom_ = size_;
}

bool TextEngine::Grow() {
    if (size_ >= kLargestAtlasSize) return false;
    size_ *= 2;
    Log::Info("text: glyph atlas grown to " + std::to_string(size_) + " texels");
    ResetAtlas();
    return true;
}

// Points at the middle of the white block, two texels from its edges, so linear filtering reads
// only white. The value depends on the atlas size and must be fetched again after a growth.
void TextEngine::WhiteUv(float& u, float& v) const { u = v = (kWhiteBlock * 0.5f) / size_; }

// Fills shelves from left to right and opens a new one below the tallest item when the row is
// full. In a 256 atlas with shelfX_ at 250, a width of 10 needs 261, so it moves down. x and y are
// set only on success; on failure the caller decides whether to grow.
bool TextEngine::Pack(int w, int h, int& x, int& y) {
    if (w + kPad > size_ || h + kPad > size_) return false;
    if (shelfX_ + w + kPad > size_) {
        shelfY_ += shelfH_ + kPad;
        shelfX_ = 0;
        shelfH_ = 0;
    }
    if (shelfY_ + h + kPad > size_) return false;
    x = shelfX_;
    y = shelfY_;
    shelfX_ += w + kPad;
    shelfH_ = std::max(shelfH_, h);
    return true;
}

// The pointer leads into glyphs_ and may dangle after the next call, which can reset the atlas, so
// read it at once. Characters no face covers share the U+FFFD glyph of their size and weight; null
// means that is missing too or the font would not open.
const TextEngine::Glyph* TextEngine::GlyphFor(char32_t c, int size, bool bold) {
    int face = FaceFor(c);
    if (face < 0) {
        c = 0xFFFD;
        face = FaceFor(c);
        if (face < 0) return nullptr;
    }
    std::uint64_t key = GlyphKey(face, size, bold, c);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return &it->second;
    TTF_Font* font = FontAt(face, size, bold);
    if (!font) return nullptr;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
    TTF_GlyphMetrics32(font, static_cast<Uint32>(c), &minx, &maxx, &miny, &maxy, &adv);
    Glyph g;
    g.advance = static_cast<float>(adv);
    SDL_Surface* raw =
        TTF_RenderGlyph32_Blended(font, static_cast<Uint32>(c), SDL_Color{255, 255, 255, 255});
    SDL_Surface* s = raw ? SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (raw) SDL_FreeSurface(raw);
    if (s) {
        // The surface spans the line from the ascent down, starting at the pen (or left
        // of it for negative bearings); keep only the inked box.
        int x0 = s->w, x1 = -1, y0 = s->h, y1 = -1;
        auto alpha = [&](int x, int y) {
            return static_cast<const std::uint8_t*>(s->pixels)[y * s->pitch + x * 4 + 3];
        };
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x)
                if (alpha(x, y)) {
                    x0 = std::min(x0, x);
                    x1 = std::max(x1, x);
                    y0 = std::min(y0, y);
                    y1 = std::max(y1, y);
                }
        // A glyph without ink, such as a space, leaves x1 at -1. It takes no atlas room and is
        // cached for its advance alone.
        if (x1 >= 0) {
            int w = x1 - x0 + 1, h = y1 - y0 + 1, ax = 0, ay = 0;
            if (!Pack(w, h, ax, ay)) {
                SDL_FreeSurface(s);
                // Either branch empties the atlas, so the glyph is rendered again from the start;
                // the surface is freed first because the retry makes its own.
                if (!Grow()) {
                    Log::WarnOnce("text-atlas-full", "text: glyph atlas full, starting it afresh");
                    ResetAtlas();
                }
                return GlyphFor(c, size, bold);
            }
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    std::uint8_t* p =
                        &atlas_[static_cast<std::size_t>(((ay + y) * size_ + ax + x) * 4)];
                    p[0] = p[1] = p[2] = 255;
                    p[3] = alpha(x0 + x, y0 + y);
                }
            g.x = ax;
            g.y = ay;
            g.w = w;
            g.h = h;
            // The surface starts at the pen, or at minx when that is negative. With minx = -2 and
            // x0 = 0, left is -2; with minx = 1 and x0 = 1, it is 1.
            g.left = static_cast<float>(std::min(minx, 0) + x0);
            g.top = static_cast<float>(TTF_FontAscent(font) - y0);
            dirtyTop_ = dirty_ ? std::min(dirtyTop_, ay) : ay;
            dirtyBottom_ = dirty_ ? std::max(dirtyBottom_, ay + h) : ay + h;
            dirty_ = true;
        }
        SDL_FreeSurface(s);
    }
    return &glyphs_.emplace(key, g).first->second;
}

// Pictures are cached by address, so changing pixels in place would not show. Unlike glyphs, a
// picture that finds no room in the largest atlas is refused instead of clearing it, which keeps
// coordinates already in use valid.
bool TextEngine::AtlasImage(const std::shared_ptr<const SpriteImage>& image, float& u0, float& v0,
                            float& u1, float& v1) {
    if (!image) return false;
    const SpriteImage& img = *image;
    if (img.width <= 0 || img.height <= 0 ||
        img.rgba.size() !=
            static_cast<std::size_t>(img.width) * static_cast<std::size_t>(img.height) * 4)
        return false;
    auto it = images_.find(&img);
    if (it == images_.end()) {
        int ax = 0, ay = 0;
        if (!Pack(img.width, img.height, ax, ay)) {
            if (Grow()) return AtlasImage(image, u0, v0, u1, v1);
            Log::WarnOnce("sprite-atlas-full", "canvas: picture does not fit the atlas");
            return false;
        }
        for (int y = 0; y < img.height; ++y)
            std::copy_n(&img.rgba[static_cast<std::size_t>(y * img.width * 4)], img.width * 4,
                        &atlas_[static_cast<std::size_t>(((ay + y) * size_ + ax) * 4)]);
        dirtyTop_ = dirty_ ? std::min(dirtyTop_, ay) : ay;
        dirtyBottom_ = dirty_ ? std::max(dirtyBottom_, ay + img.height) : ay + img.height;
        dirty_ = true;
        it = images_.emplace(&img, Placed{ax, ay, img.width, img.height, image}).first;
    }
    const float inv = 1.0f / size_;
    // Half a texel in from the edges, so neighbours never bleed in when filtering.
    u0 = (static_cast<float>(it->second.x) + 0.5f) * inv;
    u1 = (static_cast<float>(it->second.x + it->second.w) - 0.5f) * inv;
    v0 = (static_cast<float>(it->second.y + it->second.h) - 0.5f) * inv;
    v1 = (static_cast<float>(it->second.y) + 0.5f) * inv;
    return true;
}

// Takes the tallest line skip among the faces that matter. The fallback face counts only when the
// text uses it or it is the sole face, so plain Latin lines are not spread apart by it.
float TextEngine::LineHeight(int size, bool anyFallback) {
    float h = 0;
    for (int f = 0; f < static_cast<int>(faces_.size()); ++f) {
        if (f == fallbackFace_ && !anyFallback && faces_.size() > 1) continue;
        if (TTF_Font* font = FontAt(f, size))
            h = std::max(h, static_cast<float>(TTF_FontLineSkip(font)));
    }
    return h;
}

// Greedy wrapping in unscaled units; maxWidth of 0 or less turns it off. There is at least one
// line, even for empty text, and a trailing newline adds an empty one.
std::vector<TextEngine::Line> TextEngine::BreakLines(const std::vector<char32_t>& text, int size,
                                                     bool bold, float maxWidth) {
    std::vector<Line> lines(1);
    std::size_t lastBreak = 0;  // index in the current line after which it may break, 0 = none
    float widthAtBreak = 0;
    for (char32_t c : text) {
        if (c == U'\n') {
            lines.emplace_back();
            lastBreak = 0;
            continue;
        }
        const Glyph* g = GlyphFor(c, size, bold);
        float adv = g ? g->advance : 0;
        Line& cur = lines.back();
        if (maxWidth > 0 && cur.width + adv > maxWidth && !cur.chars.empty()) {
            Line next;
            // With advances of 10 and maxWidth 45, "ab cd" overflows at d: "c" moves on with width
            // 10, "ab " is trimmed to width 20, and d joins c. Without an earlier break the word
            // is split right here.
            if (lastBreak > 0) {
                next.chars.assign(cur.chars.begin() + static_cast<std::ptrdiff_t>(lastBreak),
                                  cur.chars.end());
                next.width = cur.width - widthAtBreak;
                cur.chars.resize(lastBreak);
                cur.width = widthAtBreak;
            }
            // Spaces at a break are not drawn at either line's edge.
            while (!cur.chars.empty() && cur.chars.back() == U' ') {
                cur.chars.pop_back();
                const Glyph* space = GlyphFor(U' ', size, bold);
                cur.width -= space ? space->advance : 0;
            }
            lines.push_back(std::move(next));
            lastBreak = 0;
            if (c == U' ' && lines.back().chars.empty()) continue;
        }
        // Fetched anew because push_back may have moved the lines, leaving cur dangling.
        Line& line = lines.back();
        line.chars.push_back(c);
        line.width += adv;
        if (IsBreakableAfter(c)) {
            lastBreak = line.chars.size();
            widthAtBreak = line.width;
        }
    }
    return lines;
}

// Wraps at unscaled size and scales the result, so maxWidth 200 at scale 2 wraps at 100. Also
// draws the glyphs into the atlas, which may grow it. Empty text still measures one line high.
void TextEngine::Measure(std::string_view text, const TextStyle& style, float maxWidth,
                         float& width, float& height) {
    width = height = 0;
    if (!hasFont()) return;
    int size = std::clamp(style.size, 4, 256);
    auto chars = DecodeUtf8(text);
    bool anyFallback = std::any_of(chars.begin(), chars.end(),
                                   [&](char32_t c) { return FaceFor(c) == fallbackFace_; });
    const float k = style.scale > 0 ? style.scale : 1.0f;
    auto lines = BreakLines(chars, size, style.bold, style.wrap ? maxWidth / k : 0);
    for (const Line& l : lines) width = std::max(width, l.width * k);
    height =
        static_cast<float>(lines.size()) * LineHeight(size, anyFallback) * style.lineSpacing * k;
}

void TextEngine::Layout(std::string_view text, PixelRect rect, const TextStyle& style,
                        std::vector<GlyphQuad>& out) {
    if (!hasFont() || text.empty()) return;
    int size = std::clamp(style.size, 4, 256);
    auto chars = DecodeUtf8(text);
    bool anyFallback = std::any_of(chars.begin(), chars.end(),
                                   [&](char32_t c) { return FaceFor(c) == fallbackFace_; });
    const float k = style.scale > 0 ? style.scale : 1.0f;
    auto lines = BreakLines(chars, size, style.bold, style.wrap ? rect.w / k : 0);
    float lineH = LineHeight(size, anyFallback) * style.lineSpacing * k;
    float blockH = lineH * static_cast<float>(lines.size());
    float top = rect.y + rect.h;  // y up: the rectangle's top edge
    // With a rectangle 100 high and a block of 40, Middle lowers the top by 30 and Bottom by 60. A
    // block taller than the rectangle makes this negative and spills out above.
    if (style.vAlign == VAlign::Middle)
        top -= (rect.h - blockH) * 0.5f;
    else if (style.vAlign == VAlign::Bottom)
        top -= rect.h - blockH;
    // All faces share the first face's regular ascent, so mixed scripts sit on one baseline.
    TTF_Font* primary = FontAt(0, size);
    float ascent = primary ? static_cast<float>(TTF_FontAscent(primary)) * k : lineH * 0.8f;
    for (std::size_t li = 0; li < lines.size(); ++li) {
        const Line& line = lines[li];
        float pen = rect.x;
        if (style.hAlign == HAlign::Center)
            pen += (rect.w - line.width * k) * 0.5f;
        else if (style.hAlign == HAlign::Right)
            pen += rect.w - line.width * k;
        pen = std::round(pen);
        float baseline = std::round(top - static_cast<float>(li) * lineH - ascent);
        for (char32_t c : line.chars) {
            const Glyph* g = GlyphFor(c, size, style.bold);
            if (!g) continue;
            if (g->w > 0) {
                const float inv = 1.0f / static_cast<float>(size_);  // as it is after a growth
                GlyphQuad q;
                q.screen = {pen + g->left * k, baseline + (g->top - static_cast<float>(g->h)) * k,
                            static_cast<float>(g->w) * k, static_cast<float>(g->h) * k};
                q.u0 = static_cast<float>(g->x) * inv;
                q.u1 = static_cast<float>(g->x + g->w) * inv;
                // Atlas rows run downwards; the quad's bottom edge takes the glyph's last row.
                q.v0 = static_cast<float>(g->y + g->h) * inv;
                q.v1 = static_cast<float>(g->y) * inv;
                out.push_back(q);
            }
            pen += g->advance * k;
        }
    }
}

// The name changes when the atlas has grown, so ask for it each time before drawing. The texture
// is bound only when something is created or sent; callers must bind it themselves.
GLuint TextEngine::UploadTexture() {
    if (texture_ && textureSize_ != size_) {  // the atlas has grown
        glDeleteTextures(1, &texture_);
        texture_ = 0;
    }
    if (!texture_) {
        textureSize_ = size_;
        glGenTextures(1, &texture_);
        glBindTexture(GL_TEXTURE_2D, texture_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size_, size_, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        dirty_ = true;
        dirtyTop_ = 0;
        dirtyBottom_ = size_;
    }
    if (dirty_) {
        glBindTexture(GL_TEXTURE_2D, texture_);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        // Whole rows are sent, since the atlas is stored at full width and a narrower box would
        // need a row length set.
        int rows = std::min(dirtyBottom_, size_) - dirtyTop_;
        if (rows > 0)
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, dirtyTop_, size_, rows, GL_RGBA, GL_UNSIGNED_BYTE,
                            &atlas_[static_cast<std::size_t>(dirtyTop_) * size_ * 4]);
        dirty_ = false;
        dirtyTop_ = size_;
        dirtyBottom_ = 0;
    }
    return texture_;
}

}  // namespace drav::render
