// Reads a log file back as lines, without their CR LF endings, for the shell tests' checks of
// exactly what was written.
#ifndef ZAN_TESTS_SHELL_LOG_LINES_H
#define ZAN_TESTS_SHELL_LOG_LINES_H

#include <stdio.h>
#include <string>
#include <vector>

#include <zan/base/debug_log.h>

inline std::vector<std::string> read_lines(const std::string& path) {
    debug_log.flush();  // repeats the log still holds back
    std::vector<std::string> lines;
    FILE* f = fopen(path.c_str(), "rb");
    if (!f)
        return lines;
    std::string cur;
    int c;
    while ((c = fgetc(f)) != EOF) {
        if (c == '\n') {
            if (!cur.empty() && cur.back() == '\r')
                cur.pop_back();
            lines.push_back(cur);
            cur.clear();
        } else {
            cur.push_back((char)c);
        }
    }
    fclose(f);
    return lines;
}

#endif  // ZAN_TESTS_SHELL_LOG_LINES_H
