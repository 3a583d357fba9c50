/// \file
/// The search for font pictures that the library's programs use, for any program: a folder set
/// with zan_set_font_dir (or else the ZAN_FONT_DIR environment variable) first, then the current
/// folder, then the executable's own folder, then the installed package's share/zan/fonts (on
/// Linux the folder compiled in at installation and the one relative to the executable; on
/// Windows only the one relative to the executable, `..\share\zan\fonts`). The first folder that
/// holds the file wins, on every system alike. A picture in the current folder is loaded by its
/// bare name, so that the log names it as it always did.
#ifndef ZAN_TEXT_FONT_SEARCH_H
#define ZAN_TEXT_FONT_SEARCH_H

#include <zan/base/ZANText.h>
#include <zan/text/ZANFont.h>

/// Sets the folder searched before all others; null or "" for none (ZAN_FONT_DIR then applies).
/// A folder that does not exist gives one notice (zan_notice) when the search first uses it.
void zan_set_font_dir(const char* dir);

/// Finds the font picture `name` by the search above. Gives 1 and the path to open in *path
/// (the bare name for the current folder), or 0 with the bare name in *path and, in *tried,
/// the folders searched, separated by ", ".
int zan_find_font_picture(const char* name, ZANText* path, ZANText* tried);

/// Finds the font picture `name` and loads it into `font`: the result of ZANFont::load_file.
/// A picture found nowhere, or one that cannot be loaded, gives one notice naming the file and
/// the folders tried.
int zan_load_font_picture(ZANFont* font, const char* name);

/// How many calls of zan_load_font_picture found their picture in no folder since the program
/// started.
int zan_font_pictures_missing();

#endif  // ZAN_TEXT_FONT_SEARCH_H
