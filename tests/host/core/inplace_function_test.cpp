/*
 * Checks that a callable wrapper runs its target, hands it over on a move and destroys its
 * captures once, both for captures stored inline and for ones too large for that. Wrapping an
 * empty std::function or a null function pointer must give an empty wrapper.
 */
#include "host/core/inplace_function.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace {

// Counts how many copies of a capture are alive, so leaks and double destruction show.
struct Counted {
    static inline int alive = 0;
    Counted() { ++alive; }
    Counted(const Counted&) { ++alive; }
    // A moved-from object is still destroyed later, so a move has to count as one more.
    Counted(Counted&&) noexcept { ++alive; }
    ~Counted() { --alive; }
};

TEST(InplaceFunctionTest, SmallAndLargeCallablesRunMoveAndDieOnce) {
    using Fn = host::InplaceFunction<int(int)>;
    {
        Counted small;
        std::array<char, 200> big{};
        big[0] = 5;
        Fn inlineFn = [small, offset = 1](int x) { return x + offset; };
        Fn heapFn = [small, big](int x) { return x + big[0]; };
        static_assert(!Fn::kFitsInline<decltype([big](int) { return 0; })>);
        EXPECT_EQ(inlineFn(1), 2);
        EXPECT_EQ(heapFn(1), 6);
        // The local one plus a copy in each wrapper: 1 + 1 + 1 = 3.
        EXPECT_EQ(Counted::alive, 3);
        Fn moved = std::move(inlineFn);
        Fn movedHeap = std::move(heapFn);
        EXPECT_FALSE(inlineFn);
        EXPECT_FALSE(heapFn);
        EXPECT_EQ(moved(2), 3);
        EXPECT_EQ(movedHeap(2), 7);
        EXPECT_EQ(Counted::alive, 3);
        // Clearing a wrapper destroys its capture at once, not at the end of the scope.
        moved = nullptr;
        EXPECT_EQ(Counted::alive, 2);
    }
    EXPECT_EQ(Counted::alive, 0);
}

TEST(InplaceFunctionTest, EmptyStdFunctionsAndNullPointersStayEmpty) {
    host::InplaceFunction<void()> fromEmpty = std::function<void()>();
    void (*none)() = nullptr;
    host::InplaceFunction<void()> fromNull = none;
    EXPECT_FALSE(fromEmpty);
    EXPECT_FALSE(fromNull);
    std::string text;
    host::InplaceFunction<void()> full = std::function<void()>([&] { text = "ran"; });
    full();
    EXPECT_EQ(text, "ran");
}

}  // namespace
