#pragma once
// A weak name for an object: a slot index plus the generation that slot had when the object was
// made, so a stale id never resolves to a newer object that reuses the slot.
#include <cstdint>

namespace eng {

struct ObjectId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0 never names a live object

    constexpr bool IsNull() const { return generation == 0; }
    constexpr bool operator==(const ObjectId&) const = default;
};

}  // namespace eng
