// The optional introduction shown before the city.
#pragma once

namespace chase {

void ShowIntroduction();

}  // namespace chase
