#pragma once

#include <string>
#include <string_view>

namespace drav {
class TemplateLibrary;
}

namespace drav::content {

/// Registers the inventory's and journal's resources, by path per language, for every
/// language the game ships (`kResourceSuffixes`): per item kind "_en/book_en", an item
/// copy whose child 0 is its icon (tapped to select it), children 1 to 3 its selection
/// visuals (name, description with the combine and view buttons, picture) and child 4 its
/// full view; per record kind "_en/train_tumba_en", the header row (tapped to show the
/// record), and "_en/train_tumba_en_Description", its scrolling description, hidden.
void RegisterInventoryResources(TemplateLibrary& library);

/// The resource path of an item or record in a language: `suffix`/`base``suffix``tail`.
std::string ResourcePath(std::string_view suffix, std::string_view base,
                         std::string_view tail = "");

}  // namespace drav::content
