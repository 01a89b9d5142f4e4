// The shorthand of the related models' layout tables: the step builders over a stream's
// context `Ctx` (and its sections `R`) and the records a step stores into. A file includes
// this after all its other headers and import/step_macros_end.h where its tables end, so no
// header read after it is rewritten. No include guard: each pair opens and closes the set.
//
// NOLINTBEGIN(cppcoreguidelines-macro-usage)
#define TO(expr) +[](Ctx & c, const FieldValue& v) { Put(expr, v); }
#define F(enc, expr) FieldStep<Ctx>(enc, TO(expr))
#define SKIP(enc) FieldStep<Ctx>(enc, +[](Ctx&, const FieldValue&) {})
#define SKIPS(n, enc) RepeatStep<Ctx>(n, nullptr, R::template kSkip<enc>)
#define CAP(table) +[](const Ctx& c) { return static_cast<int>(c.f.table.size()); }
// The words of the record at place p of a table (import/field_engine.h's Listed and Fixed).
#define WORDS(table) +[](const Ctx& c, int p, std::string_view place) { return RecordWords(table[At(p)], place); }
// The places of a fixed array, taken from its type.
#define PLACES(array) \
  +[](const Ctx& c) { return static_cast<int>(std::tuple_size_v<std::remove_cvref_t<decltype(array)>>); }
#define SELECT(stmt) +[](Ctx & c, int i) { c.pos = i; stmt; }
#define MEMBER +[](Ctx & c, int j) { c.member = j; }
#define RESET(body) +[](Ctx & c) { body; }
#define ONCE(steps) RepeatStep<Ctx>(1, nullptr, steps)
// Rows stated once for this model's stream and the related ones (files/signalling_rows.h).
#define ROWS(rows, record) CallStep<Ctx>(+[](Ctx& c, StreamCursor& in) { RowReader io(in); rows(io, record); })
// The spare bytes a family's run-time layout lists: one for each gate the version passes.
#define SPARE(list) CallStep<Ctx>(+[](Ctx& c, StreamCursor& in) { SpareBytes(c.layout.list, in); })

#define T5 c.f.RadioData.Tone5Data
#define DT c.f.RadioData.DTMFData
#define T2 c.f.RadioData.Tone2Data
#define OP c.f.RadioData.option
#define AL c.f.RadioData.alert_Information
#define OK c.f.RadioData.OneKeyData
#define CH c.f.Channels[At(c.pos)]
#define AP c.f.Aprs
#define OX c.f.OptionalEx
#define TA c.f.TalkAlias
#define I2 T5.Tone5Infomation2[At(c.pos)]
#define TI T5.Tone5Info[At(c.pos)]
#define TC T2.tone2inf[At(c.pos)]
#define HK OK.OneKeys[At(c.pos)]
#define SC c.f.SelfCode[At(c.pos)]
#define ZN c.f.Zones[At(c.pos)]
#define SL c.f.ScanLists[At(c.pos)]
#define CB c.f.CBs[At(c.pos)]
#define CT c.f.Contacts[At(c.pos)]
#define PS c.f.PreSMS[At(c.pos)]
#define FM c.f.FmChannels[At(c.pos)]
#define GL c.f.GCallList[At(c.pos)]
#define EC c.f.EMGCodes[At(c.pos)]
#define TD c.f.Tone2Decodes[At(c.pos)]
#define RC c.f.RoamChannels[At(c.pos)]
#define RZ c.f.RoamZones[At(c.pos)]
#define RF AP.RxFilter[At(c.member)]
// NOLINTEND(cppcoreguidelines-macro-usage)
