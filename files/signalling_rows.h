#pragma once
// The 5-tone, DTMF and 2-tone rows this model's stream and the related models' streams
// share: each stated once, as a function template over the direction (files/stream_io.h)
// or over the related models' reader (import/field_engine.h, RowReader).
#include <cstdint>

namespace tz {

template <class IO, class C>
void Tone5InfoCodeRows(IO& io, C& c) {
  io.U8(c.CodeType);
  io.U8(c.UncodeAck);
  io.U8(c.ToneCount);
  io.Txt(c.Tones, 13);
  io.Txt(c.ToneShow, 16);
}

// The start and end codes: the tones and their settings only when there are tones.
template <class IO, class C>
void Tone5EdgeCode(IO& io, C& c) {
  if (io.U8(c.ToneCount) == 0) return;
  io.Txt(c.Tones, 40);
  io.U8(c.ToneSet);
  io.U8(c.ToneLong);
}

template <class IO, class C>
void Tone5CodeRows(IO& io, C& c) {
  io.U8(c.CodeType);
  io.U8(c.ToneSet);
  io.U8(c.ToneCount);
  io.U8(c.ToneLong);
  io.Txt(c.Tones, 40);
  io.Txt(c.ToneShow, 8);
}

// A DTMF start, end, kill or stun code: the code only when its length is not 0.
template <class IO, class C>
void DtmfSpecialCode(IO& io, C& c) {
  if (io.U8(c.Length) != 0)
    io.Txt(c.Code, 16);
  else
    io.NotCarried(c.Code);
}

template <class IO, class D>
void DtmfTail(IO& io, D& d) {
  DtmfSpecialCode(io, d.DTMFEncStart);
  DtmfSpecialCode(io, d.DTMFEncEnd);
  DtmfSpecialCode(io, d.DTMFKill);
  DtmfSpecialCode(io, d.DTMFStun);
  io.U8(d.InterCode);
  io.U8(d.GroupCode);
  io.U8(d.UncodeAck);
  io.U8(d.DTMF_TM);
  io.U8(d.EncodeDelay);
  io.U8(d.DTMF_DECTM);
  io.Fix(d.DTMFID, 3);
  io.U8(d.DTMF_Beep);
  io.U8(d.DTMF_ENDTM);
  io.U8(d.DTMF_LOCKOUTTM);
  io.U8(d.DTMFSpeed);
  io.U8(d.PTTID);
  io.U8(d.D_Code);
}

template <class IO, class T2>
void Tone2Settings(IO& io, T2& t) {
  io.U8(t.Tone1);
  io.U8(t.Tone2);
  io.U8(t.LongTone);
  io.U8(t.Interval);
  io.U8(t.ResetTime);
  io.U8(t.Beep);
}

template <class IO, class C>
void Tone2CodeRows(IO& io, C& c) {
  io.Dec(c.FirstTone, 1, 2);
  io.Dec(c.SecondTone, 1, 2);
  io.Txt(c.ToneShow, 8);
}

}  // namespace tz
