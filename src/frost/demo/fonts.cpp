// The program's five fonts, constructed after the debug log and before the text handler, and
// destroyed in the reverse order.
#include "frost/demo/fonts.h"

#include <zan/base/init_order.h>

ZANFont arial_font ZAN_INIT_ORDER(ZAN_ORDER_ARIAL_FONT);
ZANFont swirl_font ZAN_INIT_ORDER(ZAN_ORDER_SWIRL_FONT);
ZANFont jungle_font ZAN_INIT_ORDER(ZAN_ORDER_JUNGLE_FONT);
ZANFont oldcaps_font ZAN_INIT_ORDER(ZAN_ORDER_OLDCAPS_FONT);
ZANFont magik_font ZAN_INIT_ORDER(ZAN_ORDER_MAGIK_FONT);
