#pragma once
// The statement of every field's values (core/field_values.h) walked for the tests that take
// each stated field through a way in or out: where each stated field of a codeplug lies (every
// single record, and the first record in use of every list), the values to try at each end of
// a whole-number field, and a small codeplug with one record in use in every list, made here
// from the lists' rules and not from the program's defaults beyond the new codeplug.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/codeplug.h"
#include "core/field_values.h"

namespace tz::test {

// One stated field (one entry of a row stated for every entry) of one record of a codeplug.
struct StatedPlace {
  std::string Where;  // "option.TOT", "Channels[0].PfKey[3]": for messages
  const StatedField* Row = nullptr;
  std::uint16_t Entry = 0;
  // The record's bytes in a codeplug (a list's record reached through its table).
  void* (*Record)(Codeplug&) = nullptr;
  const void* (*RecordOf)(const Codeplug&) = nullptr;
  bool Digital = false;  // a digital contact: sent only with the digital contacts
  // Whether the record is in use in a codeplug (a single record always is): the statement
  // asks only records in use.
  bool (*InUseIn)(const Codeplug&) = nullptr;

  std::size_t Offset() const { return Row->Spot.Offset + Entry * Row->Spot.Stride; }
  void* At(Codeplug& cp) const { return static_cast<std::byte*>(Record(cp)) + Offset(); }
  const void* At(const Codeplug& cp) const { return static_cast<const std::byte*>(RecordOf(cp)) + Offset(); }
  bool Whole() const { return Row->Values.Kind == FieldValues::Form::Whole; }
};

// Every stated field of the single records and of record `slot` (0: the first) of every
// list, in the order of the codeplug. The lists' records must be in use in the codeplug the
// places are used on (SweepBase makes them so). A reference whose rows let fewer of its
// values stand than the statement holds (an alarm channel, a work zone: a record in use) is
// left to the references' walk (tests/common/ref_walk.h).
std::vector<StatedPlace> StatedPlaces();

// A value to try and whether the statement holds it.
struct Probe {
  std::int64_t Value;
  bool Inside;
};
// The values to try of a whole-number field: its least and most (and each end of a run of a
// listed set), one past each end, and its storage's extremes, as far as the storage holds
// them; each once.
std::vector<Probe> ProbesOf(const StatedField& row);

// A whole-number field's value, and the value stored in it (cut to its storage's width),
// in a codeplug or at the field's bytes.
std::int64_t WholeOf(const StatedPlace& p, const Codeplug& cp);
void SetWhole(const StatedPlace& p, Codeplug& cp, std::int64_t v);
void PutWholeAt(const StatedField& row, void* at, std::int64_t v);
// The storage's least and most values.
std::int64_t StorageLeast(Storage kind);
std::int64_t StorageMost(Storage kind);

// Each whole-number field of a record that its statement does not hold given a value it
// does, still one of its own (its place in the statement's span or list, counted round): for
// fixtures that give every field a value of its own and then go to the radio.
void IntoStatement(std::span<const StatedField> statement, void* record);
template <class R>
void IntoStatement(R& record) {
  IntoStatement(StatementOf<R>(), &record);
}

// The new codeplug (InitAllData) with one record in use in every list that has none, each
// made as the radio takes it (a zone with a member channel, a key with its digits, ...).
void MakeSweepBase(Codeplug& cp);

// Makes every slot of the contacts (their fresh-start records). Every whole read and write of
// the radio reaches all of them: made in a base that tests copy before each transfer, they are
// copied with it, where a copy of a base with fewer made would give their pages back and the
// transfer make them again, a page fault and a fresh record each (most of a sweep's time).
void MakeEveryContactSlot(const Codeplug& cp);


}  // namespace tz::test
