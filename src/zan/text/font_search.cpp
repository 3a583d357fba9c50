// The folders of the font search in order, the first that holds the file wins, and the notices
// of a picture that could not be loaded and of a first folder that does not exist.
#include <zan/text/font_search.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

#include <zan/base/notice.h>

namespace {

ZANText g_font_dir;
int g_missing = 0;
ZANText g_told_dir;  // the first folder already said not to exist

// Where the installed package keeps the pictures, relative to the executable's folder, and (on
// Linux) the absolute folder of the installation.
#ifndef ZAN_FONT_DIR_FROM_BIN
#define ZAN_FONT_DIR_FROM_BIN "../share/zan/fonts"
#endif
#if defined(_WIN32) || !defined(ZAN_INSTALLED_FONT_DIR)
#undef ZAN_INSTALLED_FONT_DIR
#define ZAN_INSTALLED_FONT_DIR ""
#endif

const int kMaxFolders = 5;

struct Folders {
    ZANText list[kMaxFolders];
    int count = 0;
    void add(const ZANText& folder) {
        if (count < kMaxFolders && folder.length > 0)
            list[count++] = folder;
    }
};

int is_file(const char* path) {
    struct stat st;
    return stat(path, &st) == 0 && (st.st_mode & S_IFMT) == S_IFREG;
}

int is_folder(const char* path) {
    struct stat st;
    return stat(path, &st) == 0 && (st.st_mode & S_IFMT) == S_IFDIR;
}

// The executable's folder, or "" when the system does not say.
ZANText executable_dir() {
    char buffer[ZAN_TEXT_BUFFER];
#ifdef _WIN32
    DWORD n = GetModuleFileNameA(nullptr, buffer, sizeof(buffer));
    if (n == 0 || n >= sizeof(buffer))
        return ZANText("");
    buffer[n] = '\0';
    for (DWORD i = 0; i < n; i++) {
        if (buffer[i] == '\\')
            buffer[i] = '/';
    }
#else
    ssize_t n = readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
    if (n <= 0)
        return ZANText("");
    buffer[n] = '\0';
#endif
    char* slash = strrchr(buffer, '/');
    if (slash == nullptr)
        return ZANText("");
    *slash = '\0';
    return ZANText(buffer);
}

// The folders to look in, in order; "." is the current folder.
Folders folders() {
    Folders f;
    const char* env = getenv("ZAN_FONT_DIR");
    ZANText first = g_font_dir.length > 0 ? g_font_dir : ZANText(env != nullptr ? env : "");
    if (first.length > 0 && !is_folder(first.buffer) &&
        strcmp(first.buffer, g_told_dir.buffer) != 0) {
        g_told_dir = first;
        char line[ZAN_TEXT_BUFFER + 64];
        snprintf(line, sizeof(line), "zan: the font folder %s does not exist", first.buffer);
        zan_notice(line);
    }
    f.add(first);
    f.add(ZANText("."));
    ZANText exe = executable_dir();
    if (exe.length > 0) {
        f.add(exe);
        f.add(exe + "/" + ZAN_FONT_DIR_FROM_BIN);
    }
    f.add(ZANText(ZAN_INSTALLED_FONT_DIR));
    return f;
}

}  // namespace

void zan_set_font_dir(const char* dir) {
    g_font_dir = ZANText(dir != nullptr ? dir : "");
}

int zan_find_font_picture(const char* name, ZANText* path, ZANText* tried) {
    Folders f = folders();
    *path = ZANText(name);
    if (tried != nullptr)
        *tried = ZANText("");
    for (int i = 0; i < f.count; i++) {
        ZANText candidate = f.list[i] + "/" + name;
        if (is_file(candidate.buffer)) {
            if (!(f.list[i] == "."))
                *path = candidate;
            return 1;
        }
        if (tried != nullptr)
            *tried = *tried + (i > 0 ? ", " : "") + f.list[i];
    }
    return 0;
}

int zan_load_font_picture(ZANFont* font, const char* name) {
    ZANText path, tried;
    const int found = zan_find_font_picture(name, &path, &tried);
    const int result = font->load_file(path.buffer);
    if (!found)
        g_missing++;
    if (result == 0) {
        char line[3 * ZAN_TEXT_BUFFER];
        if (found)
            snprintf(line, sizeof(line), "zan: cannot load the font picture %s (%s)", name,
                     path.buffer);
        else
            snprintf(line, sizeof(line), "zan: cannot find the font picture %s (looked in %s)",
                     name, tried.buffer);
        zan_notice(line);
    }
    return result;
}

int zan_font_pictures_missing() {
    return g_missing;
}
