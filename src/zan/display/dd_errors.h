/// \file
/// DirectDraw error texts: the result of the last stored DirectDraw call, the explanation of each
/// published failure code, and the log line written for a failed call.
#ifndef ZAN_DISPLAY_DD_ERRORS_H
#define ZAN_DISPLAY_DD_ERRORS_H

#include <ddraw.h>
#include <stdint.h>

#include <zan/base/ZANText.h>

/// Result code of the last DirectDraw call whose result was stored.
extern int32_t dd_result;

/// Writes `prefix` immediately followed by the explanation of `result` as one log line; a
/// failure code without an explanation is written as " - Unknown error code 0x" and its eight
/// hexadecimal digits; a success code writes nothing.
void Log_DD_Error(HRESULT result, ZANText prefix);

/// The explanation of a result code (it begins " - "), or null when the code has none.
const char* DD_Error_Text(HRESULT result);
/// Number of explained codes.
int DD_Error_Count();

#endif  // ZAN_DISPLAY_DD_ERRORS_H
