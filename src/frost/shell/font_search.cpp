// The search for font pictures: the folders in order, the first that holds the file wins, and
// the stderr line for a picture that could not be loaded.
#include "frost/shell/font_search.h"

#include <stdio.h>
#include <stdlib.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

std::string g_font_dir;

#ifndef ZAN_INSTALLED_FONT_DIR
#define ZAN_INSTALLED_FONT_DIR ""
#endif
#ifndef ZAN_FONT_DIR_FROM_BIN
#define ZAN_FONT_DIR_FROM_BIN "../share/zan/fonts"
#endif

bool is_file(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The executable's folder, or "" when the system does not say.
std::string executable_dir() {
#if defined(__linux__)
    char buffer[4096];
    ssize_t n = readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
    if (n <= 0)
        return "";
    buffer[n] = '\0';
    std::string path(buffer);
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? "" : path.substr(0, slash);
#else
    return "";
#endif
}

// The folders to look in, in order; "." is the current folder.
std::vector<std::string> folders() {
    std::vector<std::string> list;
    const char* env = getenv("ZAN_FONT_DIR");
    if (!g_font_dir.empty())
        list.push_back(g_font_dir);
    else if (env && env[0])
        list.push_back(env);
    list.push_back(".");
    std::string exe = executable_dir();
    if (!exe.empty()) {
        list.push_back(exe);
        list.push_back(exe + "/" + ZAN_FONT_DIR_FROM_BIN);
    }
    if (ZAN_INSTALLED_FONT_DIR[0])
        list.push_back(ZAN_INSTALLED_FONT_DIR);
    return list;
}

}  // namespace

void Set_Font_Dir(const char* dir) {
    g_font_dir = dir ? dir : "";
}

int Load_Font_Picture(ZANFont* font, const char* name) {
    std::vector<std::string> list = folders();
    std::string found = name;  // the bare name: the current folder, as before
    for (const std::string& folder : list) {
        std::string path = folder + "/" + name;
        if (is_file(path)) {
            if (folder != ".")
                found = path;
            break;
        }
    }
    int result = font->load_file(found.c_str());
    if (result == 0) {
        std::string tried;
        for (const std::string& folder : list)
            tried += (tried.empty() ? "" : ", ") + folder;
        fprintf(stderr, "frost: cannot load the font picture %s (looked in %s)\n", name,
                tried.c_str());
    }
    return result;
}
