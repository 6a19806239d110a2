#include "keptValue.h"

#include "NumericOverflow.h"

#include <cmath>

namespace wheelload {

double keptValue(Quantity quantity, double fieldNumber) {
    switch (quantityInfo(quantity).reading) {
    case Reading::TonnesToKilograms: {
        // Scale first, then take the magnitude, so that the overflow test sees the product.
        const double kilograms = fieldNumber * 1000.0;
        if (!std::isfinite(kilograms))
            throw NumericOverflow();
        return std::fabs(kilograms);
    }
    case Reading::Metres:
        return std::fabs(fieldNumber);
    case Reading::WholeCount:
        // Toward minus infinity before the magnitude: -4.5 counts as 5 wheels, not 4.
        return std::fabs(std::floor(fieldNumber));
    }
    return 0; // unreachable: every reading is handled above
}

} // namespace wheelload
