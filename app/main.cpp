/*
 * Parses the command line, exiting on a code of zero or above, otherwise runs the game.
 */
#include "app/app_options.h"
#include "app/game_app.h"

int main(int argc, char** argv) {
    drav::app::AppOptions options;
    if (int code = drav::app::ParseOptions(argc, argv, options); code >= 0) return code;
    return drav::app::RunGame(options);
}
