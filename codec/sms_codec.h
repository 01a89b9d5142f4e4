#pragma once
// The prepared SMS texts in the radio: a chained list of up to 100 slots. Each used slot has
// a 16-byte header naming the next used slot, its own slot, an attribute and an 8-digit
// code; a used-list byte per slot; one byte naming the first used slot; and a 200-byte text.
namespace tz {

// Writes SMS record n into slot n, chained in record order.
// "SetCommDataByPreSMSError" on a failure.
void SetCommDataByPreSMS();
// Follows the chain from the first used slot and rebuilds the list from record 0 in chain
// order. The walk ends at a free slot, a link past the last slot, or a slot it has already
// read, so each text is taken once. Fields the radio does not carry keep their values.
void GetPreSMSFromCommData();

}  // namespace tz
