// Positions and sizes of the family's windows are in twips (1/1440 inch): 15 twips to a pixel
// at 96 dots per inch, scaled with the screen's resolution.
#pragma once

#include <cmath>

namespace vekta {

inline int twipsParaPixels(double twips, double dpi = 96.0) {
    return static_cast<int>(std::lround(twips * dpi / 1440.0));
}

}  // namespace vekta
