#include "save/util/digest.h"

#include <gtest/gtest.h>

namespace {

// FNV-1a as published: the scripts that read the save events compute the same.
TEST(Digest, IsFnv1a64InSixteenHexDigits) {
    using EntitySaveSystem::Util::Digest;
    using EntitySaveSystem::Util::DigestText;
    EXPECT_EQ(DigestText(Digest("")), "cbf29ce484222325");
    EXPECT_EQ(DigestText(Digest("a")), "af63dc4c8601ec8c");
    EXPECT_EQ(DigestText(Digest("foobar")), "85944171f73967e8");
    EXPECT_EQ(DigestText(Digest("\xff\x80")), "0a9a2607b6f6e56a");  // bytes, not signed chars
}

}  // namespace
