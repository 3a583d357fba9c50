// rand() and srand() of the web page: the sequence of the Linux builds' C library (see
// additive_rand.h) in place of the browser runtime's own, which differs, so that the page's
// deterministic frames equal the headless reference frames.
#include <stdlib.h>

#include <zan/platform/web/additive_rand.h>

namespace {
zanweb::AdditiveRand g_rand;
}  // namespace

extern "C" int rand(void) {
    return g_rand.next();
}

extern "C" void srand(unsigned int seed) {
    g_rand.seed(seed);
}
