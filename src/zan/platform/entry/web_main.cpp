// The entry of the web page: runs the program's WinMain on the web backend, then tells the page
// the result and hands it the program's debug.txt (kept in the page's memory file system, where
// the font pictures are preloaded beside it).
#include <stdio.h>
#include <string>
#include <windows.h>

#include <zan/platform/web/web.h>

namespace {

// The program's instance handle only has to be a distinct non-null value.
char instance_marker;

std::string read_log() {
    std::string text;
    FILE* f = fopen("debug.txt", "rb");
    if (!f)
        return text;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, f)) > 0)
        text.append(buffer, n);
    fclose(f);
    return text;
}

}  // namespace

int main() {
    char command_line[1] = {0};
    const int show_normal = 1;
    const int result = WinMain((HINSTANCE)&instance_marker, nullptr, command_line, show_normal);
    zanweb::run_ended(result, read_log().c_str());
    return result ? 0 : 1;
}
