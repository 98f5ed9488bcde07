#pragma once

#include "platform/scene/component.h"

namespace drav {

/// Stacks the active children of its object from the top down (rows of a list: chat
/// lines, rooms, players), each child keeping its own height; optionally stretches them
/// to the width and grows its own height to fit them, so a scroll view can scroll them.
class VerticalLayoutGroup : public Component {
  public:
    float paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;
    float spacing = 0;
    /// Stretches every child to the width minus the padding.
    bool childControlWidth = true;
    /// Sets the own height to the stacked height (a list's content rectangle).
    bool fitHeight = false;

    /// Places the children; run by the UI system before touches and drawing.
    void Arrange();
};

}  // namespace drav
