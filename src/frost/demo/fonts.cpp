// The program's five fonts, constructed after the debug log and before the text handler, and
// destroyed in the reverse order.
#include "frost/demo/fonts.h"

#include <zan/base/init_order.h>

ZANFont arial_font ZAN_INIT_ORDER(ZAN_ORDER_PROGRAM_FIRST);
ZANFont swirl_font ZAN_INIT_ORDER(ZAN_ORDER_PROGRAM_FIRST + 1);
ZANFont jungle_font ZAN_INIT_ORDER(ZAN_ORDER_PROGRAM_FIRST + 2);
ZANFont oldcaps_font ZAN_INIT_ORDER(ZAN_ORDER_PROGRAM_FIRST + 3);
ZANFont magik_font ZAN_INIT_ORDER(ZAN_ORDER_PROGRAM_FIRST + 4);
