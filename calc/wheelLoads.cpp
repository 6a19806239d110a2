// SPDX-License-Identifier: MIT
#include "wheelLoads.h"

#include "NumericOverflow.h"

#include <cmath>
#include <limits>

namespace wheelload {
namespace {

double checked(double value) {
    if (!std::isfinite(value))
        throw NumericOverflow();
    return value;
}

// Rounds to the nearest float without undefined behaviour at the range's edge: a double at or
// beyond FLT_MAX plus half its last unit would round to infinity, which is an overflow.
float toSingle(double value) {
    constexpr double kFloatMax = std::numeric_limits<float>::max();
    constexpr double kRoundsToInfinity = 0x1.ffffffp127; // FLT_MAX + half an ulp
    const double magnitude = std::fabs(value);
    if (magnitude >= kRoundsToInfinity)
        throw NumericOverflow();
    if (magnitude > kFloatMax)
        return static_cast<float>(std::copysign(kFloatMax, value));
    return static_cast<float>(value);
}

// One wheel load: a + m × lever × 2 ÷ (n × L), each step rounded in this order.
double leverRuleLoad(double a, double m, double lever, const WheelLoadInput& in) {
    double t = checked(m * lever);
    t = checked(t * 2);
    t = checked(t / checked(in.n * in.L));
    return checked(a + t);
}

} // namespace

bool passesZeroGuard(const WheelLoadInput& input) {
    return input.L != 0 && input.n != 0;
}

WheelLoadResult computeWheelLoads(const WheelLoadInput& in) {
    const double a = checked(checked(in.Qz - in.Qc) / in.n);
    const double loaded = checked(checked(in.Q + in.Qd) + in.Qc);
    const double empty = checked(in.Qd + in.Qc);
    const double farShare = checked(in.L - in.d);

    WheelLoadResult result;
    result.PMmax = leverRuleLoad(a, loaded, farShare, in);
    result.PMmin = leverRuleLoad(a, loaded, in.d, in);
    result.PKmax = leverRuleLoad(a, empty, farShare, in);
    result.PKmin = toSingle(leverRuleLoad(a, empty, in.d, in));
    return result;
}

} // namespace wheelload
