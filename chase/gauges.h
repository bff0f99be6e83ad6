// The changing parts of the side panel: the supplies row, the petrol and
// coffee gauges with their warnings, and the kop count.
#pragma once

namespace chase {

void DrawSupplies();
void DrawGauges();

}  // namespace chase
