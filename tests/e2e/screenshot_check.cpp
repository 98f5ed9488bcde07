// Checks a screenshot of the demo scene: something was drawn, the fire button has its
// colour, and every language line of the HUD put text on its panel.
#include "content/scenes/demo_hud.h"
#include "platform/render/png_image.h"

#include <cmath>
#include <cstdio>
#include <set>

using drav::render::Image;

namespace {

int failures = 0;

void Check(bool ok, const char* what, double value) {
    std::printf("%s %s (%g)\n", ok ? "ok  " : "FAIL", what, value);
    if (!ok) ++failures;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s shot.png\n", argv[0]);
        return 2;
    }
    Image img;
    if (!drav::render::ReadPng(argv[1], img)) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 2;
    }
    Check(img.width >= 640 && img.height >= 360, "picture size", img.width * 10000.0 + img.height);

    // Not blank: many distinct colours and real contrast.
    std::set<int> colours;
    double sum = 0, sum2 = 0;
    for (int y = 0; y < img.height; y += 2)
        for (int x = 0; x < img.width; x += 2) {
            const auto* p = img.At(x, y);
            colours.insert((p[0] >> 3) << 10 | (p[1] >> 3) << 5 | (p[2] >> 3));
            double l = 0.3 * p[0] + 0.59 * p[1] + 0.11 * p[2];
            sum += l;
            sum2 += l * l;
        }
    double n = (img.width / 2.0) * (img.height / 2.0);
    double sd = std::sqrt(sum2 / n - (sum / n) * (sum / n));
    Check(colours.size() > 200, "distinct colours", static_cast<double>(colours.size()));
    Check(sd > 20, "brightness spread", sd);

    // The fire button: solid colour left of its caption.
    auto fire = drav::content::HudFireButton(img.width, img.height);
    const auto* p = img.At(fire.x + 28, fire.y + 40);
    auto want = drav::content::kHudFireColor;
    double dist = std::fabs(p[0] - want.r * 255) + std::fabs(p[1] - want.g * 255) +
                  std::fabs(p[2] - want.b * 255);
    Check(dist < 12, "fire button colour distance", dist);

    // Each language line: light text pixels on the dark panel.
    for (int i = 0; i < 5; ++i) {
        auto box = drav::content::HudLanguageLine(i);
        int lit = 0, dark = 0;
        for (int y = box.y; y < box.y + box.h; ++y)
            for (int x = box.x; x < box.x + box.w; ++x) {
                const auto* q = img.At(x, y);
                if (q[0] > 170 && q[1] > 170 && q[2] > 170)
                    ++lit;
                else if (q[0] < 90 && q[1] < 90 && q[2] < 110)
                    ++dark;
            }
        char what[96];
        std::snprintf(what, sizeof what, "text pixels of \"%s\"",
                      drav::content::kHudLanguageLines[static_cast<std::size_t>(i)]);
        Check(lit > 150, what, lit);
        Check(dark > box.w * box.h / 3, "panel behind it", dark);
    }
    std::printf("%d failed\n", failures);
    return failures == 0 ? 0 : 1;
}
