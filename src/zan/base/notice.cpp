// The notice sink: standard error unless the program set another.
#include <zan/base/notice.h>

#include <stdio.h>

namespace {
ZANNoticeSink g_sink = nullptr;
}  // namespace

void zan_notice(const char* line) {
    if (g_sink != nullptr) {
        g_sink(line);
        return;
    }
    fprintf(stderr, "%s\n", line);
}

ZANNoticeSink zan_set_notice_sink(ZANNoticeSink sink) {
    ZANNoticeSink before = g_sink;
    g_sink = sink;
    return before;
}
