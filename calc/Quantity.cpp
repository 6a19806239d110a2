// SPDX-License-Identifier: MIT
#include "Quantity.h"

#include "enumIndexed.h"

#include <cstddef>
#include <functional>
#include <iterator>

namespace wheelload {
namespace {

using namespace std::string_view_literals;

// Presets are written in the unit the user types, tonnes for the four weights, although the report
// suffix is kg: "3" here is kept as 3000. The table's spans only point at these arrays, so they
// need static storage.
constexpr std::u16string_view kQPresets[]{u"3", u"5", u"10", u"15", u"20"};
constexpr std::u16string_view kQzPresets[]{u"5", u"10", u"15", u"20", u"25", u"30"};
constexpr std::u16string_view kQcPresets[]{u"1",   u"1.5", u"2",   u"2.5", u"3",
                                           u"3.5", u"4",   u"4.5", u"5"};
constexpr std::u16string_view kQdPresets[]{u"0.1", u"0.2", u"0.3", u"0.4", u"0.5"};
// Lengths are kept unscaled, so "22.5" stays 22.5 m.
constexpr std::u16string_view kLPresets[]{u"12", u"15", u"18", u"21", u"22.5", u"24", u"27", u"30"};
constexpr std::u16string_view kdPresets[]{u"1", u"1.5", u"2"};
constexpr std::u16string_view knPresets[]{u"4", u"6", u"8"};

// Indexed by Quantity.
constexpr QuantityInfo kQuantityTable[]{
    {Quantity::Q, Reading::TonnesToKilograms, u"起吊重量Q＝"sv, u" kg"sv, kQPresets},
    {Quantity::Qz, Reading::TonnesToKilograms, u"起重机总重Qz＝"sv, u" kg"sv, kQzPresets},
    {Quantity::Qc, Reading::TonnesToKilograms, u"小车重Qc＝"sv, u" kg"sv, kQcPresets},
    {Quantity::Qd, Reading::TonnesToKilograms, u"吊具重Qd＝"sv, u" kg"sv, kQdPresets},
    {Quantity::L, Reading::Metres, u"跨度L＝"sv, u" m"sv, kLPresets},
    {Quantity::d, Reading::Metres, u"吊钩中心线到端梁中心线的最小距离d＝"sv, u" m"sv, kdPresets},
    {Quantity::n, Reading::WholeCount, u"吊车轮数n＝"sv, u""sv, knPresets},
};
// Swapping the Q and Qz rows would put value 1 at index 0 and stop the build.
static_assert(isIndexedBy(kQuantityTable, &QuantityInfo::quantity));
// Catches a missing last row, which the order check lets through: without n, rows 0 to 5 still
// match, but 6 is not 7.
static_assert(std::size(kQuantityTable) == kAllQuantities.size());
// Reading order is enum order, so that the tables indexed by Quantity list it in reading order.
static_assert(isIndexedBy(kAllQuantities, std::identity()));

} // namespace

const QuantityInfo& quantityInfo(Quantity quantity) {
    // No bounds check: the argument must be one of the seven enumerators. L has value 4 and picks
    // the fifth row.
    return kQuantityTable[static_cast<std::size_t>(quantity)];
}

} // namespace wheelload
