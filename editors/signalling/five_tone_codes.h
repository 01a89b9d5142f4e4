#pragma once
// The 5-tone code texts as the 5-tone editor and its special call dialog read and write
// them: the repeat symbol "E", the special codes (data transmission "E1...", PTT ID
// "E6...", ANI ending with the own ID or the placeholder "SelfID"), the rewriting that lets
// stored codes follow the own ID, and the checks of the info codes. Plain functions over the
// record, so that they are tested without a window.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/records/signalling_records.h"

namespace tz {

// The placeholder an encode code ends with until the editor's store puts the own ID there.
inline constexpr std::string_view kSelfIdPlaceholder = "SelfID";

// `count` symbols of `code` from the 1-based position `start`, each "E" replaced by the
// symbol before it in `code` (not in the result: "1EE" from 1 gives "11E"). An "E" at
// position 1 has no symbol before it and stays "E". Positions beyond the end add nothing.
std::string Mid5ToneNoE(std::string_view code, int start, int count);

// A plain code as the editor shows it: its first `count` symbols, or the code followed by
// as many "E" as make `count` symbols.
std::string PlainCodeText(std::string_view code, int count);

// What an encode row shows in its kind and code columns (UTF-8). `dataLabel` and `dataWord`
// are the language texts of a data transmission's kind and of the word between side ID and
// data.
struct CodeRowText {
  std::string Kind;  // empty for a plain code
  std::string Code;
};
CodeRowText EncodeRowText(const Tone5Info& entry, std::string_view ownId, std::string_view dataLabel,
                          std::string_view dataWord);

// Rewrites one encode code after the own ID changed or was first put in: PTT ID ("E6") and
// "E2" heads take the own ID, an ANI tail (or "SelfID") is replaced by it, the code is put
// into repeat-symbol form and its count set from the stored symbols. `own7` is the stored
// own ID with its padding, `ownId` the own ID as typed.
void RewriteEncodeCode(Tone5Info& entry, CpView own7, std::string_view ownId);

// The special calls the dialog composes.
enum class SpecialKind { Data = 0, Ani = 1, PttId = 2 };
// The code before normalising: data "E1" + side + "E" + two hexadecimal digits per character
// of `data`; ANI side + separator symbol (0 for none, else 10..15) + own; PTT ID "E6" + own.
std::string ComposeSpecialCode(SpecialKind kind, std::string_view side, int separator, std::string_view data,
                               std::string_view own);
// The most characters of data text that keep a data transmission with a side ID of
// `sideLength` symbols within the 40 symbols a code holds.
int SpecialDataLimit(int sideLength);

// The language keys (section OPTION) of the reasons the info codes cannot be accepted, in
// the order they are shown; empty when they can. A kill, stun or wake-up code equal to the
// own ID gives 60350 alone; a kill or stun code without a wake-up code 60300; such a code
// equal to an info code of another function 60301.
std::vector<std::int32_t> InfoCodeRefusals(const Tone5Data& data);

}  // namespace tz
