// Fault injection of the software DirectDraw: tests make the next calls of a named operation fail
// with a chosen result code, so that every failure path of the program can be reached.
#include <string.h>

#include <zan/platform/core/ddraw_internal.h>
#include <zan/platform/test_controls.h>

namespace {

const char* const kOpNames[zandd::OP_COUNT] = {"DirectDrawCreate",
                                               "SetCooperativeLevel",
                                               "SetDisplayMode",
                                               "CreateSurface",
                                               "CreateClipper",
                                               "GetAttachedSurface",
                                               "Flip",
                                               "Blt",
                                               "Lock",
                                               "Unlock",
                                               "GetSurfaceDesc",
                                               "SetColorKey",
                                               "SetClipper",
                                               "Restore",
                                               "SetClipList"};

struct PendingFault {
    int count;
    HRESULT code;
};

PendingFault g_faults[zandd::OP_COUNT];

}  // namespace

namespace zandd {

int take_fault(Op op, HRESULT* code) {
    if (op < 0 || op >= OP_COUNT)
        return 0;
    PendingFault& f = g_faults[op];
    if (f.count <= 0)
        return 0;
    f.count--;
    if (code)
        *code = f.code;
    return 1;
}

}  // namespace zandd

void zan_dd_inject_fault(const char* operation, HRESULT code, int count) {
    if (!operation)
        return;
    for (int i = 0; i < zandd::OP_COUNT; i++) {
        if (strcmp(operation, kOpNames[i]) == 0) {
            g_faults[i].count = count > 0 ? count : 0;
            g_faults[i].code = code;
            return;
        }
    }
    // An unknown name matches no operation and arms nothing.
}

void zan_dd_clear_faults() {
    for (int i = 0; i < zandd::OP_COUNT; i++) {
        g_faults[i].count = 0;
        g_faults[i].code = DD_OK;
    }
}
