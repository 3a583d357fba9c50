// Fault injection of the software DirectDraw: tests make the next calls of a named operation fail
// with a chosen result code, and whole runs add rules (the nth call fails, or each call fails by
// chance from a seeded generator), so that every failure path of the program can be reached.
// It also counts surfaces freed while still locked, which no correct program leaves behind.
#include <stdint.h>
#include <string.h>
#include <vector>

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

// A rule of a whole run: the call numbered `nth` (counted from the rule's making) fails, or each
// call fails with probability `chance`.
struct FaultRule {
    int op;
    uint32_t nth;
    uint32_t calls;
    double chance;
    HRESULT code;
};

PendingFault g_faults[zandd::OP_COUNT];
std::vector<FaultRule> g_rules;
uint64_t g_random_state = 0x9E3779B97F4A7C15ull;
uint32_t g_injected = 0;
uint32_t g_released_locked = 0;

int op_index(const char* operation) {
    if (!operation)
        return -1;
    for (int i = 0; i < zandd::OP_COUNT; i++)
        if (strcmp(operation, kOpNames[i]) == 0)
            return i;
    return -1;
}

// A number in [0, 1) from a fixed sequence (splitmix64), the same for the same seed everywhere.
double next_random() {
    uint64_t z = (g_random_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return (double)(z >> 11) * (1.0 / 9007199254740992.0);
}

// Pending counted faults plus rules: zandd::armed_faults, so that calls skip the look-up while
// nothing can fire.
void count_armed() {
    int armed = (int)g_rules.size();
    for (int i = 0; i < zandd::OP_COUNT; i++)
        armed += g_faults[i].count;
    zandd::armed_faults = armed;
}

}  // namespace

namespace zandd {

int armed_faults = 0;

int take_armed_fault(Op op, HRESULT* code) {
    if (op < 0 || op >= OP_COUNT)
        return 0;
    PendingFault& f = g_faults[op];
    if (f.count > 0) {
        f.count--;
        armed_faults--;
        if (code)
            *code = f.code;
        g_injected++;
        return 1;
    }
    int fired = 0;
    HRESULT fired_code = DD_OK;
    for (FaultRule& r : g_rules) {
        if (r.op != op)
            continue;
        r.calls++;
        int fire = r.nth != 0 && r.calls == r.nth;
        // Every call of a chance rule draws, so that the sequence does not depend on other rules.
        if (r.chance > 0.0 && next_random() < r.chance)
            fire = 1;
        if (fire && !fired) {
            fired = 1;
            fired_code = r.code;
        }
    }
    if (!fired)
        return 0;
    if (code)
        *code = fired_code;
    g_injected++;
    return 1;
}

void note_released_locked() {
    g_released_locked++;
}

}  // namespace zandd

int zan_dd_fault_operation_known(const char* operation) {
    return op_index(operation) >= 0 ? 1 : 0;
}

void zan_dd_inject_fault(const char* operation, HRESULT code, int count) {
    const int i = op_index(operation);
    // An unknown name matches no operation and arms nothing.
    if (i < 0)
        return;
    g_faults[i].count = count > 0 ? count : 0;
    g_faults[i].code = code;
    count_armed();
}

int zan_dd_add_fault_rule(const char* operation, uint32_t nth, double chance, HRESULT code) {
    const int i = op_index(operation);
    if (i < 0 || !(chance >= 0.0 && chance <= 1.0))
        return 0;
    FaultRule r;
    r.op = i;
    r.nth = nth;
    r.calls = 0;
    r.chance = chance;
    r.code = code;
    g_rules.push_back(r);
    count_armed();
    return 1;
}

void zan_dd_seed_faults(uint32_t seed) {
    g_random_state = 0x9E3779B97F4A7C15ull ^ ((uint64_t)seed * 0xD1B54A32D192ED03ull);
}

uint32_t zan_dd_faults_injected() {
    return g_injected;
}

int zan_dd_locked_surfaces() {
    int locked = 0;
    for (ZanDDSurface* s = zandd::first_surface(); s; s = s->next_all)
        if (!s->dead && s->locked)
            locked++;
    return locked + (int)g_released_locked;
}

void zan_dd_clear_faults() {
    for (int i = 0; i < zandd::OP_COUNT; i++) {
        g_faults[i].count = 0;
        g_faults[i].code = DD_OK;
    }
    g_rules.clear();
    count_armed();
    g_injected = 0;
    g_released_locked = 0;
    zan_dd_seed_faults(0);
}
