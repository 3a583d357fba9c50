// The kernel half of the Windows subset: the tick counter and Sleep over the backend's clock,
// and OpenFile/_lopen/_lread/_llseek/_lclose over POSIX files, opened for reading only. Only
// regular files are opened, and opening never waits (a FIFO with no writer is refused at once).
#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>
#include <windows.h>

#include <zan/platform/backend.h>

namespace {
// Handles given out by OpenFile and not yet closed: _lread and _lclose accept only these, so a
// stale or foreign handle can never read or close a descriptor that belongs to someone else.
std::vector<int> g_open_files;

int is_open_file(HFILE h) {
    for (int fd : g_open_files)
        if (fd == h)
            return 1;
    return 0;
}

WORD error_from_errno(int err) {
    switch (err) {
        case ENOENT:
            return ERROR_FILE_NOT_FOUND;
        case ENOTDIR:
        case ENAMETOOLONG:
        case ELOOP:
            return ERROR_PATH_NOT_FOUND;
        case EACCES:
        case EPERM:
        case EISDIR:
            return ERROR_ACCESS_DENIED;
        default:
            return ERROR_FILE_NOT_FOUND;
    }
}
}  // namespace

DWORD WINAPI GetTickCount(void) {
    return zanplat::backend_ticks();
}

void WINAPI Sleep(DWORD dwMilliseconds) {
    zanplat::backend_sleep(dwMilliseconds);
}

namespace {
// Opens `path` for reading only; the handle, or HFILE_ERROR with the error code in *error.
HFILE open_for_reading(const char* path, WORD* error) {
    int fd;
    do {
        fd = open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        *error = error_from_errno(errno);
        return HFILE_ERROR;
    }
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        *error = ERROR_ACCESS_DENIED;
        return HFILE_ERROR;
    }
    // Reads of a regular file never wait anyway; the flag only kept the open from waiting.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    g_open_files.push_back(fd);
    return (HFILE)fd;
}

// Only reading is offered: any other access mode or action flag is refused.
const UINT kShareFlags = 0x70;
}  // namespace

HFILE WINAPI OpenFile(LPCSTR lpFileName, LPOFSTRUCT lpReOpenBuff, UINT uStyle) {
    if (!lpReOpenBuff)
        return HFILE_ERROR;
    memset(lpReOpenBuff, 0, sizeof(*lpReOpenBuff));
    lpReOpenBuff->cBytes = (BYTE)sizeof(*lpReOpenBuff);
    if (!lpFileName || !lpFileName[0] || (uStyle & ~kShareFlags) != OF_READ) {
        lpReOpenBuff->nErrCode = ERROR_INVALID_PARAMETER;
        return HFILE_ERROR;
    }
    // The real call keeps the path in szPathName and refuses one that does not fit.
    size_t len = strlen(lpFileName);
    if (len >= OFS_MAXPATHNAME) {
        lpReOpenBuff->nErrCode = ERROR_FILENAME_EXCED_RANGE;
        return HFILE_ERROR;
    }
    memcpy(lpReOpenBuff->szPathName, lpFileName, len + 1);
    lpReOpenBuff->fFixedDisk = 1;
    WORD error = 0;
    HFILE file = open_for_reading(lpFileName, &error);
    lpReOpenBuff->nErrCode = error;
    return file;
}

HFILE WINAPI _lopen(LPCSTR lpPathName, int iReadWrite) {
    if (!lpPathName || !lpPathName[0] || ((UINT)iReadWrite & ~kShareFlags) != OF_READ)
        return HFILE_ERROR;
    WORD error = 0;
    return open_for_reading(lpPathName, &error);
}

UINT WINAPI _lread(HFILE hFile, LPVOID lpBuffer, UINT uBytes) {
    if (!is_open_file(hFile))
        return (UINT)HFILE_ERROR;
    if (uBytes == 0)
        return 0;
    if (!lpBuffer)
        return (UINT)HFILE_ERROR;
    unsigned char* out = (unsigned char*)lpBuffer;
    UINT total = 0;
    while (total < uBytes) {
        ssize_t got = read(hFile, out + total, uBytes - total);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return (UINT)HFILE_ERROR;
        }
        if (got == 0)
            break;  // end of file
        total += (UINT)got;
    }
    return total;
}

LONG WINAPI _llseek(HFILE hFile, LONG lOffset, int iOrigin) {
    if (!is_open_file(hFile) || iOrigin < FILE_BEGIN || iOrigin > FILE_END)
        return HFILE_ERROR;
    const int whence =
        iOrigin == FILE_BEGIN ? SEEK_SET : (iOrigin == FILE_CURRENT ? SEEK_CUR : SEEK_END);
    const off_t at = lseek(hFile, (off_t)lOffset, whence);
    // A position past what LONG holds cannot be given (a file of 2 GB or more).
    if (at < 0 || at > (off_t)INT32_MAX)
        return HFILE_ERROR;
    return (LONG)at;
}

HFILE WINAPI _lclose(HFILE hFile) {
    for (size_t i = 0; i < g_open_files.size(); i++) {
        if (g_open_files[i] == hFile) {
            g_open_files.erase(g_open_files.begin() + (long)i);
            return close(hFile) == 0 ? 0 : HFILE_ERROR;
        }
    }
    return HFILE_ERROR;
}
