// Construction order of the program's static objects, which live in several files: lower numbers
// are constructed first and destroyed last.
#ifndef ZAN_BASE_INIT_ORDER_H
#define ZAN_BASE_INIT_ORDER_H

#define ZAN_INIT_ORDER(n) __attribute__((init_priority(n)))

#define ZAN_ORDER_SURFACE_LIST 1001
#define ZAN_ORDER_PRIMARY_BITMAP 1002
#define ZAN_ORDER_BACK_BUFFER 1003
#define ZAN_ORDER_DEBUG_LOG 1004
#define ZAN_ORDER_ARIAL_FONT 1005
#define ZAN_ORDER_SWIRL_FONT 1006
#define ZAN_ORDER_JUNGLE_FONT 1007
#define ZAN_ORDER_OLDCAPS_FONT 1008
#define ZAN_ORDER_MAGIK_FONT 1009
#define ZAN_ORDER_TEXT_HANDLER 1010

#endif  // ZAN_BASE_INIT_ORDER_H
