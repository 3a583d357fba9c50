// The pseudo-random sequence of the C library the Linux builds run on (an additive feedback
// generator, r[i] = r[i-3] + r[i-31], seeded by a multiplicative congruential generator), so
// that the web page's rand() gives what the headless runs give: the demo picks colours with
// rand(), and the page's frames must equal the headless reference frames.
#ifndef ZAN_PLATFORM_WEB_ADDITIVE_RAND_H
#define ZAN_PLATFORM_WEB_ADDITIVE_RAND_H

#include <stdint.h>

namespace zanweb {

class AdditiveRand {
public:
    AdditiveRand() { seed(1); }

    // Seed 0 counts as 1, as the library's srand takes it.
    void seed(uint32_t s) {
        int32_t word = s ? (int32_t)s : 1;
        r_[0] = (uint32_t)word;
        for (int i = 1; i < 31; i++) {
            // 16807 * word mod (2^31 - 1) without overflow (Schrage's method).
            const int32_t hi = word / 127773;
            const int32_t lo = word % 127773;
            word = 16807 * lo - 2836 * hi;
            if (word < 0)
                word += 2147483647;
            r_[i] = (uint32_t)word;
        }
        front_ = 3;  // r[i] takes r[i-31] (front) plus r[i-3] (rear)
        rear_ = 0;
        // The first 310 values of the additive part are thrown away.
        for (int i = 0; i < 310; i++)
            next();
    }

    // 0 .. 2^31 - 1
    int next() {
        r_[front_] += r_[rear_];
        const uint32_t result = r_[front_] >> 1;
        front_ = front_ + 1 == 31 ? 0 : front_ + 1;
        rear_ = rear_ + 1 == 31 ? 0 : rear_ + 1;
        return (int)result;
    }

private:
    uint32_t r_[31];
    int front_;
    int rear_;
};

}  // namespace zanweb

#endif  // ZAN_PLATFORM_WEB_ADDITIVE_RAND_H
