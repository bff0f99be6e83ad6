// The changing parts of the side panel: the supplies row, the petrol and
// coffee gauges with their warnings, and the kop count.
#pragma once

namespace chase {

void DrawSupplies();
void DrawGauges();
// Blanks the kop count while a new city is built.
void BlankKopCount();

}  // namespace chase
