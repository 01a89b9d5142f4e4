#pragma once
// A notice told once per thing it is about (a file, a folder) until it is installed again: the
// messages of the writes that keep failing, or keep being said, for the same place.
#include <functional>
#include <set>
#include <string>
#include <utility>

namespace tz {

template <class... Args>
class OnceNotice {
 public:
  using Notice = std::function<void(Args...)>;
  // Installing forgets what was told; nullptr tells nobody.
  void Install(Notice notice) {
    notice_ = std::move(notice);
    told_.clear();
  }
  // Tells the notice `args`, the first time for `key` only.
  void Tell(const std::string& key, Args... args) {
    if (!notice_ || !told_.insert(key).second) return;
    // A copy: the notice may install another one while it shows its message.
    const Notice notice = notice_;
    notice(args...);
  }

 private:
  Notice notice_;
  std::set<std::string> told_;
};

}  // namespace tz
