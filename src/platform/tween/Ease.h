#pragma once

namespace pf {

// Eases by their usual names. Default is quadratic out.
enum class Ease { Default, Linear, QuadIn, QuadOut, QuadInOut, BackIn, BackOut, BackInOut, CircIn, CircOut, CircInOut };

// Eased progress for t in 0..1 (back eases overshoot outside 0..1 in between).
double applyEase(Ease ease, double t);

}  // namespace pf
