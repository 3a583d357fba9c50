// ZANDebugLog: the diagnostic log, a plain-text file to which whole lines are appended, the file
// being opened and closed for each line. It protects the disk: a line that keeps coming back is
// written once and then counted, and one session writes at most a fixed number of bytes.
#ifndef ZAN_BASE_DEBUG_LOG_H
#define ZAN_BASE_DEBUG_LOG_H

#include <stdint.h>

#include <zan/base/ZANText.h>

// Milliseconds of a clock that the log reads to tell one second from the next.
typedef uint32_t (*ZANLogClock)();

class ZANDebugLog {
public:
    // A line that comes back more than this many times in a row within one second of the clock
    // is written once; the rest are counted and summed up in one line.
    static const int kRepeatLimit = 20;
    static const uint32_t kRepeatWindowMs = 1000;
    // Bytes one session (from `open`) may write, the closing line included.
    static const uint32_t kDefaultSessionLimit = 16u * 1024u * 1024u;

    ZANText file_name;

    ZANDebugLog();
    // Writes what repeat counting still holds back.
    ~ZANDebugLog();

    // Names the log file, starts a new session and writes the run's opening banner.
    void open(ZANText name);
    // Appends one line, ended by carriage return and line feed. A line is written whole or not
    // at all (a full disk leaves no half line behind). Once a clock is set, repeats of the line
    // before within one second of it are held back: when the line changes or its second ends
    // they are written as they came when there were at most kRepeatLimit copies in all,
    // otherwise as the one line "last line repeated N times". Once the session's bytes would
    // pass the limit, one last line says that the log is full and nothing more is written until
    // the next `open`. A log file that is not a regular file (a FIFO, a device) is never waited
    // for: it is refused with one line on stderr and the session writes nothing.
    void write(ZANText line);
    // Writes the repeats held back (the program calls it before it ends).
    void flush();
    // The clock of the repeat window (the tick counter; the program sets it as it starts).
    // Without a clock nothing is held back or counted: every line is written.
    void set_clock(ZANLogClock clock);
    // Bytes a session may write (tests make it small); kDefaultSessionLimit until changed.
    void set_session_limit(uint32_t bytes);

private:
    // Writes one line to the file unless the session is full; 1 when it was written.
    int append(const char* text, int length);
    // Ends the run of repeats of `last_line`: writes the copies or the summary line.
    void end_repeats();

    ZANLogClock clock_;
    uint32_t session_limit_;
    uint32_t session_bytes_;
    int session_full_;
    ZANText last_line_;
    int have_last_;
    uint32_t last_time_;
    uint32_t repeats_;
};

// The program's one log, "debug.txt" once opened.
extern ZANDebugLog debug_log;

#endif  // ZAN_BASE_DEBUG_LOG_H
