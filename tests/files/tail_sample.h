#pragma once
// A codeplug sample for the file tests: something in every table of the stream's last
// sections.
#include <algorithm>
#include <string>
#include <string_view>
#include <type_traits>

#include "core/codeplug.h"
#include "core/fields.h"
#include "tests/files/file_test_support.h"

namespace tz::test {

// Something in every table of the last sections: the first and the last slot, texts at
// their full lengths, every gated field not 0.
void FillTail(Codeplug& cp);

// What every reader gives the working-only indexes and the members after each count, so
// that a sample compares equal to what a file gives back.
void LikeReaderGives(Codeplug& cp);

}  // namespace tz::test
