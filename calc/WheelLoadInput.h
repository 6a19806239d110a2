#pragma once

#include "Quantity.h"

namespace wheelload {

// The seven quantities of one calculation, as kept after reading: Q, Qz, Qc, Qd in kilograms,
// L and d in metres, n a non-negative whole number held as a double. Lives for one run only.
struct WheelLoadInput {
    double Q = 0;
    double Qz = 0;
    double Qc = 0;
    double Qd = 0;
    double L = 0;
    double d = 0;
    double n = 0;

    double& operator[](Quantity quantity) {
        switch (quantity) {
        case Quantity::Q:
            return Q;
        case Quantity::Qz:
            return Qz;
        case Quantity::Qc:
            return Qc;
        case Quantity::Qd:
            return Qd;
        case Quantity::L:
            return L;
        case Quantity::d:
            return d;
        case Quantity::n:
            return n;
        }
        return n; // unreachable: every enumerator is handled above
    }
};

} // namespace wheelload
