// The search allocates nothing: every table it uses is fixed, static storage.
// Global operator new is replaced in this test program to count the
// allocations made while the engine searches.
#include "Corvane.h"
#include "SearchSuite.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<bool> Counting{false};
std::atomic<long> Allocations{0};

void* Allocate(std::size_t size) {
    if (Counting) {
        ++Allocations;
    }
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}

} // namespace

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

TEST(SearchMemory, ComputerMovesAllocateNothingAtAnyLevel) {
    for (int level = 0; level <= 2; ++level) {
        for (int i = 0; i < searchsuite::PositionCount; i += 3) {
            searchsuite::SetUpPosition(searchsuite::Positions[i], level);
            Allocations = 0;
            Counting = true;
            const std::int32_t destination = ChessCompSearch();
            const std::int32_t origin = ChessCompFrom();
            const std::int32_t allowed = ChessIsAllowed(52, 36);
            Counting = false;
            EXPECT_EQ(Allocations, 0)
                << searchsuite::Positions[i].Name << " at level " << level << " (" << origin << "-"
                << destination << ", " << allowed << ")";
        }
    }
}
