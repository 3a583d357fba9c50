// ZANDebugLog: appends each line to the log file and closes it again, so every written line is
// complete on disk; a file that cannot be opened drops the line silently.
#include <zan/base/debug_log.h>

#include <stdio.h>

#include <zan/base/init_order.h>

ZANDebugLog debug_log ZAN_INIT_ORDER(ZAN_ORDER_DEBUG_LOG);

ZANDebugLog::ZANDebugLog() {}

ZANDebugLog::~ZANDebugLog() {}

void ZANDebugLog::open(ZANText name) {
    file_name = name;
    write("/***********************************************************************/");
    write("                         Debug session opened:");
}

void ZANDebugLog::write(ZANText line) {
    if (file_name.length == 0) {
        return;
    }
    FILE* file = fopen(file_name.buffer, "ab");
    if (file == nullptr) {
        return;
    }
    if (line.length > 0) {
        fwrite(line.buffer, 1, (size_t)line.length, file);
    }
    fwrite("\r\n", 1, 2, file);
    fclose(file);
}
