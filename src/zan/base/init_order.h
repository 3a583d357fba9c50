// Construction order of the program's static objects, which live in several files: lower numbers
// are constructed first and destroyed last.
#ifndef ZAN_BASE_INIT_ORDER_H
#define ZAN_BASE_INIT_ORDER_H

#define ZAN_INIT_ORDER(n) __attribute__((init_priority(n)))

#define ZAN_ORDER_SURFACE_LIST 1001
#define ZAN_ORDER_PRIMARY_BITMAP 1002
#define ZAN_ORDER_BACK_BUFFER 1003
#define ZAN_ORDER_DEBUG_LOG 1004
// The program's own static objects that need the log and the display's bitmaps and that the
// text handler's texts may refer to (its fonts, say) take numbers from here to ..._LAST.
#define ZAN_ORDER_PROGRAM_FIRST 1005
#define ZAN_ORDER_PROGRAM_LAST 1009
#define ZAN_ORDER_TEXT_HANDLER 1010

#endif  // ZAN_BASE_INIT_ORDER_H
