// ZANDebugLog: the diagnostic log, a plain-text file to which whole lines are appended, the file
// being opened and closed for each line.
#ifndef ZAN_BASE_DEBUG_LOG_H
#define ZAN_BASE_DEBUG_LOG_H

#include <zan/base/ZANText.h>

class ZANDebugLog {
public:
    ZANText file_name;

    ZANDebugLog();
    ~ZANDebugLog();

    // Names the log file and writes the run's opening banner.
    void open(ZANText name);
    // Appends one line, ended by carriage return and line feed.
    void write(ZANText line);
};

// The program's one log, "debug.txt" once opened.
extern ZANDebugLog debug_log;

#endif  // ZAN_BASE_DEBUG_LOG_H
