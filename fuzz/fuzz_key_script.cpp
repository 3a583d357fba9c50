// libFuzzer target of the headless key-script parser, which reads the recorder's command line:
// any text is either taken whole or refused whole with a message that fits its buffer.
#include <stdint.h>
#include <stdlib.h>
#include <string.h>
#include <string>

#include <zan/platform/headless/headless.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string script((const char*)data, size);  // stops at the first NUL, as a C string does
    // Buffers of several sizes, the smallest ones included, with a guard byte after each.
    static const int kSizes[] = {1, 2, 17, 200};
    for (int n : kSizes) {
        char buffer[201];
        memset(buffer, 'x', sizeof(buffer));
        zanheadless::reset();
        int ok = zanheadless::parse_script(script.c_str(), buffer, n);
        if (buffer[n] != 'x')
            abort();  // wrote past the buffer it was given
        if (memchr(buffer, 0, (size_t)n) == nullptr)
            abort();  // message not terminated
        if (ok && buffer[0] != 0)
            abort();  // success leaves no message
        if (!ok && n > 1 && buffer[0] == 0)
            abort();  // a refusal always says why
    }
    zanheadless::reset();
    return 0;
}
