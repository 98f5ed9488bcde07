#pragma once

#include "app/app_options.h"

namespace drav::app {

/// Runs the game with these options until quit or the frame count; returns the exit code.
int RunGame(const AppOptions& options);

}  // namespace drav::app
