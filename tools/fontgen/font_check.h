// fontgen --check: the report on a font picture (its format and size, the cells, the codes they
// cover, every problem by cell and code) and its labelled preview.
#ifndef ZAN_TOOLS_FONTGEN_FONT_CHECK_H
#define ZAN_TOOLS_FONTGEN_FONT_CHECK_H

// Reads `path` with the library's picture loader and scans it with the library's font scan (so
// it sees exactly what ZANFont::load_file sees), prints the report on standard output, writes the
// preview PNG to `preview_path` with labels in the face `label_font`, and gives the exit status:
// 0 for a sound picture, 1 for a picture with problems or one that cannot be read.
int check_font_picture(const char* path, const char* preview_path, const char* label_font);

#endif  // ZAN_TOOLS_FONTGEN_FONT_CHECK_H
