#include "picture/fitted_backgrounds.h"

#include <algorithm>
#include <list>
#include <mutex>

#include "picture/background_fit.h"

namespace tarvin {
namespace {

// Enough for a year's twelve pictures at one size; the pixels bound what a large screen keeps.
inline constexpr std::size_t MaxEntries = 12;
inline constexpr long long MaxKeptPixels = 4'000'000;

struct FitKey {
  const BackgroundPicture* Picture = nullptr;
  int Width = 0;
  int Height = 0;
  BackgroundFit Fit = BackgroundFit::Cover;
  FocusPoint Focus;
  Rgb Fill;
  friend bool operator==(const FitKey&, const FitKey&) = default;
};

bool SameFit(const FitKey& kept, bool fillFree, const FitKey& asked) {
  if (kept == asked) return true;
  FitKey anyFill = asked;
  anyFill.Fill = kept.Fill;
  return fillFree && kept == anyFill;
}

struct Entry {
  FitKey Key;
  bool FillFree = false;  // no pixel of the fill shows: a new background colour finds the fit
  // Tells whether the keyed object still lives: while it does, no other picture has its address.
  std::weak_ptr<const BackgroundPicture> Alive;
  std::shared_ptr<const CalendarPicture> Fitted;
};

class Memo {
 public:
  std::shared_ptr<const CalendarPicture> Find(const FitKey& key) {
    const std::lock_guard lock(mutex_);
    std::erase_if(entries_, [](const Entry& entry) { return entry.Alive.expired(); });
    const auto found = std::find_if(entries_.begin(), entries_.end(),
                                    [&key](const Entry& e) { return SameFit(e.Key, e.FillFree, key); });
    if (found == entries_.end()) return nullptr;
    entries_.splice(entries_.begin(), entries_, found);
    return found->Fitted;
  }

  void Keep(const FitKey& key, bool fillFree, const std::shared_ptr<const BackgroundPicture>& picture,
            std::shared_ptr<const CalendarPicture> fitted) {
    const long long pixels = static_cast<long long>(key.Width) * key.Height;
    if (pixels > MaxKeptPixels) return;
    const std::lock_guard lock(mutex_);
    std::erase_if(entries_, [&key](const Entry& e) { return e.Key == key; });
    entries_.push_front({key, fillFree, picture, std::move(fitted)});
    long long kept = 0;
    std::size_t count = 0;
    for (auto at = entries_.begin(); at != entries_.end();) {
      kept += static_cast<long long>(at->Key.Width) * at->Key.Height;
      if (++count > MaxEntries || kept > MaxKeptPixels) {
        at = entries_.erase(at);
      } else {
        ++at;
      }
    }
  }

 private:
  std::mutex mutex_;
  std::list<Entry> entries_;
};

Memo& TheMemo() {
  static Memo memo;
  return memo;
}

}  // namespace

std::shared_ptr<const CalendarPicture> FittedBackground(const std::shared_ptr<const BackgroundPicture>& picture,
                                                        int width, int height, BackgroundFit fit, FocusPoint focus,
                                                        Rgb fill) {
  const FitKey key{picture.get(), width, height, fit, focus, fill};
  if (auto kept = TheMemo().Find(key)) return kept;
  // Fitted outside the lock, so that threads fitting other pictures do not wait on this one.
  bool fillShows = true;
  auto fitted =
      std::make_shared<const CalendarPicture>(FitBackground(*picture, width, height, fit, focus, fill, fillShows));
  TheMemo().Keep(key, !fillShows, picture, fitted);
  return fitted;
}

}  // namespace tarvin
