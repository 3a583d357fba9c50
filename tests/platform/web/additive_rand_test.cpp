// The web page's rand() sequence against the C library of the machine the tests run on (the one
// the headless reference frames were made with): equal for the default seed and for seeds that
// look negative as signed numbers, over a long stretch.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <zan/platform/web/additive_rand.h>

TEST(AdditiveRand, FollowsTheCLibrarySequence) {
    const unsigned seeds[] = {1u, 0u, 7u, 12345u, 0x80000000u, 0xFFFFFFFFu, 2147483647u};
    for (unsigned seed : seeds) {
        srand(seed);
        zanweb::AdditiveRand own;
        own.seed(seed);
        int differing_at = -1;
        for (int i = 0; i < 20000 && differing_at < 0; i++)
            if (rand() != own.next())
                differing_at = i;
        EXPECT_EQ(-1, differing_at) << "seed " << seed;
    }
    // A fresh generator starts as after srand(1), as the library does.
    srand(1);
    zanweb::AdditiveRand fresh;
    EXPECT_EQ(rand(), fresh.next());
}
