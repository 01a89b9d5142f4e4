/*
 * Turns the records of one radio family, already read from its file, into the nodes of the one
 * standard tree. Each family's public function empties the tree and then writes the sections as
 * roots in a fixed order, through section writers shared as templates. What a record contributes
 * is told by static tables of name and text function, which Fields walks to add one child per row.
 * A list of names in Dropped() is the state the writers share: while a DropWhile lives, Child
 * leaves out nodes so named. Flags in the family tell which optional records its file held.
 */
#include "import/standard_writers.h"

#include <algorithm>
#include <bitset>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "import/g606ht_family.h"
#include "import/g929ht_family.h"
#include "import/node_names.h"
#include "import/standard_tree.h"
#include "import/tree_text.h"
#include "import/g437ht2_family.h"
#include "import/tz306_family.h"
#include "import/wprz3x_family.h"
#include "import/wp_rz3_records.h"

namespace tz {
namespace {

// One field node of a record: its name and how its value text is made.
template <class R>
struct TreeField {
  // A view, not a copy: the tables are static and last for the run, so the text behind a name has
  // to last as long. The constants of node_names.h are used for this throughout.
  std::string_view name;
  // A plain function pointer, which a lambda without captures converts to, so a table can be a
  // constant static array with no allocation per row.
  std::string (*text)(const R&);
  // Set by TF, which names a whole member, and left null by TFN, whose value may be an array
  // element or a nested member. A row without it can be read through its text alone.
  const void* (*member)(const R&) = nullptr;  // the member whose TreeText the value is
};
// A field whose node is named like the member, and one with a name of its own.
#define TF(member)                                                     \
  TreeField<R>{nn::k##member, [](const R& r) { return TreeText(r.member); }, \
               [](const R& r) -> const void* { return &r.member; }}
// Gives the node a name that differs from the member's: TFN(TM, DTMF_TM) makes a node named by
// nn::kTM with the text of r.DTMF_TM. It also serves expressions such as VfoScanFreq[0], which
// cannot be pasted into a constant's name.
#define TFN(name, expr) TreeField<R>{nn::k##name, [](const R& r) { return TreeText(r.expr); }}

// The empty relation is none of "Child", "Last" and "First", so the node becomes the last root and
// sections stand in the order they are written. Roots do not go through Child, so a drop list has
// no effect on them.
std::int32_t Root(std::string_view name, std::string_view value = {}) { return AddStandardNode(name, value, "", 0); }
// The nodes of the section being written that a family leaves out of the shape it shares.
std::span<const std::string_view>& Dropped() {
  // One list shared by the whole run. It is only a view, so the names it shows must stay alive
  // until the list is replaced or emptied.
  static std::span<const std::string_view> names;
  return names;
}
// Sets the drop list for the length of a scope. The destructor empties the list instead of
// restoring an earlier one, so two of these must not be nested: the end of the inner one would
// also end the outer one's effect. The names passed in have to outlive the object.
struct DropWhile {
  explicit DropWhile(std::span<const std::string_view> names) { Dropped() = names; }
  // Clearing here keeps the list from reaching later sections even when a writer throws.
  ~DropWhile() { Dropped() = {}; }
  DropWhile(const DropWhile&) = delete;
  DropWhile& operator=(const DropWhile&) = delete;
};
// Adds a child unless its name is on the drop list, in which case it gives -1. The test is by name
// alone, at any depth, so a drop scope should cover just the nodes it is meant for. Children must
// not be hung on a -1, which is no node of the tree; Numbered tests for it.
std::int32_t Child(std::int32_t parent, std::string_view name, std::string_view value = {}) {
  for (std::string_view d : Dropped())
    if (d == name) return -1;
  // "Child" puts the node after the parent's present children, so the order of calls is the order
  // a reader meets them in.
  return AddStandardNode(name, value, "Child", parent);
}
// Adds one child per table row, in table order, which makes a table's order part of the tree's
// shape. R is deduced from both the record and the table, so a table made for another record type
// does not compile.
template <class R>
void Fields(std::int32_t parent, const R& r, std::span<const TreeField<R>> fields) {
  // The text is made before Child looks at the drop list, so the text function also runs for a row
  // that is then left out.
  for (const TreeField<R>& f : fields) Child(parent, f.name, f.text(r));
}
// Entries named `entry` under `parent`, one per element, valued by the element's number
// counted from `first`.
template <class Items, class R>
void Entries(std::int32_t parent, std::string_view entry, const Items& items, int first,
             std::span<const TreeField<R>> fields) {
  // Every element becomes an entry, whether in use or not, since Valid is not looked at here. With
  // first = 1, items[0] is the entry valued 1; with first = 0, it is valued 0.
  for (std::size_t i = 0; i < items.size(); ++i)
    Fields(Child(parent, entry, IntText(static_cast<long long>(i) + first)), items[i], fields);
}
// The elements of an array under `node`, a node each named by its place ("0", "1" ...).
template <class Array>
void Numbered(std::int32_t node, const Array& values) {
  if (node < 0) return;  // left out with its elements
  // The names come from the place in the array, so a reader can look up an element by name without
  // counting its siblings.
  for (std::size_t p = 0; p < values.size(); ++p) Child(node, IntText(static_cast<long long>(p)), TreeText(values[p]));
}
// A list section: the records in use (Valid above 0), each an entry valued by its position.
template <class R, class More>
void List(std::string_view root, std::string_view entry, std::span<const R> items, std::span<const TreeField<R>> fields,
          More more) {
  // The root is added before any record is looked at, so a list with no record in use still leaves
  // an empty section in the tree.
  const std::int32_t section = Root(root);
  for (std::size_t p = 0; p < items.size(); ++p) {
    // Unused slots are skipped but still counted by p: with Valid of 1, 0, 1 the entries are
    // valued 0 and 2. Numbers elsewhere that refer to a slot by position therefore keep their
    // meaning.
    if (items[p].Valid <= 0) continue;
    const std::int32_t e = Child(section, entry, IntText(static_cast<long long>(p)));
    Fields(e, items[p], fields);
    // Called after the shared fields, so whatever a family or a record type adds stands behind
    // them in the entry.
    more(e, items[p]);
  }
}
// A template argument cannot be deduced through the conversion from vector to span, so vectors
// need this overload to reach the one above.
template <class R, class More>
void List(std::string_view root, std::string_view entry, const std::vector<R>& items,
          std::span<const TreeField<R>> fields, More more) {
  List(root, entry, std::span<const R>(items), fields, more);
}
// For records whose entries end with the table's fields and need nothing more.
template <class R>
void List(std::string_view root, std::string_view entry, const std::vector<R>& items,
          std::span<const TreeField<R>> fields) {
  List(root, entry, std::span<const R>(items), fields, [](std::int32_t, const R&) {});
}
// Declared ahead because the overload below compares against this table. The default argument
// stands here, so the definition further down must not repeat it.
template <class R = Contacts>
std::span<const TreeField<R>> ContactFields();
// Digital contacts: the slots no file reached are not in use. The tree keeps them as records
// (half a million entries of a dozen nodes each), which makes the very nodes the plain list
// would when a reader asks for them.
void List(std::string_view root, std::string_view entry, const ContactSlots& items,
          std::span<const TreeField<Contacts>> fields) {
  // Records kept whole have the same fields for each entry, so a single node cannot be left out of
  // them. When the drop list names the entry or one of its fields, the contacts have to be written
  // node by node.
  bool dropped = false;
  for (std::string_view d : Dropped()) {
    dropped = dropped || d == entry;
    for (const TreeField<Contacts>& f : fields) dropped = dropped || d == f.name;
  }
  // Built once and static because the kept entries hold a span over it: it has to be there for as
  // long as the tree can make nodes from the records. The member pointer is passed on so that a
  // reader can take the member without going through its text.
  static const std::vector<ContactField> contactFields = [] {
    std::vector<ContactField> t;
    for (const TreeField<Contacts>& f : ContactFields()) t.push_back({f.name, f.text, f.member});
    return t;
  }();
  // Comparing the table's address shows that the caller passed the very table contactFields was
  // copied from. Another table would have other rows than the kept entries give, so it goes
  // through the plain list.
  if (dropped || fields.data() != ContactFields().data())
    return List(root, entry, items.Head(), fields, [](std::int32_t, const Contacts&) {});
  // The section root is added first and its number handed over, so the entries become its children
  // and are numbered after it.
  Standard().AddContactEntries(Root(root), entry, items, contactFields);
}
// A member list: a container valued by the count, the members below it. A record read whole
// from a raw file can count more members than it has places: the count is a value like any
// other, carried as the file has it (the open takes it to the nearest count this model holds
// and lists it), and the members are the places the record has.
template <class Array, class Each>
void Members(std::int32_t entry, std::string_view name, std::int16_t count, const Array& places, Each each) {
  // The container carries the count unchanged, even when it differs from the number of members
  // written below it.
  const std::int32_t c = Child(entry, name, IntText(count));
  // Limits the loop to the places that exist. A count of 70 over 64 places gives a container
  // valued 70 with 64 members; a count of zero or below gives a container without members.
  const int members = std::min<int>(count, static_cast<int>(places.size()));
  // The index j is passed along so that the callback can read a second array that runs parallel to
  // the places, as the scan lists do.
  for (int j = 0; j < members; ++j) each(c, places[static_cast<std::size_t>(j)], j);
}

// ---- Head sections, shared by both families (the record types differ, the names agree).

template <class R>
std::span<const TreeField<R>> Tone5General() {
  // One static table per record type R, made on first use. Every R it is used with must have
  // members of these names, whatever their types, as TreeText is chosen by the member's type.
  static const TreeField<R> f[] = {
      TF(UncodeAck), TF(UncodeToneSet), TF(UncodeToneCount), TF(UncodeToneLong), TF(EncodeDelay), TF(EndTM),
      TF(LockOutTM), TF(UncodeResetTime), TF(FirstDelay), TF(Beep), TF(ANI_InterChar), TF(StopTimeCode),
      TF(StopTime), TF(DecodeTime), TF(FirstDelayAfterStop)};
  return f;
}
// The default type lets callers write InfoCodeFields() without naming the record. A family with
// another record type there would have to name it, or the call to Fields fails to compile.
template <class R = Tone5Infomation2>
std::span<const TreeField<R>> InfoCodeFields() {
  static const TreeField<R> f[] = {TF(CodeType), TF(UncodeAck), TF(ToneCount), TF(Tones), TF(ToneShow)};
  return f;
}
template <class R = Tone5Info>
std::span<const TreeField<R>> CodeFields() {
  static const TreeField<R> f[] = {TF(ID),       TF(Valid), TF(CodeType), TF(ToneSet),
                                   TF(ToneCount), TF(ToneLong), TF(Tones), TF(ToneShow)};
  return f;
}
template <class R = DTMFCodeEntry>
std::span<const TreeField<R>> DtmfCodeFields() {
  static const TreeField<R> f[] = {TF(Length), TF(Code)};
  return f;
}
// Some members carry a prefix that their node names do not, hence the TFN rows. The node ID, for
// instance, is filled from DTMFID.
template <class R = DTMFData>
std::span<const TreeField<R>> DtmfGeneral() {
  static const TreeField<R> f[] = {TF(InterCode), TF(GroupCode), TF(UncodeAck), TFN(TM, DTMF_TM),
                                   TF(EncodeDelay), TFN(DECTM, DTMF_DECTM), TFN(ID, DTMFID), TFN(Beep, DTMF_Beep),
                                   TFN(ENDTM, DTMF_ENDTM), TFN(LOCKOUTTM, DTMF_LOCKOUTTM), TFN(Speed, DTMFSpeed),
                                   TF(PTTID), TF(D_Code)};
  return f;
}
// Decode_FirstTone, Decode_SecondTone, Decode_ACK and DecodeType are also listed in
// kDecodeSettings, and Signalling drops them unless the family carries the raw settings. Renaming
// one means changing both places.
template <class R = Tone2Data>
std::span<const TreeField<R>> Tone2General() {
  static const TreeField<R> f[] = {TF(Decode_FirstTone), TF(Decode_SecondTone), TF(Decode_ACK), TF(Tone1),
                                   TF(Tone2), TF(LongTone), TF(Interval), TF(ResetTime), TF(Beep), TF(DecodeType)};
  return f;
}
template <class R = tone2inf>
std::span<const TreeField<R>> Tone2CodeFields() {
  static const TreeField<R> f[] = {TF(ID), TF(Valid), TF(FirstTone), TF(SecondTone), TF(ToneShow)};
  return f;
}

// The settings only a raw record file carries, with the main record and the radio IDs whole
// (the .dcf): the 2-tone decode settings outside the decode list, the user-defined 5-tone
// standard and the radio IDs' colour codes. No family's field stream carries them, so a tree
// written from a family read from one leaves their nodes out, and the tree's reader gives them
// their fresh-start values rather than the zeros of a fresh family.
constexpr std::string_view kDecodeSettings[] = {nn::kDecode_FirstTone, nn::kDecode_SecondTone, nn::kDecode_ACK,
                                                nn::kDecodeType};
// Channels and roaming channels have a node of this name too, so Lists puts this drop around the
// radio IDs alone.
constexpr std::string_view kColourCode[] = {nn::kCC};
// Gives the list to drop: nothing when the family carries the settings, otherwise all the names.
// The result is a view of the caller's array, here constants that last for the run.
std::span<const std::string_view> UnlessCarried(bool carried, std::span<const std::string_view> names) {
  return carried ? std::span<const std::string_view>() : names;
}

// Writes the three signalling sections. lastToneText is called between the general 5-tone fields
// and the code entries, where families differ in the tone text they hold.
template <class Tone5, class Last>
void Signalling(const Tone5& t5, const DTMFData& dtmf, const Tone2Data& t2, Last lastToneText, bool rawSettings) {
  const std::int32_t s5 = Root(nn::k5Tone);
  Fields(s5, t5, Tone5General<Tone5>());
  lastToneText(s5);
  // The 5-tone and 2-tone entries are numbered from 1, the DTMF ones below from 0.
  Entries(s5, nn::kInfoCode, t5.Tone5Infomation2, 1, InfoCodeFields());
  // A single record rather than a list: a node without a value whose children are the record's
  // fields.
  Fields(Child(s5, nn::kInfoStart), t5.Tone5InfoStart, CodeFields());
  Fields(Child(s5, nn::kInfoEnd), t5.Tone5InfoEnd, CodeFields());
  Entries(s5, nn::kInfo, t5.Tone5Info, 1, CodeFields());
  // The user-defined standard's tones, where the family's file carries them.
  if constexpr (requires { t5.CurTone5DefineTS; }) {
    // The test for the member above is made when compiling, this one at run time: a family can
    // have the array while the file it was read from did not fill it.
    if (rawSettings) {
      const std::int32_t ts = Child(s5, nn::kDefineTS);
      // These nodes all have the same name and no number, so the place of a tone is told by the
      // order of the nodes alone.
      for (std::int16_t c : t5.CurTone5DefineTS) Child(ts, nn::kCode, IntText(c));
    }
  }

  const std::int32_t sd = Root(nn::kDTMF);
  Entries(sd, nn::kEncInfo, dtmf.DTMFEncInfo, 0, DtmfCodeFields());
  Fields(Child(sd, nn::kEncStart), dtmf.DTMFEncStart, DtmfCodeFields());
  Fields(Child(sd, nn::kEncEnd), dtmf.DTMFEncEnd, DtmfCodeFields());
  Fields(Child(sd, nn::kKill), dtmf.DTMFKill, DtmfCodeFields());
  Fields(Child(sd, nn::kStun), dtmf.DTMFStun, DtmfCodeFields());
  // Here the general fields follow the code records, while in the 5-tone section they come before
  // them.
  Fields(sd, dtmf, DtmfGeneral());

  const std::int32_t s2 = Root(nn::k2Tone);
  {
    // The block ends the drop before the entries are written. Decode_ACK is also a field of the
    // Tone2_Decodes entries written later, and those must keep it.
    const DropWhile drop(UnlessCarried(rawSettings, kDecodeSettings));
    Fields(s2, t2, Tone2General());
  }
  Entries(s2, nn::kInf, t2.tone2inf, 1, Tone2CodeFields());
}

// The option fields are split into runs because other nodes stand between them: the key functions
// come after this run, before run 1b.
template <class R>
std::span<const TreeField<R>> OptionRun1a() {
  static const TreeField<R> f[] = {TF(Beep),     TF(DSP),  TF(KeyLock),   TF(AutoPowerOff), TF(TOT),
                                   TF(Language), TF(StartDspSet), TF(Password), TF(Step), TF(SQL1),
                                   TF(SQL2),     TF(PowerSave), TF(VOX),    TF(VOX_Delay), TF(ScanType),
                                   TF(MicLevel)};
  return f;
}
template <class R>
std::span<const TreeField<R>> OptionRun1b() {
  static const TreeField<R> f[] = {
      TF(RMV1), TF(RMV2), TF(STE_Type), TF(STE_Freq), TF(GroupTalkHold), TF(PersonTalkHold), TF(PreWave),
      TF(Preamble), TF(Work_FMCH), TF(FM_VFO), TF(Work_Zone1), TF(Work_Zone2), TF(FM_En), TF(Record_En),
      TF(FailAlarm), TF(MonType), TF(Lightness), TF(AutoBKLightTime), TF(Gps), TF(MsgRing), TF(FreqDis),
      TF(FmMon), TF(MainState), TF(SubMode), TF(TBST), TF(CallRing), TF(TmZone), TF(TalkTips), TF(OverVoice),
      TF(VoxHeadset), TF(Start_Char), TF(Password_Char), TF(Voice_Note), TF(SqOnVoice), TF(IdleWait),
      TF(MissCallFilter), TF(Boot_Sound), TF(TalkOverPoint), TF(MaxVol), TF(DigiStunKillEn), TF(RemoteMoniEn),
      TF(GpsReplyEn), TF(ContactOutSetEn), TF(Start_Char2), TF(PfLongTime), TF(VolNoteEn), TF(AutoRepeater)};
  return f;
}
// The four scan limits lie in one array but have a node name each, so a reader finds them by name
// like any other setting.
template <class R>
std::span<const TreeField<R>> OptionRun3() {
  static const TreeField<R> f[] = {
      TF(DigiMoni), TF(AprsUpDate), TF(AprsTxFreq), TF(ManDownWait), TF(AnaHoldTime), TF(DateDisKind),
      TFN(VfoScanFreq0, VfoScanFreq[0]), TFN(VfoScanFreq1, VfoScanFreq[1]), TFN(VfoScanFreq2, VfoScanFreq[2]),
      TFN(VfoScanFreq3, VfoScanFreq[3]), TF(UhfAutoRep), TF(VhfAutoRep), TF(CurTalkPathHold), TF(PriZoneA),
      TF(PriZoneB), TF(EnSoundEffect), TF(MsgOacsuSet), TF(DigiMoniCc), TF(DigiMoniId), TF(DigiMoniSlot),
      TF(LastCallDis), TF(EarMaxVol), TF(GpsTextUsed), TF(RecordDelay), TF(CallModeDisKind)};
  return f;
}

// "Option" up to its family-specific runs; `middle` adds the G606HT-only run 2, `tail`
// the final run.
template <class Opt, class Middle, class Tail>
void Option(const Opt& o, std::string_view (*keyName)(std::int32_t), Middle middle, Tail tail) {
  // The order of the calls is the order of the nodes: run 1a, the keys, run 1b, the family's
  // middle, run 3, the family's tail. The callbacks receive the section's node and add to it
  // directly.
  const std::int32_t s = Root(nn::kOption);
  Fields(s, o, OptionRun1a<Opt>());
  // Picks the key array when compiling. The return type is a reference, so the array is read in
  // the record and not copied.
  const auto& keys = [&]() -> const auto& {
    if constexpr (requires { o.pf; }) return o.pf;  // a family with key bytes of its own
    else return o.KeyFunction;
  }();
  // Each key's node is named by the family's own function, so the same index can stand under
  // different names in two families. An index for which it gives an empty name adds no node.
  for (std::size_t k = 0; k < keys.size(); ++k) Child(s, keyName(static_cast<std::int32_t>(k)), IntText(keys[k]));
  Fields(s, o, OptionRun1b<Opt>());
  middle(s);
  Fields(s, o, OptionRun3<Opt>());
  tail(s);
}

// The code and call type of the nested alarm contact are laid flat among the settings. The
// contact's other texts are in AlarmRecordRest, as not every file holds them.
template <class R>
std::span<const TreeField<R>> AlertFields() {
  static const TreeField<R> f[] = {
      TF(AnaKind), TF(ToneType), TF(Tone_ID), TF(Time), TF(Tx_Time), TF(Rx_Time), TF(AnaChan), TFN(Set, Set1),
      TF(Cycle), TF(DigiKind), TF(DigiChan), TF(Digi_Time), TF(Digi_Tx_Time), TF(Digi_Rx_Time), TF(Digi_Set),
      TF(Digi_Cycle), TF(AloneTime), TF(AloneProTime), TF(AloneAck), TF(DigiAlarmRevEn),
      TFN(CallCode, AlarmContact.Code), TFN(CallType, AlarmContact.Call_Type)};
  return f;
}

template <class R = QuickCallEntry>
std::span<const TreeField<R>> QuickCallFields() {
  static const TreeField<R> f[] = {TF(Kind), TF(Call_ID)};
  return f;
}
template <class R = StatusTextEntry>
std::span<const TreeField<R>> StatusFields() {
  static const TreeField<R> f[] = {TF(Valid), TF(ID), TF(Content)};
  return f;
}
template <class R = OneKeyEntry>
std::span<const TreeField<R>> OneKeyFields() {
  static const TreeField<R> f[] = {TF(Kind), TF(MenuType), TF(CallAttr), TF(CallList), TF(CallKind), TF(Content_ID)};
  return f;
}

// What the alarm record holds besides its settings: the alarm contact's name, city and ring
// and the four alarm texts. Only a raw record file carries them, with the main record whole.
template <class R>
std::span<const TreeField<R>> AlarmRecordRest() {
  static const TreeField<R> f[] = {TFN(CallName, AlarmContact.Name), TFN(CallCity, AlarmContact.City),
                                   TFN(CallRing, AlarmContact.Ring), TF(SMS_Str), TF(D_Stun_Str),
                                   TF(D_Kill_Str), TF(D_Awake_Str)};
  return f;
}

template <class Alert, class Keys = G606HT_OneKeyData>
void AlertAndKeys(const Alert& a, const Keys& k, bool wholeRecord = false) {
  // Both alarm tables go under the one node, the extra texts behind the settings, so their
  // presence does not move the settings.
  const std::int32_t alert = Root(nn::kAlert);
  Fields(alert, a, AlertFields<Alert>());
  if (wholeRecord) Fields(alert, a, AlarmRecordRest<Alert>());
  const std::int32_t s = Root(nn::kOneKey);
  // The three key tables are fixed arrays written whole from 0, including unused places. For the
  // status texts, Valid is therefore an ordinary field and not a filter.
  Entries(s, nn::kQ_Call, k.QiuckCall, 0, QuickCallFields());
  Entries(s, nn::kS_Content, k.StatusInformation, 0, StatusFields());
  Entries(s, nn::kOneKeys, k.OneKeys, 0, OneKeyFields());
}

// ---- List sections.

template <class R>
std::span<const TreeField<R>> ChannelFields() {
  // The fields common to the channel types of all families. Each type must have every member named
  // here; what a family has beyond them is added by the callback in Lists.
  static const TreeField<R> f[] = {
      TF(ID), TF(Valid), TF(RX_Fre), TF(Dup), TF(Offset_Fre), TF(Type), TF(Power), TF(WN), TF(Invert), TF(OVIE),
      TF(OacsuSet), TF(TalkAround), TF(Dec_Type), TF(Dec_CTCSS), TF(Dec_DCS), TF(Enc_Type), TF(Enc_CTCSS),
      TF(Enc_DCS), TF(Define_CTCSS), TF(Call_ID), TF(Own_ID), TF(Ptt_ID), TF(RepLock), TF(SQLCON), TF(ScanList),
      TF(GroupID), TF(RPGA), TF(RPGRCODE_2T), TF(RPGRCODE_5T), TF(DTMFCode), TF(CC), TF(Slot), TF(TDMA),
      TF(TRUNK), TF(BS_Mode), TF(EMG_Key), TF(Alone), TF(EMG_Kind), TF(Name), TF(R2ToneDecGroup),
      TF(link_measure), TF(simplex)};
  return f;
}
template <class R = G606HT_ChannelData>
std::span<const TreeField<R>> G606HTChannelExtra() {
  static const TreeField<R> f[] = {TF(DigiAprsUpDate), TF(DigiAprsUpNum), TF(rec_only)};
  return f;
}
template <class R = G929HT_ChannelData>
std::span<const TreeField<R>> G929HTChannelExtra() {
  // The first seven rows, AprsUpKind to Response, are also the whole extra run of a TZ306 channel,
  // which Lists cuts off by count. A row added, removed or moved among them changes that family's
  // channels as well.
  static const TreeField<R> f[] = {TF(AprsUpKind),  TF(AprsUpDate), TF(DigiAprsUpDate), TF(DigiAprsUpNum),
                                   TF(Offset_Fre_Ex), TF(CurRoamZone), TF(Response),     TF(roam_forbid),
                                   TF(NormalEmgCode), TF(mul_emg),     TF(random_emg)};
  return f;
}
// The WPRZ3X channel ends with its own last four bytes in place of the G929HT ones.
template <class R = WPRZ3X_ChannelData>
std::span<const TreeField<R>> WPRZ3XChannelExtra() {
  static const TreeField<R> f[] = {TF(AprsUpKind),  TF(AprsUpDate),       TF(DigiAprsUpDate), TF(DigiAprsUpNum),
                                   TF(Offset_Fre_Ex), TF(CurRoamZone),     TF(Response),       TF(roam_forbid),
                                   TF(set_tdma_item_en), TF(NormalEmgCode), TF(rec_only)};
  return f;
}
template <class R>
std::span<const TreeField<R>> PersonFields() {
  static const TreeField<R> f[] = {TF(ID), TF(Valid), TF(Code), TF(CC), TF(Name)};
  return f;
}
// Only the head of a zone entry: the zone's channel list is written next, and ZoneTail follows it.
template <class R>
std::span<const TreeField<R>> IdValid() {
  static const TreeField<R> f[] = {TF(ID), TF(Valid)};
  return f;
}
template <class R>
std::span<const TreeField<R>> ZoneTail() {
  static const TreeField<R> f[] = {TF(CurWorkCH), TF(CurWorkCH_Sub), TF(ZoneName)};
  return f;
}
template <class R>
std::span<const TreeField<R>> ScanHead() {
  static const TreeField<R> f[] = {TF(ID), TF(Valid), TF(Name)};
  return f;
}
template <class R = G606HT_ScanSet>
std::span<const TreeField<R>> ScanSetFields() {
  static const TreeField<R> f[] = {TF(Scn_Mode),          TF(Scn_PriorityCh),    TF(Scn_PriorityCH1),
                                   TF(Scn_PriorityCH2),   TF(Scn_RevertCh),      TF(Scn_LookBackTimeA),
                                   TF(Scn_LookBackTimeB), TF(Scn_DropoutDelay), TF(Scn_DwellTime)};
  return f;
}
template <class R = CommunicationUnit>
std::span<const TreeField<R>> CBFields() {
  static const TreeField<R> f[] = {TF(ID), TF(Valid), TF(CallID), TF(Num), TF(CBName)};
  return f;
}
template <class R>
std::span<const TreeField<R>> ContactFields() {
  // The List overload for contact slots recognises this table by its address, so each call has to
  // give the same static array. A copy would send half a million contacts through the plain list.
  static const TreeField<R> f[] = {TF(ID),   TF(Valid),    TF(Call_Type), TF(Name),    TF(City),    TF(Code),
                                   TF(Ring), TF(CallSign), TF(Prov),      TF(Country), TF(Remarks), TF(MyFriend)};
  return f;
}
template <class R>
std::span<const TreeField<R>> PreSmsFields() {
  static const TreeField<R> f[] = {TF(ID), TF(Valid), TF(Context)};
  return f;
}
template <class R = Fmdata>
std::span<const TreeField<R>> FmFields() {
  static const TreeField<R> f[] = {TF(ID), TF(Valid), TF(Scan), TF(RxFre)};
  return f;
}
template <class R = GroupCallS_64>
std::span<const TreeField<R>> GroupHead() {
  static const TreeField<R> f[] = {TF(ID), TF(Valid), TF(G_Name)};
  return f;
}
template <class R = emg_codes>
std::span<const TreeField<R>> EmgFields() {
  static const TreeField<R> f[] = {TF(Code_N), TF(Code_E)};
  return f;
}
// Unlike Tone2CodeFields, these entries have a Decode_ACK of their own, besides the one in the
// general 2-tone settings.
template <class R = Tone2_Decode>
std::span<const TreeField<R>> Tone2DecodeFields() {
  static const TreeField<R> f[] = {TF(ID), TF(Valid), TF(FirstTone), TF(SecondTone), TF(Decode_ACK), TF(ToneShow)};
  return f;
}
template <class R = ToneTipEntry>
std::span<const TreeField<R>> ToneFields() {
  static const TreeField<R> f[] = {TF(Freq), TF(Time)};
  return f;
}

// `tdmaEnd`: a TZ306-stream channel goes on to "set_tdma_item_en" after "Response".
template <class Family>
void Lists(const Family& f, bool tdmaEnd = false, bool rawSettings = false) {
  // The table is instantiated for the family's own channel type, then the callback adds that
  // type's extra nodes. The choice is made when compiling and by exact type, so a type matching
  // none of the cases ends with the shared fields.
  List(nn::kChannel, nn::kCH, f.Channels, ChannelFields<typename decltype(f.Channels)::value_type>(),
       [tdmaEnd](std::int32_t e, const auto& c) {
         using C = std::decay_t<decltype(c)>;
         if constexpr (std::is_same_v<C, G606HT_ChannelData>) Fields(e, c, G606HTChannelExtra());
         if constexpr (std::is_same_v<C, G929HT_ChannelData>) Fields(e, c, G929HTChannelExtra());
         if constexpr (std::is_same_v<C, WPRZ3X_ChannelData>) Fields(e, c, WPRZ3XChannelExtra());
         // The TZ306 channel ends at "Response".
         if constexpr (std::is_same_v<C, TZ306_ChannelData>) {
           // Keeps AprsUpKind to Response, seven rows. The whole table is still instantiated for
           // the TZ306 channel, so that record must have the members of the remaining rows too.
           Fields(e, c, G929HTChannelExtra<C>().first(7));
           // TZ306 and G437HTII share one channel type, so only this run-time flag can tell
           // whether the node belongs in the stream.
           if (tdmaEnd) Child(e, nn::kset_tdma_item_en, TreeText(c.set_tdma_item_en));
         }
       });
  using Self = typename decltype(f.SelfCode)::value_type;
  {
    // The scope covers the radio IDs alone. A drop that lasted longer would also take the CC nodes
    // from whatever is written after it.
    const DropWhile drop(UnlessCarried(rawSettings, kColourCode));
    List(nn::kPerson, nn::kPC, f.SelfCode, PersonFields<Self>());
  }
  using Zone = typename decltype(f.Zones)::value_type;
  List(nn::kZones, nn::kZone, f.Zones, IdValid<Zone>(), [](std::int32_t e, const Zone& z) {
    // The container holds the zone's channel numbers in order, as many as CH_Count says and the
    // array has room for.
    Members(e, nn::kCHs, z.CH_Count, z.CH_Index,
            [](std::int32_t c, std::int16_t ch, int) { Child(c, nn::kCH_Index, IntText(ch)); });
    // Written after the channel list, so the current channels and the zone's name are the last
    // children of the entry.
    Fields(e, z, ZoneTail<Zone>());
  });
  using Scan = typename decltype(f.ScanLists)::value_type;
  List(nn::kScans, nn::kScan, f.ScanLists, ScanHead<Scan>(), [](std::int32_t e, const Scan& s) {
    Fields(Child(e, nn::kScanSet), s.ScanSet, ScanSetFields());
    // Each member adds two nodes side by side, the channel and then its zone, so a list of 3
    // members has 6 children and a reader pairs them by order. Zone_Index is read with at(), which
    // throws if that array were shorter than CH_Index.
    Members(e, nn::kCHs, s.CH_Count, s.CH_Index, [&s](std::int32_t c, std::int16_t ch, int j) {
      Child(c, nn::kCH_Index, IntText(ch));
      Child(c, nn::kZone_Index, IntText(s.Zone_Index.at(static_cast<std::size_t>(j))));
    });
  });
  List(nn::kCBs, nn::kCB, f.CBs, CBFields());
  // The List overload follows from the container: contact slots go to the one that keeps records,
  // a vector to the plain one.
  List(nn::kContacts, nn::kContact, f.Contacts, ContactFields());
}

// `wholeRecords`: the texts' records are the file's whole, their numbers with them (a raw
// record file; no field stream carries the numbers).
template <class Family>
void MessagesAndGroups(const Family& f, bool wholeRecords = false) {
  using Sms = typename decltype(f.PreSMS)::value_type;
  // The number is added when the record type has a Code member and the file held the records
  // whole. Without the node, a reader can tell an absent number from one that is 0.
  List(nn::kPreSMSs, nn::kPreSMS, f.PreSMS, PreSmsFields<Sms>(), [wholeRecords](std::int32_t e, const Sms& m) {
    if constexpr (requires { m.Code; })
      if (wholeRecords) Child(e, nn::kCode, TreeText(m.Code));
  });
  List(nn::kFMDadas, nn::kFM, f.FmChannels, FmFields());
  List(nn::kGCall_List, nn::kGCall, f.GCallList, GroupHead(), [](std::int32_t e, const GroupCallS_64& g) {
    // The container is named like the count, G_Count, and holds one ContactID node per member of
    // the group call.
    Members(e, nn::kG_Count, g.G_Count, g.G_Call,
            [](std::int32_t c, std::int32_t id, int) { Child(c, nn::kContactID, IntText(id)); });
  });
  // The emergency codes have no Valid field in their table, so all places are written, numbered
  // from 0.
  Entries(Root(nn::kEMG_Codes), nn::kEMG_Code, f.EMGCodes, 0, EmgFields());
}

template <class Tips>
void ToneTips(const Tips& t) {
  const std::int32_t s = Root(nn::kOpt_ToneTip);
  Entries(s, nn::kS, t.S, 0, ToneFields());
  Entries(s, nn::kE, t.E, 0, ToneFields());
  Entries(s, nn::kO, t.O, 0, ToneFields());
}

template <class R = G606HT_Aprs>
std::span<const TreeField<R>> G606HTAprsFields() {
  static const TreeField<R> f[] = {
      TF(AprsTxSpace), TF(AprsFixTime), TF(AprsTxPower), TF(FixPoinsion), TF(LatiDegree), TF(LatiMinInt),
      TF(LatiMinMark), TF(LatiKind), TF(LongtiDegree), TF(LongtiMinInt), TF(LongtiMinMark), TF(LongtiKind),
      TF(DigiUpAttr), TF(DigiAprsSlot), TF(DigiUpId), TFN(DigiUpChan0, DigiUpChan[0]),
      TFN(DigiUpChan1, DigiUpChan[1]), TFN(DigiUpChan2, DigiUpChan[2]), TFN(DigiUpChan3, DigiUpChan[3]),
      TFN(DigiUpChan4, DigiUpChan[4]), TFN(DigiUpChan5, DigiUpChan[5]), TFN(DigiUpChan6, DigiUpChan[6]),
      TFN(DigiUpChan7, DigiUpChan[7])};
  return f;
}
// Also used with G929HT_Aprs as the first part of that family's APRS section, so a row added here
// needs the member in both record types.
template <class R = WP_RZ3_Aprs>
std::span<const TreeField<R>> WP_RZ3AprsFields() {
  static const TreeField<R> f[] = {
      TF(AprsUpDate), TF(AprsTxFreq), TF(AprsTxDelay), TF(AprsTxCdt), TF(AprsCtc), TF(AprsDcs), TF(AprsTxSpace),
      TF(AprsFixTime), TF(AprsBeep), TF(FixPoinsion), TF(LatiDegree), TF(LatiMinInt), TF(LatiMinMark),
      TF(LatiKind), TF(LongtiDegree), TF(LongtiMinInt), TF(LongtiMinMark), TF(LongtiKind), TF(DestAdd),
      TF(DestId), TF(SourceAdd), TF(SourceId), TF(GateAdd), TF(GpsTable), TF(GpsIcon), TF(AprsTxText),
      TF(AprsTxPower), TF(AprsPrewave)};
  return f;
}

template <class R = G606HT_Option>
std::span<const TreeField<R>> G606HTOptionRun2() {
  static const TreeField<R> f[] = {TF(AutoRepeaterB), TF(BookOwnId)};
  return f;
}
// Here these switches are members of the record; the WP_RZ3 and G929HT writers take most of the
// same node names out of packed flag bytes.
template <class R = G606HT_Option>
std::span<const TreeField<R>> G606HTOptionTail() {
  static const TreeField<R> f[] = {TF(CallSignRedDis), TF(MeasurePeriod), TF(MenuDisWorkContact), TF(KeyVoiceSet),
                                   TF(DisUnitSet),     TF(Knob_Lock),     TF(Keyboard_Lock),      TF(SideKey_Lock),
                                   TF(TxLastCallDis),  TF(ForcedLock),    TF(SmsFormat)};
  return f;
}
template <class R = G606HT_OptionalEx>
std::span<const TreeField<R>> G606HTOptionalExFields() {
  static const TreeField<R> f[] = {TF(StartChUse),    TF(StartZone1),    TF(StartZone2),
                                   TF(StartCurChan1), TF(StartCurChan2), TF(LastHeardChanSet)};
  return f;
}
// Shared with the option record of the G929HT shape, which must have members of the same names.
template <class R = WP_RZ3_Option>
std::span<const TreeField<R>> WP_RZ3OptionTail() {
  static const TreeField<R> f[] = {TF(BlueToothOn),   TF(MicInBlueTooth), TF(SpkInBlueTooth), TF(WtRecordNote),
                                   TF(MeasurePeriod), TF(BhtMicGain),     TF(BhtSpkGain),     TF(ChanNumDisKind),
                                   TF(MenuDisWorkContact), TF(WanderPerod)};
  return f;
}
// The settings the WP_RZ3 option part packs into its two flag bytes: name, byte, low bit, width.
struct FlagBits {
  std::string_view name;
  // byte is 1 or 2 and selects the flag byte, low counts from the least significant bit, and width
  // is the number of bits.
  int byte, low, width;
};
// AutoRepeaterB is bits 6 and 7 of the first byte, so a byte of 0x80 holds the value 2 there.
// KeyVoiceSet is the upper four bits of the second byte. Bits 2 and 3 of that byte have no row and
// are not carried into the tree.
constexpr FlagBits kWP_RZ3Flags[] = {
    {nn::kForcedLock, 1, 0, 1},   {nn::kCallSignRedDis, 1, 1, 1}, {nn::kDisUnitSet, 1, 2, 1},
    {nn::kKnob_Lock, 1, 3, 1},    {nn::kKeyboard_Lock, 1, 4, 1},  {nn::kSideKey_Lock, 1, 5, 1},
    {nn::kAutoRepeaterB, 1, 6, 2}, {nn::kTxLastCallDis, 2, 0, 1}, {nn::kSmsFormat, 2, 1, 1},
    {nn::kKeyVoiceSet, 2, 4, 4}};
// The four AutoRepFreq rows share their names with kRepeaterLimitNodes, by which they are left out
// when the file did not keep them.
template <class R = WP_RZ3_OptionalEx>
std::span<const TreeField<R>> WP_RZ3OptionalExFields() {
  static const TreeField<R> f[] = {TF(AutoRepFreq0), TF(AutoRepFreq1), TF(AutoRepFreq2),
                                   TF(AutoRepFreq3), TF(ResetEn),      TF(TimeTotForbid)};
  return f;
}
template <class R = WP_RZ3_AutoRep>
std::span<const TreeField<R>> WP_RZ3AutoRepSettings() {
  static const TreeField<R> f[] = {TF(DeCdtSet), TF(DeCtcSet), TF(DeDcsCode), TF(EnCdtSet), TF(EnCtcSet), TF(EnDcsCode)};
  return f;
}
template <class R = WP_RZ3_RoamChannel>
std::span<const TreeField<R>> RoamFields() {
  static const TreeField<R> f[] = {TF(Valid), TF(RX_Freq), TF(TX_Freq), TF(CC), TF(Slot), TF(WCName)};
  return f;
}

// The G929HT "Option" tail: its flag bytes bit by bit, then the extended settings and the
// talker alias.
constexpr FlagBits kG929HTFlags1[] = {
    {nn::kForcedLock, 1, 0, 1},    {nn::kCallSignRedDis, 1, 1, 1}, {nn::kDisUnitSet, 1, 2, 1},
    {nn::kKnob_Lock, 1, 3, 1},     {nn::kKeyboard_Lock, 1, 4, 1},  {nn::kSideKey_Lock, 1, 5, 1},
    {nn::kWorkCharDisColour, 1, 6, 1}, {nn::kWorkBackPic, 1, 7, 1}};
// Kept apart from the first byte's table because WanderEffectWait is written between the two. The
// G929HT writer picks the byte by the table it loops over and does not look at the byte column.
constexpr FlagBits kG929HTFlags2[] = {
    {nn::kTxLastCallDis, 2, 0, 1}, {nn::kSmsFormat, 2, 1, 1}, {nn::kKeyVoiceSet, 2, 4, 4}};
// bkpic has to stay the last row: WPRZ3XOptionalExFields takes this run without its last one.
// AutoRepeaterB is a member here, while WP_RZ3 has it in two flag bits that this shape uses for
// WorkCharDisColour and WorkBackPic.
template <class R = G929HT_OptionalEx>
std::span<const TreeField<R>> G929HTOptionalExFields() {
  static const TreeField<R> f[] = {
      TF(AutoRepeaterB), TF(AutoRepFreq0), TF(AutoRepFreq1), TF(AutoRepFreq2), TF(AutoRepFreq3), TF(BookOwnId),
      TF(AprsDistanceDis), TF(StartChUse), TF(StartZone1), TF(StartZone2), TF(StartCurChan1), TF(StartCurChan2),
      TF(MenuLowPower), TF(BsModeCheck), TF(TimeBsCheck), TF(BsCheckTimes), TF(FixRomanStartOp), TF(TxDimWait),
      TF(DiviDisEn), TF(LastHeardChanSet), TF(ChanNameColour), TF(OutRepNote), TF(RxDimWait), TF(TimeRoamOn),
      TF(CurRoamZone), TF(RoamEffectChanDis), TF(FixTimeMute), TF(ComVersion), TF(bkpic)};
  return f;
}
// The WPRZ3X extended settings: the G929HT run without "bkpic".
template <class R = G929HT_OptionalEx>
std::span<const TreeField<R>> WPRZ3XOptionalExFields() {
  // A shorter view of the same static table, 28 of its 29 rows, so the two families cannot drift
  // apart in the rows they share.
  return G929HTOptionalExFields<R>().first(G929HTOptionalExFields<R>().size() - 1);
}
template <class R = G929HT_TalkAlias>
std::span<const TreeField<R>> G929HTTalkAliasFields() {
  static const TreeField<R> f[] = {TF(SctTxTalkAliasEn), TF(SctTxTalkAliasKind), TF(SctRxTalkAliasDis),
                                   TF(SctTalkAliasForm), TF(ExTxTalkAliasName)};
  return f;
}
template <class R = Cur_RomaZones>
std::span<const TreeField<R>> RoamZoneHead() {
  static const TreeField<R> f[] = {TF(ID), TF(Valid), TF(Name)};
  return f;
}
// Follows the WP_RZ3AprsFields run in the APRS section. The upload channels and slots get a named
// node per element rather than a numbered list.
template <class R = G929HT_Aprs>
std::span<const TreeField<R>> G929HTAprsExtra() {
  static const TreeField<R> f[] = {
      TF(AprsUpKind), TF(DigiAprsUpDate), TF(DigiUpNum), TFN(DigiUpChan0, DigiUpChan[0]),
      TFN(DigiUpChan1, DigiUpChan[1]), TFN(DigiUpChan2, DigiUpChan[2]), TFN(DigiUpChan3, DigiUpChan[3]),
      TFN(DigiUpChan4, DigiUpChan[4]), TFN(DigiUpChan5, DigiUpChan[5]), TFN(DigiUpChan6, DigiUpChan[6]),
      TFN(DigiUpChan7, DigiUpChan[7]), TF(DigiUpId), TF(DigiUpAttr), TF(AprsRoamSet), TF(AprsBsEnWait),
      TF(AnaAprsBusy), TFN(DigiAprsSlot0, DigiAprsSlot[0]), TFN(DigiAprsSlot1, DigiAprsSlot[1]),
      TFN(DigiAprsSlot2, DigiAprsSlot[2]), TFN(DigiAprsSlot3, DigiAprsSlot[3]), TFN(DigiAprsSlot4, DigiAprsSlot[4]),
      TFN(DigiAprsSlot5, DigiAprsSlot[5]), TFN(DigiAprsSlot6, DigiAprsSlot[6]), TFN(DigiAprsSlot7, DigiAprsSlot[7])};
  return f;
}

// The APRS fields after the analog busy check, by the row of the stream that holds them.
template <class R = G929HT_Aprs>
std::span<const TreeField<R>> AprsExtIdFields() {
  static const TreeField<R> f[] = {TF(AprsExtId), TF(AprsExtAttr)};
  return f;
}
// The filter record is split over two tables because the SSID lies in a later row of the stream
// than the switch and call sign, and a file may hold one without the other.
template <class R = G929HT_RxFilter>
std::span<const TreeField<R>> RxFilterCallFields() {
  static const TreeField<R> f[] = {TF(FilterEn), TF(FilterCall)};
  return f;
}
template <class R = G929HT_RxFilter>
std::span<const TreeField<R>> RxFilterSsidFields() {
  static const TreeField<R> f[] = {TF(FilterSsid)};
  return f;
}
template <class R = G929HT_Aprs>
std::span<const TreeField<R>> AprsExtLongFields() {
  static const TreeField<R> f[] = {TF(AprsExtWord), TF(AprsExtLong)};
  return f;
}
// Each row's nodes where the file holds the row: a file of a version before it leaves them
// out, so they keep a fresh start's values (an SSID none, 16; a blank call sign), not the
// zeros of a fresh family.
void AprsTail(std::int32_t aprs, const G929HT_Aprs& a, const std::bitset<kSectionRowCount>& held) {
  if (held[kAprsExtId]) Fields(aprs, a, AprsExtIdFields());
  // The identifiers and their attributes belong to one row, so both lists are present or both are
  // missing.
  if (held[kDigiUpIds]) {
    Numbered(Child(aprs, nn::kDigiUpId1), a.DigiUpId1);
    Numbered(Child(aprs, nn::kDigiUpAttr1), a.DigiUpAttr1);
  }
  if (held[kRxFilters]) Child(aprs, nn::kRxFilterOn, TreeText(a.RxFilterOn));
  if (held[kRxFilters] || held[kRxFilterSsids])
    for (std::size_t i = 0; i < a.RxFilter.size(); ++i) {
      // An entry is made when either row is held, and the tests below fill in the part that is
      // there. A file with kRxFilters alone gives entries with FilterEn and FilterCall and no
      // FilterSsid node.
      const std::int32_t e = Child(aprs, nn::kRxFilter, IntText(static_cast<long long>(i)));
      if (held[kRxFilters]) Fields(e, a.RxFilter[i], RxFilterCallFields());
      if (held[kRxFilterSsids]) Fields(e, a.RxFilter[i], RxFilterSsidFields());
    }
  // Belongs to the same row as the SSIDs, so it depends on that row although it is no part of a
  // filter.
  if (held[kRxFilterSsids]) Child(aprs, nn::kGateAddEx, TreeText(a.GateAddEx));
  if (held[kAprsExtLong]) Fields(aprs, a, AprsExtLongFields());
  if (held[kAprsExtFlags]) Numbered(Child(aprs, nn::kAprsExtFlags), a.AprsExtFlags);
  if (held[kAprsExtB]) Child(aprs, nn::kAprsExtB, TreeText(a.AprsExtB));
  if (held[kAprsExtC]) Child(aprs, nn::kAprsExtC, TreeText(a.AprsExtC));
  if (held[kAprsFreqs]) Numbered(Child(aprs, nn::kAprsFreqs), a.AprsFreqs);
  if (held[kAprsExtD]) Child(aprs, nn::kAprsExtD, TreeText(a.AprsExtD));
}

// The four auto-repeater limits' nodes, which a file of a version before them does not keep:
// left out, they take a fresh start's values of the band the open ends on.
constexpr std::string_view kRepeaterLimitNodes[] = {nn::kAutoRepFreq0, nn::kAutoRepFreq1, nn::kAutoRepFreq2,
                                                     nn::kAutoRepFreq3};
// Used for the families that keep the limits among the option's extended settings. G606HT has a
// section of its own for them and tests the flag directly.
std::span<const std::string_view> UnlessLimitsKept(bool kept) {
  return kept ? std::span<const std::string_view>{} : std::span<const std::string_view>(kRepeaterLimitNodes);
}

// Writes three roots that have a value and no children. The band is given as the family's text
// instead of its number, because the numbering is the family's own.
template <class Main>
void Identity(const Main& r, std::string_view (*bandText)(std::int16_t)) {
  Root(nn::kModel, TreeText(r.Model));
  Root(nn::kBand, bandText(r.Band));
  Root(nn::kVersion, TreeText(r.Version));
}

#undef TF
#undef TFN

}  // namespace

void G606HT_DataToStandard(const G606HTFamily& f) {
  // The tree is one for the run, so nodes of an earlier import would otherwise stay in front of
  // these. References into the records are fine here, as clearing touches the tree and not the
  // family.
  ClearStandard();
  const G606HT_RadioData& r = f.RadioData;
  Identity(r, G606HT_GetBandText);
  Signalling(
      r.Tone5Data, r.DTMFData, r.Tone2Data,
      [&](std::int32_t s) {
        // This shape has UncodeTones2 where WP_RZ3 writes UncodeTones, which is why the text is
        // left to the callback.
        Child(s, nn::kUncodeTones2, TreeText(r.Tone5Data.UncodeTones2));
        // The 5-tone push-to-talk ID, which only the main record read whole carries.
        if (f.WholeRecords) Child(s, nn::kPtt_ID, TreeText(r.Tone5Data.Ptt_ID));
      },
      f.WholeRecords);
  // The only family with a middle run: AutoRepeaterB and BookOwnId stand between runs 1b and 3.
  Option(
      r.option, G606HT_GetKeyName, [&](std::int32_t s) { Fields(s, r.option, G606HTOptionRun2()); },
      [&](std::int32_t s) {
        Fields(s, r.option, G606HTOptionTail());
        // The extended settings are among the closing records. When the file ended before them, no
        // nodes are written, so zeros of an empty record are not taken for settings.
        if (f.ClosingRecordsKept) Fields(s, f.OptionalEx, G606HTOptionalExFields());
      });
  AlertAndKeys(r.alert_Information, r.OneKeyData, f.WholeRecords);
  // The second argument concerns TZ306 channels only and has no effect here; the third decides
  // whether the radio IDs keep their colour codes.
  Lists(f, false, f.WholeRecords);
  MessagesAndGroups(f, f.WholeRecords);
  Numbered(Root(nn::kAutoRepFreqs), f.AutoRepFreqs);
  List(nn::kTone2_Decodes, nn::kTone2_Decode, f.Tone2Decodes, Tone2DecodeFields());
  if (f.ClosingRecordsKept) {
    ToneTips(f.ToneTip);
    Root(nn::kGpsExampleText, TreeText(f.GpsExampleText));
  }
  // A section apart from AutoRepFreqs above, despite the similar name: that one is always written,
  // this one only if the file kept the limits.
  if (f.RepeaterLimitsKept) Numbered(Root(nn::kAutoRepFreq), f.AutoRepFreq);
  // The closing records are tested a second time because the limits' section stands between the
  // tone tips and the APRS settings.
  if (f.ClosingRecordsKept) Fields(Root(nn::kAPRS), f.Aprs, G606HTAprsFields());
}

void WP_RZ3_DataToStandard(const WP_RZ3Family& f) {
  ClearStandard();
  const WP_RZ3_RadioData& r = f.RadioData;
  Identity(r, WP_RZ3_GetBandText);
  // The final false leaves out the 2-tone decode settings, and Lists below leaves out the colour
  // codes by its default.
  Signalling(
      r.Tone5Data, r.DTMFData, r.Tone2Data,
      [&](std::int32_t s) { Child(s, nn::kUncodeTones, TreeText(r.Tone5Data.UncodeTones)); }, false);
  Option(
      r.option, WP_RZ3_GetKeyName, [](std::int32_t) {},
      [&](std::int32_t s) {
        Fields(s, r.option, WP_RZ3OptionTail());
        // A byte of 1 reads Flags1 and anything else Flags2, so the rows of both bytes can stand
        // in one table and come out in its order.
        for (const FlagBits& b : kWP_RZ3Flags)
          Child(s, b.name, BitText(b.byte == 1 ? r.option.Flags1 : r.option.Flags2, b.low, b.width));
        // The drop begins after the flags and ends with the callback, so it covers the extended
        // settings alone.
        const DropWhile drop(UnlessLimitsKept(f.RepeaterLimitsKept));
        Fields(s, f.OptionalEx, WP_RZ3OptionalExFields());
      });
  AlertAndKeys(r.alert_Information, r.OneKeyData);
  Lists(f);
  List(nn::kRX_Contacts, nn::kRX_Contact, f.DigitContacts, ContactFields());
  MessagesAndGroups(f);
  const std::int32_t reps = Root(nn::kAutoRepFreqs);
  for (std::size_t p = 0; p < f.AutoReps.size(); ++p) {
    // The numbered node carries the offset, and the six settings follow as its siblings, not its
    // children. Each repeater is thus a run of seven children of the section, and the settings
    // belong to the number before them. Find would give the first repeater's setting.
    Child(reps, IntText(static_cast<long long>(p)), TreeText(f.AutoReps[p].Offset));
    Fields(reps, f.AutoReps[p], WP_RZ3AutoRepSettings());
  }
  List(nn::kTone2_Decodes, nn::kTone2_Decode, f.Tone2Decodes, Tone2DecodeFields());
  ToneTips(f.ToneTip);
  Root(nn::kGpsExampleText, TreeText(f.GpsExampleText));
  List(nn::kWander_CHs, nn::kWander_CH, f.RoamChannels, RoamFields());
  Fields(Root(nn::kAPRS), f.Aprs, WP_RZ3AprsFields());
}

namespace {
// The G929HT tree; a family of the same records differs in its band texts and the extended
// settings it carries (and, through Lists, in its channel's last nodes).
struct ShapeDifferences {
  // Turns the family's band number into the text of the Band root; families with the same records
  // number their bands differently.
  std::string_view (*bandText)(std::int16_t);
  // A view of a static table, either the full run or a shortened one.
  std::span<const TreeField<G929HT_OptionalEx>> optionalEx;
  // The fallback for a family that names no function of its own, as G929HT does.
  std::string_view (*keyName)(std::int32_t) = RelatedKeyName;
  // Names to leave out in addition to the repeater limits, which depend on the file and not on the
  // family.
  std::span<const std::string_view> optionDropped{};  // "Option" nodes the family has not
  std::span<const std::string_view> aprsDropped{};    // "APRS" nodes the family has not
  // Passed to Lists, where it matters for TZ306 channels only.
  bool tdmaChannelEnd = false;                        // channels end at "set_tdma_item_en"
};
template <class Family>
void G929HTShapedTree(const Family& f, const ShapeDifferences& d) {
  ClearStandard();
  const auto& r = f.RadioData;
  Identity(r, d.bandText);
  Signalling(
      r.Tone5Data, r.DTMFData, r.Tone2Data,
      [&](std::int32_t s) { Child(s, nn::kUncodeTones2, TreeText(r.Tone5Data.UncodeTones2)); }, false);
  {
  // Joins the family's own list with the repeater limits, because only one drop list can be in
  // force at a time. The vector is declared before the DropWhile, so it is destroyed after it and
  // the view stays valid. The block matters too: TZ306 drops AprsUpDate from the options, but its
  // channels and APRS section have nodes of that name and must keep them.
  std::vector<std::string_view> dropped(d.optionDropped.begin(), d.optionDropped.end());
  const auto limits = UnlessLimitsKept(f.RepeaterLimitsKept);
  dropped.insert(dropped.end(), limits.begin(), limits.end());
  const DropWhile drop(dropped);
  Option(
      r.option, d.keyName, [](std::int32_t) {},
      [&](std::int32_t s) {
        Fields(s, r.option, WP_RZ3OptionTail<std::decay_t<decltype(r.option)>>());
        // The flag bytes are unpacked into one node per setting, so a reader needs no knowledge of
        // how this family packs them.
        for (const FlagBits& b : kG929HTFlags1) Child(s, b.name, BitText(r.option.Ext_Opt1, b.low, b.width));
        Child(s, nn::kWanderEffectWait, TreeText(r.option.WanderEffectWait));
        for (const FlagBits& b : kG929HTFlags2) Child(s, b.name, BitText(r.option.Ext_Opt2, b.low, b.width));
        Fields(s, f.OptionalEx, d.optionalEx);
        Fields(s, f.TalkAlias, G929HTTalkAliasFields());
      });
  }
  AlertAndKeys(r.alert_Information, r.OneKeyData);
  Lists(f, d.tdmaChannelEnd);
  List(nn::kRX_Contacts, nn::kRX_Contact, f.DigitContacts, ContactFields());
  MessagesAndGroups(f);
  Numbered(Root(nn::kAutoRepFreqs), f.AutoRepFreqs);
  List(nn::kTone2_Decodes, nn::kTone2_Decode, f.Tone2Decodes, Tone2DecodeFields());
  ToneTips(f.ToneTip);
  Root(nn::kGpsExampleText, TreeText(f.GpsExampleText));
  List(nn::kWander_CHs, nn::kWander_CH, f.RoamChannels, RoamFields());
  // The member list is named by its count, RomaCH_Count, and its children are the channel
  // positions in the zone's order.
  List(nn::kRomaZones, nn::kRomaZone, f.RoamZones, RoamZoneHead(), [](std::int32_t e, const Cur_RomaZones& z) {
    Members(e, nn::kRomaCH_Count, z.RomaCH_Count, z.RomaCH_Index,
            [](std::int32_t c, std::int16_t ch, int) { Child(c, nn::kRomaCH_Index, IntText(ch)); });
  });
  const std::int32_t aprs = Root(nn::kAPRS);
  Fields(aprs, f.Aprs, WP_RZ3AprsFields<G929HT_Aprs>());
  // Made after the first APRS run, which is therefore written in full. It lasts to the end of the
  // function and so covers AprsTail as well.
  const DropWhile drop(d.aprsDropped);
  Fields(aprs, f.Aprs, G929HTAprsExtra());
  AprsTail(aprs, f.Aprs, f.AprsRowsHeld);
}
}  // namespace

void G929HT_DataToStandard(const G929HTFamily& f) {
  // The reference shape: the full extended run, the default key names, nothing dropped by family.
  G929HTShapedTree(f, {G929HT_GetBandText, G929HTOptionalExFields()});
}

void WPRZ3X_DataToStandard(const WPRZ3XFamily& f) {
  // Differs in band texts, key names and the missing bkpic; the different channel ending follows
  // from the channel type in Lists.
  G929HTShapedTree(f, {WPRZ3X_GetBandText, WPRZ3XOptionalExFields(), WPRZ3X_GetKeyName});
}

namespace {
// The "Option" and "APRS" nodes the TZ306 stream has not.
constexpr std::string_view kTZ306NoOption[] = {
      nn::kPowerSave,  nn::kVOX,         nn::kVOX_Delay,        nn::kFailAlarm,     nn::kVoxHeadset,
      nn::kVoice_Note, nn::kContactOutSetEn, nn::kAprsUpDate,   nn::kAprsTxFreq,    nn::kManDownWait,
      nn::kMsgOacsuSet, nn::kEarMaxVol,  nn::kAprsDistanceDis,  nn::kMenuLowPower,  nn::kRoamEffectChanDis,
      nn::kFixTimeMute, nn::kComVersion};
// A single name, but kept as an array because the drop list is a span over names that last for the
// run.
constexpr std::string_view kTZ306NoAprs[] = {nn::kAnaAprsBusy};
}  // namespace

void TZ306_DataToStandard(const TZ306Family& f) {
  // The last member keeps its default of false, so the channels end at Response.
  G929HTShapedTree(f, {TZ306_GetBandText, G929HTOptionalExFields(), TZ306_GetKeyName, kTZ306NoOption, kTZ306NoAprs});
}

// Takes the same family type as TZ306 and shares its drop lists. What differs is the band texts,
// the key names and the final true, which gives each channel a set_tdma_item_en node after
// Response.
void G437HTIITree(const TZ306Family& f) {
  G929HTShapedTree(f, {G437HTII_GetBandText, G929HTOptionalExFields(), G437HTII_GetKeyName, kTZ306NoOption,
                       kTZ306NoAprs, true});
}

}  // namespace tz
