#pragma once
// What the logic asks of the main window after it changed the tables: redraw a list's
// grid, one of its rows, or every list after the whole codeplug changed.
// The main window installs an implementation; until then every request does nothing.
#include <cstdint>

namespace tz {

class ViewHooks {
 public:
  virtual ~ViewHooks() = default;
  // Redraws every row of the grid of `listKind` from the working tables.
  virtual void ReShow_GridData(std::int16_t listKind) {}
  // Redraws grid row `row` (record index + 1; for the digital contacts the row within the
  // page shown) of the grid of `listKind`.
  virtual void ShowGridRow(std::int16_t listKind, std::int32_t row) {}
  // Sets the caption and redraws every list grid.
  virtual void ShowListByData() {}
};

namespace detail {
inline ViewHooks*& InstalledViewHooks() {
  static ViewHooks* installed = nullptr;
  return installed;
}
inline ViewHooks& SilentViewHooks() {
  static ViewHooks silent;
  return silent;
}
}  // namespace detail

// The installed implementation, or one that does nothing.
inline ViewHooks& Views() {
  ViewHooks* v = detail::InstalledViewHooks();
  return v ? *v : detail::SilentViewHooks();
}
// Installs `hooks` (not owned); nullptr restores the silent default.
inline void SetViewHooks(ViewHooks* hooks) { detail::InstalledViewHooks() = hooks; }

inline void ReShow_GridData(std::int16_t listKind) { Views().ReShow_GridData(listKind); }
inline void ShowGridRow(std::int16_t listKind, std::int32_t row) { Views().ShowGridRow(listKind, row); }
inline void ShowListByData() { Views().ShowListByData(); }

}  // namespace tz
