/*
 * Looks up the shape of a list's grid by its list kind. The table is built once and stays
 * constant; GetGridGeometry hands out a copy, and for the contacts list it sets five widths in
 * that copy from the extended flags. A changed flag therefore shows only in a geometry fetched
 * afterwards.
 */
#include "shell/grid_geometry.h"

#include <array>

#include "core/list_kinds.h"
#include "core/run_settings.h"
#include "core/extended_flags.h"

namespace tz {

namespace {

constexpr int D = kDefaultColumnWidth;

// The position in the table is the list kind, so entries must not be reordered. The second number
// is one more than the count of widths, as column 0 has none here: 5 goes with four widths.
const std::array<GridGeometry, 20>& Geometries() {
  static const std::array<GridGeometry, 20> g = {{
      {4003, 13, {1200, 1200, 1200, 800, 800, 1200, 1200, 3600, 3600, 1500, 1200, D}, "ListChannel"},
      {251, 5, {1200, 0, 4500, D}, "ListRadioID"},
      {251, 8, {0, 0, 3500, 1200, 2000, 2000, D}, "ListZone"},
      {251, 14, {1500, 1000, 1200, 2000, 2000, 1200, 1200, 1500, 1200, 1200, 1200, 0, D}, "ListScan"},
      {129, 4, {1200, 1500, D}, "ListAnalogAddressBook"},
      {10001, 11, {1200, 1800, 3600, 0, 1200, 0, 0, 0, 0, D}, "ListTalkGroup"},
      {65, 4, {3500, 2000, D}, "ListRoaming Zone"},
      {33, 4, {1200, 8000, D}, "ListEncryptionCode"},
      {33, 13, {1200, 1200, 1200, 1200, 1200, 1200, 1200, 1200, 1200, 1200, 1200, 1200}, "ListGPS Roaming"},
      {102, 5, {2200, 1000, 2200, D}, "LISTAM"},
      {256, 4, {2000, 3500, D}, ""},
      {101, 6, {1200, 0, 1000, 5500, D}, ""},
      {101, 6, {0, 0, 0, 10500, D}, "ListPrefabricatedSMS"},
      {102, 4, {2200, 1000, D}, "ListFM"},
      {2, 10, {1200, 1500, 2500, 1500, 1500, 1000, 1500, 1500, D}, ""},
      {251, 5, {7680, 1200, 16500, D}, "ListReceiveGroupCallList"},
      {256, 4, {1200, 8000, D}, "LISTAESEncryptionCode"},
      {20001, 11, {1200, 1800, 3600, 3500, 1200, 2000, 3500, 3500, 3500, D}, "ListDigitalContact"},
      {251, 3, {2200, D}, "ListAutoRepeaterOffsetFrequency"},
      {251, 7, {1200, 1200, 1200, 1200, 3500, D}, "ListRoamingChannel"},
  }};
  return g;
}

}  // namespace

// `widths` needs at least nine entries, as the indexes are not checked. A width of 0 hides the
// column without moving the others.
void ApplyContactColumnSwitches(std::vector<int>& widths) {
  const auto& flags = ExtendedFlags();
  // Widths are of columns 1 and up: column c is widths[c - 1].
  widths[3] = flags[0] ? 3500 : 0;  // city
  widths[5] = flags[1] ? 2000 : 0;  // call sign
  widths[6] = flags[2] ? 3500 : 0;  // state
  widths[7] = flags[3] ? 3500 : 0;  // country
  widths[8] = flags[4] ? 3500 : 0;  // remarks
}

GridGeometry GetGridGeometry(int listKind) {
  // at() throws std::out_of_range for a kind outside 0 to 19; a negative one becomes a huge index
  // and throws too.
  GridGeometry g = Geometries().at(static_cast<std::size_t>(listKind));
  if (listKind == ListNumber(ListKind::Contacts)) ApplyContactColumnSwitches(g.Widths);
  return g;
}

}  // namespace tz
