/*
 * Collects scripted fingers, keys and mouse buttons between polls and turns them into one frame of
 * InputState. The setters edit pending state; Poll copies that state out and then resets the parts
 * that describe a single frame, so a key is reported as down in one poll and as held until it is
 * let go. A finger stays in fingers_ from its press through the poll that reports its end.
 */
#include "platform/input/input.h"

#include <algorithm>

namespace drav {

void ScriptedInput::Press(int finger, Vector2 pos) {
    // A second press of a finger that is still held is ignored.
    if (isHeld(finger)) return;
    fingers_.push_back({finger, pos, pos, TouchPhase::Began});
}

void ScriptedInput::MoveTo(int finger, Vector2 pos) {
    for (Finger& f : fingers_)
        if (f.id == finger) {
            f.pos = pos;
            // A move before the first poll keeps Began, so the touch still opens with that phase,
            // at the moved position.
            if (f.next != TouchPhase::Began) f.next = TouchPhase::Moved;
        }
}

void ScriptedInput::Release(int finger) {
    for (Finger& f : fingers_)
        if (f.id == finger) f.next = TouchPhase::Ended;
}

void ScriptedInput::Cancel(int finger) {
    for (Finger& f : fingers_)
        if (f.id == finger) f.next = TouchPhase::Canceled;
}

void ScriptedInput::HoldKey(Key k, bool held) {
    if (held) {
        // insert tells whether the key was new, so repeating the hold does not count as another
        // press.
        if (held_.insert(k).second) pressedSinceLast_.insert(k);
    } else {
        held_.erase(k);
    }
}

void ScriptedInput::HoldMouseButton(int b, bool held) {
    if (held) {
        if (buttonsHeld_.insert(b).second) buttonsPressed_.insert(b);
    } else {
        buttonsHeld_.erase(b);
    }
}

bool ScriptedInput::isHeld(int finger) const {
    return std::any_of(fingers_.begin(), fingers_.end(), [&](const Finger& f) {
        return f.id == finger && f.next != TouchPhase::Ended && f.next != TouchPhase::Canceled;
    });
}

void ScriptedInput::Poll(InputState& state) {
    state.touches.clear();
    for (Finger& f : fingers_) {
        // The delta is measured from the position at the previous poll, however many moves came
        // between.
        state.touches.push_back({f.id, f.next, f.pos, f.pos - f.lastPos});
        f.lastPos = f.pos;
    }
    // Finished fingers go only after they have been reported; the rest become Stationary until
    // another call changes them.
    std::erase_if(fingers_, [](const Finger& f) {
        return f.next == TouchPhase::Ended || f.next == TouchPhase::Canceled;
    });
    for (Finger& f : fingers_) f.next = TouchPhase::Stationary;
    state.keysHeld = held_;
    state.keysDown = pressedSinceLast_;
    pressedSinceLast_.clear();
    state.axes = axes_;
    for (auto& [name, v] : axes_) v = 0;  // motion axes report one frame's motion
    state.mousePosition = mouse_;
    state.mouseButtonsHeld = buttonsHeld_;
    state.mouseButtonsDown = buttonsPressed_;
    buttonsPressed_.clear();
    state.textTyped = std::move(typed_);
    typed_.clear();
    state.screenWidth = width_;
    state.screenHeight = height_;
}

}  // namespace drav
