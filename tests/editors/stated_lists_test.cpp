// A window's choice lists and number boxes offer what the statement says a field may hold
// (core/field_values.h), whatever entries the window's own value lists make: entries of values
// the radio gives no meaning drop out, stated values the window has no entry for come in, and
// a value the list does not offer (a fresh-start value) is shown as itself and kept.
#include <QComboBox>
#include <QLineEdit>
#include <QVBoxLayout>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/field_values.h"
#include "editors/common/record_binder.h"
#include "tests/editors/editor_fixture.h"

namespace tz {
namespace {

// A record of the test's own, stated as the program's records are.
struct OfferedSample {
  std::uint8_t Mode;
  std::int16_t Level;
  std::uint8_t Hold;
  std::uint8_t Loose;
  std::int32_t Count;
};

constexpr std::array<std::int32_t, 3> kModes = {1, 3, 5};

}  // namespace

template <> struct RecordFields<OfferedSample> {
  static constexpr auto list =
      FieldList(TZ_FIELD(OfferedSample, Mode), TZ_FIELD(OfferedSample, Level), TZ_FIELD(OfferedSample, Hold),
                TZ_FIELD(OfferedSample, Loose), TZ_FIELD(OfferedSample, Count));
};
template <>
inline constexpr bool kStatedRecord<OfferedSample> = true;
TZ_STATEMENT(OfferedSample, {
    {"Mode", Listed(kModes)},
    {"Level", Range(-2, 2)},
    {"Hold", Range(1, 4).OrFresh(0)},
    {"Count", Range(10, 20)},
})

namespace test {
namespace {

// One record shown by lists whose own entries disagree with the statement.
class OfferedEditor : public RecordEditor {
 public:
  OfferedEditor()
      : RecordEditor(EditorInfo{.Kind = ListKind::Blank, .Name = "Frm_Offered", .TitleKey = 20100, .SingleRecord = true}),
        bind_(copy_, *this) {
    auto* layout = new QVBoxLayout(Content());
    mode = bind_.Choice(new QComboBox(Content()), "Mode", values::Numbers(0, 6));
    level = bind_.Choice(new QComboBox(Content()), "Level", values::Texts({"zero", "one"}));
    hold = bind_.Choice(new QComboBox(Content()), "Hold", values::Numbers(0, 4));
    loose = bind_.Choice(new QComboBox(Content()), "Loose", values::Numbers(0, 9));
    count = bind_.Number(new QLineEdit(Content()), "Count", {FieldKind::Number, 0, 99}, {admit::kDigits});
    for (QWidget* w : std::initializer_list<QWidget*>{mode, level, hold, loose, count}) layout->addWidget(w);
  }
  void FillLists() override { bind_.FillLists(); }
  void ShowRecord() override {
    copy_ = held;
    bind_.ShowAll();
  }
  bool StoreRecord() override {
    bind_.StoreAll();
    held = copy_;
    return true;
  }
  OfferedSample held{};
  OfferedSample copy_{};
  RecordBinder<OfferedSample> bind_;
  QComboBox* mode;
  QComboBox* level;
  QComboBox* hold;
  QComboBox* loose;
  QLineEdit* count;
};

// The (text, value) entries of a list.
std::vector<std::pair<std::string, int>> Entries(const QComboBox* list) {
  std::vector<std::pair<std::string, int>> out;
  for (int i = 0; i < list->count(); ++i) out.emplace_back(list->itemText(i).toStdString(), list->itemData(i).toInt());
  return out;
}

class StatedListsTest : public EditorTest {};

TEST_F(StatedListsTest, AListOffersExactlyTheStatedValuesAndShowsAFreshStartValueAsItself) {
  OfferedEditor e;
  e.held = {3, -1, 0, 9, 15};  // Hold at its fresh-start value, which no entry offers
  e.Form_Load();
  using E = std::vector<std::pair<std::string, int>>;
  const struct {
    const char* name;
    QComboBox* list;
    E entries;
  } cases[] = {
      // The window's 0..6 cut to the listed meanings.
      {"Mode", e.mode, {{"1", 1}, {"3", 3}, {"5", 5}}},
      // Entries the window names keep their texts; nothing the window lacks is added (a list
      // of records offers those in use, not every slot): the value held, -1, shows as itself.
      {"Level", e.level, {{"zero", 0}, {"one", 1}, {"-1", -1}}},
      // 0 is only where a fresh start puts the field: not offered, but shown as itself.
      {"Hold", e.hold, {{"1", 1}, {"2", 2}, {"3", 3}, {"4", 4}, {"0", 0}}},
      // An unstated field keeps the window's list.
      {"Loose", e.loose, {{"0", 0}, {"1", 1}, {"2", 2}, {"3", 3}, {"4", 4}, {"5", 5}, {"6", 6}, {"7", 7}, {"8", 8}, {"9", 9}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Entries(c.list), c.entries);
  }
  EXPECT_EQ(Text(e.hold), "0");
  EXPECT_TRUE(IsKeptValue(e.hold, e.hold->currentIndex()));

  // OK after another field changed keeps the fresh-start value; once the user picks an entry,
  // the field holds it.
  e.mode->setCurrentIndex(2);
  EXPECT_TRUE(e.Store(Direction::Ok));
  EXPECT_EQ(e.held.Mode, 5);
  EXPECT_EQ(e.held.Hold, 0);
  e.Form_Load();
  e.hold->setCurrentIndex(PositionOfValue(e.hold, 4));
  EXPECT_TRUE(e.Store(Direction::Ok));
  EXPECT_EQ(e.held.Hold, 4);
  EXPECT_EQ(e.held.Level, -1);
}

TEST_F(StatedListsTest, ANumberBoxTakesOnlyWhatTheFieldMayHold) {
  OfferedEditor e;
  e.held = {1, 0, 1, 0, 15};
  e.Form_Load();
  const struct {
    const char* typed;
    const char* shown;
    std::int32_t held;
  } cases[] = {
      {"21", "15", 15},  // past the statement, inside the box's own format: refused
      {"9", "15", 15},
      {"20", "20", 20},
      {"10", "10", 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    Type(e.count, c.typed);
    e.FlushLeaveRules();
    EXPECT_EQ(Text(e.count), c.shown);
    EXPECT_EQ(e.copy_.Count, c.held);
  }
}

}  // namespace
}  // namespace test
}  // namespace tz
