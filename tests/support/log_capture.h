// Test helper: runs a test inside a fresh temporary directory with the debug log pointed at
// "debug.txt" there, and reads back what the log wrote. The working directory is restored after.
// Builds on Linux and, for the tests that run under Wine, on Windows (mingw-w64).
#ifndef ZAN_TESTS_BASE_LOG_CAPTURE_H
#define ZAN_TESTS_BASE_LOG_CAPTURE_H

#include <dirent.h>
#include <limits.h>
#ifdef _WIN32
#include <direct.h>
#include <io.h>
#endif
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <string>
#include <unistd.h>
#include <vector>

#include <zan/base/debug_log.h>

class LogCapture {
public:
    // Creates the directory, enters it and points the log at "debug.txt" without a banner.
    LogCapture() {
        debug_log.flush();
        saved_name_ = debug_log.file_name;
        if (getcwd(saved_cwd_, sizeof(saved_cwd_)) == nullptr) {
            saved_cwd_[0] = 0;
        }
        dir_ = make_temporary_dir();
        if (!dir_.empty() && chdir(dir_.c_str()) != 0) {
            dir_.clear();
        }
        debug_log.file_name = "debug.txt";
    }

    ~LogCapture() {
        debug_log.flush();
        debug_log.file_name = saved_name_;
        if (saved_cwd_[0] != 0 && chdir(saved_cwd_) != 0) {
            perror("chdir");
        }
        if (!dir_.empty()) {
            remove_tree(dir_);
        }
    }

    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    bool ready() const { return !dir_.empty(); }
    const std::string& dir() const { return dir_; }

    // Every byte of the log file ("" when it does not exist).
    std::string contents() const {
        debug_log.flush();  // repeats the log still holds back
        std::string bytes;
        FILE* f = fopen((dir_ + "/debug.txt").c_str(), "rb");
        if (f == nullptr) {
            return bytes;
        }
        char chunk[4096];
        size_t n;
        while ((n = fread(chunk, 1, sizeof(chunk), f)) > 0) {
            bytes.append(chunk, n);
        }
        fclose(f);
        return bytes;
    }

    // The log's lines, each without its CR LF ending.
    std::vector<std::string> lines() const {
        std::vector<std::string> result;
        std::string all = contents();
        size_t start = 0;
        while (start < all.size()) {
            size_t end = all.find("\r\n", start);
            if (end == std::string::npos) {
                result.push_back(all.substr(start) + "<no CR LF>");
                break;
            }
            result.push_back(all.substr(start, end - start));
            start = end + 2;
        }
        return result;
    }

    // Forgets what was written so far.
    void clear() const { remove((dir_ + "/debug.txt").c_str()); }

private:
    // A new empty directory of the system's temporary folder ("" when none could be made).
    static std::string make_temporary_dir() {
#ifdef _WIN32
        const char* base = getenv("TEMP");
        for (int attempt = 0; attempt < 100; attempt++) {
            char pattern[] = "zan-test-XXXXXX";
            if (_mktemp_s(pattern, sizeof(pattern)) != 0)
                return "";
            const std::string path = std::string(base != nullptr ? base : ".") + "/" + pattern;
            if (_mkdir(path.c_str()) == 0)
                return path;
        }
        return "";
#else
        char pattern[] = "/tmp/zan-test-XXXXXX";
        const char* made = mkdtemp(pattern);
        return made != nullptr ? made : "";
#endif
    }

    static void remove_tree(const std::string& path) {
        DIR* d = opendir(path.c_str());
        if (d != nullptr) {
            struct dirent* e;
            while ((e = readdir(d)) != nullptr) {
                if (strcmp(e->d_name, ".") == 0 || strcmp(e->d_name, "..") == 0) {
                    continue;
                }
                std::string child = path + "/" + e->d_name;
                if (remove(child.c_str()) != 0) {
                    remove_tree(child);
                }
            }
            closedir(d);
        }
        rmdir(path.c_str());
    }

    char saved_cwd_[PATH_MAX];
    std::string dir_;
    ZANText saved_name_;
};

#endif  // ZAN_TESTS_BASE_LOG_CAPTURE_H
