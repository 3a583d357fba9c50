// ZANDebugLog: appends each line to the log file and closes it again, so every written line is
// complete on disk; a file that cannot be opened drops the line, and the first such line of a
// session is followed by one notice on standard error naming the file. A write that does not
// reach the disk whole (a full disk, a file-size limit) is taken back, so the file never ends in
// half a line. The file is opened without waiting and must be a regular file: a pipe or a device
// of that name is refused once, with one line on stderr, and the session writes nothing. Repeated
// lines, and short cycles of lines, are counted instead of written, and a session stops at a
// byte limit.
#include <zan/base/debug_log.h>

#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <zan/base/init_order.h>
#include <zan/base/notice.h>

ZANDebugLog debug_log ZAN_INIT_ORDER(ZAN_ORDER_DEBUG_LOG);

namespace {

const char kFullLine[] =
    "debug_log - ZANDebugLog::write():  The log is full; nothing more is written this session";

int same_text(const ZANText& a, const ZANText& b) {
    return a.length == b.length && memcmp(a.buffer, b.buffer, (size_t)a.length) == 0;
}

#ifdef _WIN32
const int kAppendFlags = O_WRONLY | O_APPEND | O_CREAT | O_BINARY;
#else
// Without O_NONBLOCK, opening a FIFO waits for a reader that may never come.
const int kAppendFlags = O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC;
#endif

// Opens the log file for appending; -1 when it cannot be opened, -2 when it is not a regular
// file.
int open_for_append(const char* name) {
    const int fd = open(name, kAppendFlags, 0666);
#ifdef ENXIO
    if (fd < 0 && errno == ENXIO) {
        return -2;  // a FIFO that no one reads
    }
#endif
    if (fd < 0) {
        return -1;
    }
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return -2;
    }
    return fd;
}

}  // namespace

ZANDebugLog::ZANDebugLog()
    : clock_(nullptr),
      session_limit_(kDefaultSessionLimit),
      session_bytes_(0),
      session_full_(0),
      told_unwritable_(0),
      have_last_(0),
      last_time_(0),
      repeats_(0),
      recent_count_(0),
      cycle_length_(0),
      cycle_next_(0),
      cycle_time_(0),
      cycle_held_(0) {}

ZANDebugLog::~ZANDebugLog() {
    flush();
}

void ZANDebugLog::open(ZANText name) {
    flush();
    file_name = name;
    session_bytes_ = 0;
    session_full_ = 0;
    told_unwritable_ = 0;
    have_last_ = 0;
    write("/***********************************************************************/");
    write("                         Debug session opened:");
}

void ZANDebugLog::set_clock(ZANLogClock clock) {
    clock_ = clock;
}

void ZANDebugLog::set_session_limit(uint32_t bytes) {
    session_limit_ = bytes;
}

void ZANDebugLog::write(ZANText line) {
    if (file_name.length == 0) {
        return;
    }
    const uint32_t now = clock_ != nullptr ? clock_() : 0;
    if (cycle_length_ > 0) {
        if (now - cycle_time_ < kRepeatWindowMs && same_text(line, cycle_[cycle_next_])) {
            cycle_next_ = (cycle_next_ + 1) % cycle_length_;
            if (cycle_held_ < 0xFFFFFFFFu) {
                cycle_held_++;
            }
            return;
        }
        end_cycle();
    }
    if (clock_ != nullptr && have_last_ && now - last_time_ < kRepeatWindowMs &&
        same_text(line, last_line_)) {
        if (repeats_ < 0xFFFFFFFFu) {
            repeats_++;
        }
        return;
    }
    end_repeats();
    append(line.buffer, line.length);
    remember(line);
    last_line_ = line;
    have_last_ = 1;
    last_time_ = now;
    if (clock_ != nullptr) {
        find_cycle(now);
    }
}

void ZANDebugLog::flush() {
    end_repeats();
    end_cycle();
    recent_count_ = 0;
}

void ZANDebugLog::remember(const ZANText& line) {
    const int kept = 2 * kMostCycle;
    if (recent_count_ == kept) {
        for (int i = 1; i < kept; i++) {
            recent_[i - 1] = recent_[i];
        }
        recent_count_--;
    }
    recent_[recent_count_++] = line;
}

