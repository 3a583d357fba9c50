// Where the program finds its font pictures. It looks in a folder given with --font-dir (or the
// ZAN_FONT_DIR environment variable) first, then in the current folder (where the program has
// always read them), then in the executable's own folder, then in the installed package's
// share/zan/fonts. A picture found in the current folder is loaded by its bare name, as it
// always was; one found nowhere is too, so that the log reads as it always did, and then one
// line on stderr names the file and the folders tried.
#ifndef FROST_SHELL_FONT_SEARCH_H
#define FROST_SHELL_FONT_SEARCH_H

#include <zan/text/ZANFont.h>

// The folder searched before all others; null or "" for none (ZAN_FONT_DIR then applies).
void Set_Font_Dir(const char* dir);

// Loads the font picture `name` into `font` from the first folder that holds it; the result of
// ZANFont::load_file.
int Load_Font_Picture(ZANFont* font, const char* name);

#endif  // FROST_SHELL_FONT_SEARCH_H
