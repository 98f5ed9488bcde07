#pragma once

#include <cstddef>
#include <deque>

namespace drav {

/// What a headless player played, newest last. Keeps the latest `kCapacity` entries so a
/// long autoplay run stays small, and counts every entry ever added.
template <class Entry>
class PlayHistory {
  public:
    static constexpr std::size_t kCapacity = 256;

    void Add(Entry e) {
        if (entries_.size() == kCapacity) entries_.pop_front();
        entries_.push_back(std::move(e));
        ++total_;
    }
    void Clear() {
        entries_.clear();
        total_ = 0;
    }
    const std::deque<Entry>& entries() const { return entries_; }
    bool empty() const { return entries_.empty(); }
    std::size_t size() const { return entries_.size(); }
    const Entry& back() const { return entries_.back(); }
    const Entry& operator[](std::size_t i) const { return entries_[i]; }
    /// Entries added since the last Clear, including those no longer kept.
    std::size_t total() const { return total_; }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

  private:
    std::deque<Entry> entries_;
    std::size_t total_ = 0;
};

}  // namespace drav
