#pragma once
// The colours of a balance cell, one rule for every grid that shows a product's stock (search,
// basket, equivalents).
#include "ui/Grid.h"

namespace arama {

// Above 0 green, otherwise red; with ilkKolon the first balance column turns blue instead of red
// when the supplier has stock (TSTOKDURUM). A cell without a number keeps its colours.
liste::GridCellStyleFn BakiyeRengi(bool ilkKolon);

} // namespace arama
