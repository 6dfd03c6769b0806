/*
 * Gives a colour space its name text, with RGB255 for a value outside the constants.
 */
#include "ColorSpace.h"

namespace prefly {

std::string_view ColorSpace::name() const {
  switch (value_) {
    case RGB255: return "RGB255";
    case RGB100: return "RGB100";
    case YUV: return "YUV";
    case HSL: return "HSL";
    case CMYK: return "CMYK";
  }
  return "RGB255";
}

}  // namespace prefly
