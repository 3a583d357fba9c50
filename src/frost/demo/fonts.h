// The program's five fonts. They are constructed after the debug log and before the text
// handler, in the order declared here, and destroyed in the reverse order; Demo_Init loads them
// from their picture files.
#ifndef FROST_DEMO_FONTS_H
#define FROST_DEMO_FONTS_H

#include <zan/text/ZANFont.h>

extern ZANFont arial_font;
extern ZANFont swirl_font;
extern ZANFont jungle_font;
extern ZANFont oldcaps_font;
extern ZANFont magik_font;

#endif  // FROST_DEMO_FONTS_H