void ZANDebugLog::find_cycle(uint32_t now) {
    const ZANText* end = recent_ + recent_count_;
    for (int p = 2; p <= kMostCycle && 2 * p <= recent_count_; p++) {
        int cycle = 1;
        for (int i = 1; i <= p && cycle; i++) {
            // The last two rounds equal, and no line the same as the one before it.
            cycle = same_text(end[-i], end[-i - p]) && !same_text(end[-i], end[-i - 1]);
        }
        if (cycle) {
            for (int i = 0; i < p; i++) {
                cycle_[i] = end[i - p];
            }
            cycle_length_ = p;
            cycle_next_ = 0;
            cycle_time_ = now;
            cycle_held_ = 0;
            return;
        }
    }
}

void ZANDebugLog::end_cycle() {
    const int length = cycle_length_;
    const uint32_t held = cycle_held_;
    cycle_length_ = 0;
    cycle_held_ = 0;
    if (length == 0 || held == 0 || file_name.length == 0) {
        return;
    }
    // The two rounds written before holding began count as copies too.
    const uint32_t rounds = held / (uint32_t)length;
    uint32_t written = 0;
    if (rounds + 2 > (uint32_t)kRepeatLimit) {
        char summary[64];
        const int n = snprintf(summary, sizeof(summary), "last %d lines repeated %u times",
                               length, rounds);
        append(summary, n);
        recent_count_ = 0;
        written = rounds * (uint32_t)length;
    }
    for (uint32_t i = written; i < held; i++) {
        const ZANText& line = cycle_[i % (uint32_t)length];
        append(line.buffer, line.length);
        remember(line);
    }
    // The line after the cycle is not counted as a repeat of its last line.
    have_last_ = 0;
}

void ZANDebugLog::end_repeats() {
    const uint32_t repeats = repeats_;
    repeats_ = 0;
    if (repeats == 0 || file_name.length == 0) {
        return;
    }
    if (repeats + 1 <= (uint32_t)kRepeatLimit) {
        for (uint32_t i = 0; i < repeats; i++) {
            append(last_line_.buffer, last_line_.length);
            remember(last_line_);
        }
        return;
    }
    char summary[64];
    const int n = snprintf(summary, sizeof(summary), "last line repeated %u times", repeats);
    append(summary, n);
    recent_count_ = 0;
}

void ZANDebugLog::tell_unwritable(int error) {
    if (told_unwritable_) {
        return;
    }
    told_unwritable_ = 1;
    char line[ZAN_TEXT_BUFFER + 128];
    snprintf(line, sizeof(line), "zan: cannot write the log file %s (%s); its lines are lost",
             file_name.buffer, strerror(error));
    zan_notice(line);
}

int ZANDebugLog::append(const char* text, int length) {
    if (session_full_) {
        return 0;
    }
    if (length < 0) {
        length = 0;
    }
    const uint32_t full_size = (uint32_t)sizeof(kFullLine) - 1 + 2;
    const uint32_t size = (uint32_t)length + 2;
    if ((uint64_t)session_bytes_ + size + full_size > session_limit_) {
        // The last line of the session says why the log ends here.
        session_full_ = 1;
        text = kFullLine;
        length = (int)sizeof(kFullLine) - 1;
    }
    const int fd = open_for_append(file_name.buffer);
    if (fd == -2) {
        session_full_ = 1;  // nothing more is tried this session
        char line[ZAN_TEXT_BUFFER + 64];
        snprintf(line, sizeof(line),
                 "debug log: %s is not a regular file; nothing is written to it", file_name.buffer);
        zan_notice(line);
        return 0;
    }
    if (fd < 0) {
        tell_unwritable(errno);
        return 0;
    }
    // Line and line end go out in one write; what did not reach the disk whole is cut off again.
    char piece[ZAN_TEXT_BUFFER + 2];
    if (length > ZAN_TEXT_BUFFER) {
        length = ZAN_TEXT_BUFFER;
    }
    memcpy(piece, text, (size_t)length);
    piece[length] = '\r';
    piece[length + 1] = '\n';
    const size_t size_out = (size_t)length + 2;
    const off_t start = lseek(fd, 0, SEEK_END);
    int ok = start >= 0;
    size_t done = 0;
    while (ok && done < size_out) {
        const ssize_t n = ::write(fd, piece + done, (unsigned)(size_out - done));
        if (n > 0) {
            done += (size_t)n;
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            ok = 0;  // a full disk, or past the file-size limit (SIGXFSZ ignored: EFBIG)
        }
    }
    if (!ok && start >= 0 && done > 0) {
        if (ftruncate(fd, start) != 0) {
            // Nothing more can be done: the log reports nothing about itself.
        }
    }
    close(fd);
    if (ok) {
        session_bytes_ += (uint32_t)size_out;
    }
    return ok;
}
