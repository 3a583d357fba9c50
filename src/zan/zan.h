/// \file
/// The whole public library in one include: the text, the diagnostic log and notices, colours,
/// bitmaps and the display, fonts and their printers and search, and the text handler with its
/// script builder. The backends' own headers (zan/platform/headless/headless.h,
/// zan/platform/png/png_writer.h) come with zan::headless and are included on their own.
#ifndef ZAN_ZAN_H
#define ZAN_ZAN_H

#include <zan/base/ZANText.h>
#include <zan/base/cp1252.h>
#include <zan/base/debug_log.h>
#include <zan/base/notice.h>
#include <zan/base/pixel_format.h>
#include <zan/color/colors.h>
#include <zan/display/ZANBitmap.h>
#include <zan/display/ZANRLE.h>
#include <zan/display/bmp_loader.h>
#include <zan/display/dd_errors.h>
#include <zan/display/surface_list.h>
#include <zan/display/video_mode.h>
#include <zan/handler/easing.h>
#include <zan/handler/letter_effects.h>
#include <zan/handler/letter_look.h>
#include <zan/handler/text_events.h>
#include <zan/handler/text_handler.h>
#include <zan/handler/text_script.h>
#include <zan/text/ZANFont.h>
#include <zan/text/font_search.h>
#include <zan/text/placed_glyph.h>
#include <zan/text/print_codes.h>
#include <zan/text/style_args.h>

#endif  // ZAN_ZAN_H
