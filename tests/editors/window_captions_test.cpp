// The editors' fixed captions speak the interface language: frames, headings, the buttons of
// their small dialogs and of the bulk tools are the texts of their keys in the language file
// shown, in each of the five languages.
#include <QDialog>
#include <functional>
#include <memory>
#include <vector>

#include "editors/channels/bulk_flag_tools.h"
#include "editors/channels/zone_editor.h"
#include "editors/common/record_editor.h"
#include "editors/contacts/friend_marks.h"
#include "editors/signalling/dtmf_editor.h"
#include "editors/signalling/five_tone_editor.h"
#include "tests/editors/editor_fixture.h"
#include "tests/shell/dialog_test_support.h"

namespace tz::test {
namespace {

template <class E>
std::unique_ptr<QDialog> Loaded() {
  auto e = std::make_unique<E>();
  e->Form_Load();
  return e;
}

class WindowCaptionsTest : public EditorTest, public ::testing::WithParamInterface<int> {};

TEST_P(WindowCaptionsTest, EveryFixedCaptionIsItsLanguageText) {
  SetLanguage(GetParam());
  Edit().CurRow[2] = 1;
  DtmfEditor dtmf;
  dtmf.Form_Load();
  const std::vector<CaptionedWindow> windows = {
      {"5-tone", &Loaded<FiveToneEditor>, {{"Frame4", 99463}, {"Frame5", 99464}}},
      {"zone", &Loaded<ZoneEditor>,
       {{"Label4", 99466}, {"Label5", 99466}, {"Command_Prev", 99450}, {"Command_Next", 99451}}},
      {"friend list", &Loaded<FriendListEditor>, {{"CommandIn", 99469}, {"CommandOut", 99470}}},
      {"DTMF special call", [&dtmf] { return std::make_unique<DtmfSpecialDialog>(dtmf); }, {{"", 99465}}},
      {"zone hide", [] { return std::unique_ptr<QDialog>(MakeZoneHideTool(nullptr)); },
       {{"", 99490}, {"Frame1", 99490}, {"OptAllChecked", 99467}, {"OptAllUNChecked", 99468}, {"cmdOk", 90000}}},
      {"channel talker alias", [] { return std::unique_ptr<QDialog>(MakeChannelAliasTool(nullptr)); },
       {{"", 99491}, {"Frame1", 99491}}},
  };
  for (const CaptionedWindow& w : windows) {
    const std::unique_ptr<QDialog> window = w.make();
    for (const KeyedCaption& c : w.captions)
      EXPECT_EQ(ShownCaption(*window, c.control), GetLangText(c.key)) << w.name << " " << c.control;
  }
  SetLanguage(1);
}

INSTANTIATE_TEST_SUITE_P(Languages, WindowCaptionsTest, ::testing::Values(1, 2, 3, 4, 5));

}  // namespace
}  // namespace tz::test
