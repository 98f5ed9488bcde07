#pragma once

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

#include <spdlog/fmt/fmt.h>

#include <string>
#include <string_view>
#include <utility>

namespace drav {
class Text;
}

namespace drav::journal {

/// The small on-screen log beside the journal: a text label that any code can append
/// lines to through the class-wide operations. (It lives in its own namespace: the
/// platform's diagnostic log is `drav::Log`.)
class Log : public Component {
  public:
    /// The shared label: the label of the last `Log` created.
    static Ref<Text> text;

    /// Creation step: shares its own label.
    void Awake() override;

    /// Appends a line break and `s`.
    static void Add(std::string_view s);
    /// Replaces the text with the formatted string.
    template <class... Args>
    static void Format(std::string_view format, Args&&... args) {
        Set(fmt::format(fmt::runtime(format), std::forward<Args>(args)...));
    }
    /// Appends a line break and the formatted string.
    template <class... Args>
    static void AddFormat(std::string_view format, Args&&... args) {
        Add(fmt::format(fmt::runtime(format), std::forward<Args>(args)...));
    }
    /// Empties the text.
    static void Clear();

  private:
    static void Set(std::string s);
};

}  // namespace drav::journal
