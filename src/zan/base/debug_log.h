/// \file
/// ZANDebugLog: the diagnostic log, a plain-text file to which whole lines are appended, the file
/// being opened and closed for each line. It protects the disk: a line, or a short cycle of lines,
/// that keeps coming back is written once and then counted, and one session writes at most a
/// fixed number of bytes.
#ifndef ZAN_BASE_DEBUG_LOG_H
#define ZAN_BASE_DEBUG_LOG_H

#include <stdint.h>

#include <zan/base/ZANText.h>

/// Milliseconds of a clock that the log reads to tell one second from the next.
typedef uint32_t (*ZANLogClock)();

/// The diagnostic log: a plain-text file to which whole lines are appended, opened and closed
/// for each line. A line, or a short cycle of lines, that keeps coming back is written once
/// and then counted, and one session writes at most a fixed number of bytes.
class ZANDebugLog {
public:
    /// A line that comes back more than this many times in a row within kRepeatWindowMs of the
    /// clock is written once; the rest are counted and summed up in one line.
    static const int kRepeatLimit = 20;
    /// Milliseconds of the clock within which repeats are held back and counted.
    static const uint32_t kRepeatWindowMs = 1000;
    /// Cycles of 2 to this many different lines (A B A B ...) are counted too.
    static const int kMostCycle = 4;
    /// Bytes one session (from `open`) may write, the closing line included.
    static const uint32_t kDefaultSessionLimit = 16u * 1024u * 1024u;

    ZANText file_name;  ///< the log file's path as open() was given it (empty before)

    /// A log with no file: lines are dropped until open().
    ZANDebugLog();
    /// Writes what repeat counting still holds back.
    ~ZANDebugLog();

    /// Names the log file, starts a new session and writes the run's opening banner. When the
    /// file cannot be written, the session's first lost line gives one notice (zan_notice,
    /// standard error) naming the file; the lines themselves are dropped.
    void open(ZANText name);
    /// Appends one line, ended by carriage return and line feed. A line is written whole or not
    /// at all (a full disk leaves no half line behind). Once a clock is set, repeats of the line
    /// before within one second of it are held back: when the line changes or its second ends
    /// they are written as they came when there were at most kRepeatLimit copies in all,
    /// otherwise as the one line "last line repeated N times". In the same way a cycle of 2 to
    /// kMostCycle lines, each different from the one before (A B A B ...), once it has come
    /// twice in a row, is held back for a second from then; more than kRepeatLimit cycles in
    /// all become "last K lines repeated N times" (N whole cycles), followed by the lines of the
    /// cycle's unfinished round. Once the session's bytes would pass the limit, one last line
    /// says that the log is full and nothing more is written until the next `open`. A log file
    /// that is not a regular file (a FIFO, a device) is never waited for: it is refused with
    /// one line on stderr and the session writes nothing.
    void write(ZANText line);
    /// Writes the repeats held back (the program calls it before it ends); lines before it take
    /// no part in a later cycle.
    void flush();
    /// The clock of the repeat window (the tick counter; the program sets it as it starts).
    /// Without a clock nothing is held back or counted: every line is written.
    void set_clock(ZANLogClock clock);
    /// Bytes a session may write (tests make it small); kDefaultSessionLimit until changed.
    void set_session_limit(uint32_t bytes);

private:
    // Writes one line to the file unless the session is full; 1 when it was written.
    int append(const char* text, int length);
    // Ends the run of repeats of `last_line`: writes the copies or the summary line.
    void end_repeats();
    // The one notice of a session whose file cannot be opened (errno `error`).
    void tell_unwritable(int error);
    // Notes a line written to the file, for finding cycles; forgets them all after a summary.
    void remember(const ZANText& line);
    // After a line was written: starts holding back a cycle that the last lines make.
    void find_cycle(uint32_t now);
    // Ends the cycle held back: writes its lines as they came or the summary line.
    void end_cycle();

    ZANLogClock clock_;
    uint32_t session_limit_;
    uint32_t session_bytes_;
    int session_full_;
    int told_unwritable_;
    ZANText last_line_;
    int have_last_;
    uint32_t last_time_;
    uint32_t repeats_;
    ZANText recent_[2 * kMostCycle];  // the last lines written, oldest first
    int recent_count_;
    ZANText cycle_[kMostCycle];  // the cycle held back, in its order
    int cycle_length_;           // 0: none
    int cycle_next_;             // the cycle's line that continues it
    uint32_t cycle_time_;        // when holding began
    uint32_t cycle_held_;        // lines held back
};

/// The program's one log, "debug.txt" once opened.
extern ZANDebugLog debug_log;

#endif  // ZAN_BASE_DEBUG_LOG_H
