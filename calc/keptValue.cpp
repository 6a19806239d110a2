// SPDX-License-Identifier: MIT
#include "keptValue.h"

#include "NumericOverflow.h"
#include "enumIndexed.h"

#include <cmath>
#include <cstddef>

namespace wheelload {
namespace {

double kilogramsFromTonnes(double tonnes) {
    // Scale first, then take the magnitude, so that the overflow test sees the product.
    const double kilograms = tonnes * 1000.0;
    if (!std::isfinite(kilograms))
        throw NumericOverflow();
    return std::fabs(kilograms);
}

double metres(double length) {
    return std::fabs(length);
}

double wholeCount(double count) {
    // Toward minus infinity before the magnitude: -4.5 counts as 5 wheels, not 4.
    return std::fabs(std::floor(count));
}

struct KeepingRule {
    Reading reading;
    double (*keep)(double fieldNumber);
};

// Indexed by Reading.
constexpr KeepingRule kKeepingRules[]{
    {Reading::TonnesToKilograms, kilogramsFromTonnes},
    {Reading::Metres, metres},
    {Reading::WholeCount, wholeCount},
};
static_assert(isIndexedBy(kKeepingRules, &KeepingRule::reading));

} // namespace

double keptValue(Quantity quantity, double fieldNumber) {
    const auto reading = static_cast<std::size_t>(quantityInfo(quantity).reading);
    return kKeepingRules[reading].keep(fieldNumber);
}

} // namespace wheelload
