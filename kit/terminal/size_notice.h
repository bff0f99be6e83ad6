// The notice a window too small for the picture shows instead: the size
// needed, the size now and how to quit, broken into lines that fit the
// window, however small.
#pragma once

#include <string>
#include <vector>

#include "window_size.h"

namespace kit {

// The lines of the notice, at most window.columns characters each and at
// most window.rows of them. smallest is the least window that shows the
// picture: 80 by 20 for a program with a small-window layout, where 80 by
// 50 shows it in full, and 80 by 50 otherwise. When the full wording does
// not fit, a short one does, or as much of it as fits, the size needed
// and how to quit first.
std::vector<std::string> SizeNoticeLines(WindowSize window,
                                         WindowSize smallest);

}  // namespace kit
