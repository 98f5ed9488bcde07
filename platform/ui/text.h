#pragma once

#include "platform/ui/graphic.h"
#include "platform/ui/ui_types.h"

#include <string>

namespace drav {

/// A label drawn in its RectTransform. Unlike pictures, labels do not catch touches
/// unless raycastTarget is switched on.
class Text : public Graphic {
  public:
    Text() { raycastTarget = false; }

    std::string text;
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    /// Font family name the renderer resolves; empty = the default font.
    std::string font;
    float lineSpacing = 1;
    /// Shrinks or grows the font between the two sizes to fit the box.
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;

    bool bold() const {
        return fontStyle == FontStyle::Bold || fontStyle == FontStyle::BoldAndItalic;
    }
};

}  // namespace drav
