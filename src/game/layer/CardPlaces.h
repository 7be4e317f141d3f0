#pragma once

#include "platform/display/Geometry.h"

// The places on the card table that its animations start from or fly to, in the table's
// space: the draw button (the bottom row lies on its y), the joker button and the combo clip.
// The table reads them off its clip; these are where "CardLayerUI" puts them.
struct CardPlaces {
  pf::Point draw{40, 810};
  pf::Point joker{404, 780};
  pf::Point combo{66, 58};
};
