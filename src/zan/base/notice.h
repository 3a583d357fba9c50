/// \file
/// zan_notice: the few words the library has for the user outside its log, for when the log
/// cannot carry them (no log opened, or a log file that cannot be written). They go to standard
/// error, or to a sink the program sets: a Windows GUI program, whose standard error nobody
/// sees, shows them in a window of its own.
#ifndef ZAN_BASE_NOTICE_H
#define ZAN_BASE_NOTICE_H

/// Receives one notice: a line of text without its line end.
typedef void (*ZANNoticeSink)(const char* line);

/// Hands one line to the notice sink (standard error, followed by a line end, unless a program
/// set a sink of its own).
void zan_notice(const char* line);

/// Sets the sink of later notices (null: standard error again) and gives the one before.
ZANNoticeSink zan_set_notice_sink(ZANNoticeSink sink);

#endif  // ZAN_BASE_NOTICE_H
