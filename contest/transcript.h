// How the contest script asks its questions.
#pragma once

#include <string_view>

#include "console_kit.h"
#include "fixed_text.h"

namespace contest {

// The question without a line end, then one typed line cut to the answer's
// length; the rest of the line is thrown away.
template <std::size_t Capacity>
void Prompt(std::string_view question, FixedText<Capacity>& answer) {
  kit::WriteText(question);
  answer.Assign(kit::ReadLine(static_cast<int>(Capacity)));
}

}  // namespace contest
