#pragma once
// The entries of the editors' choice lists. A list is filled by a ValueList: each entry
// shows a text and keeps, as its item data, the value the record stores for it. The show
// chooses an entry by that value, never by its position or its text, so two entries with
// one text still store what the user picked.
#include <QString>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/value_text.h"

class QComboBox;

namespace tz {

struct FieldValues;

// Empties the list and adds its entries.
using ValueList = std::function<void(QComboBox*)>;

namespace values {
// Language texts (section OTHER) stored as their positions 0, 1, ...
ValueList Keys(std::initializer_list<std::int32_t> keys);
// The words of a field kind of the value texts, each with its stored value.
ValueList Words(const ChoiceTexts& choices);
// Fixed texts stored as their positions.
ValueList Texts(std::initializer_list<const char*> texts);
// The decimal texts of first..last, each stored as its number minus `valueOffset`.
ValueList Numbers(std::int32_t first, std::int32_t last, std::int32_t valueOffset = 0);
}  // namespace values

// Adds one entry with its stored value.
void AddValue(QComboBox* list, const QString& text, std::int32_t value);
void AddValue(QComboBox* list, const std::string& text, std::int32_t value);
// The value of the chosen entry; nothing chosen: `otherwise`.
std::int32_t ChosenValue(const QComboBox* list, std::int32_t otherwise);
// The position of the first entry holding the value; -1 when none does.
int PositionOfValue(const QComboBox* list, std::int32_t value);

// A stored value that no entry of the list holds (a fresh-start value, another model's, an
// older file's) is shown as itself: an entry added at the end with the value as its item data
// and `text` (the value's number when empty) as its text, so that the store gives back the
// value until the user picks another entry. Returns the entry's position; the entry is
// marked, and a refill of the list drops it.
int AddKeptValue(QComboBox* list, std::int32_t value, const QString& text = {});
// Whether entry `i` is such an entry.
bool IsKeptValue(const QComboBox* list, int i);
// The position of the entry holding the value, made by AddKeptValue when none does.
int PositionShowingValue(QComboBox* list, std::int32_t value, const QString& text = {});

// Cuts a filled list to what a field may hold (core/field_values.h): an entry whose value the
// radio gives no meaning drops out. Nothing is added: a list of records offers the records in
// use, not every slot the field could name, and a value a field holds that no entry offers is
// shown as itself (AddKeptValue), as a fresh-start value outside the rest is. Entries without
// a number are left alone.
void OfferStated(QComboBox* list, const FieldValues& stated);
// The statement a list was last cut to by OfferStated (nothing for a list never cut): what
// the list may offer until it is cut again.
const FieldValues* StatementOfList(const QComboBox* list);
// Whether `value` is one the statement gives a meaning to (its fresh-start value only when it
// lies among them): what a cut list offers.
bool OfferedByStatement(const FieldValues& stated, std::int64_t value);

}  // namespace tz
