// Window classes, windows and the thread's message queue of the Windows subset: registration,
// creation and destruction, posting, peeking and dispatching, painting and the default procedure.
#include <deque>
#include <string>
#include <strings.h>
#include <vector>
#include <windows.h>

#include <zan/platform/test_controls.h>
#include <zan/platform/core/win_state.h>

namespace {

struct WinClass {
    std::string name;
    WNDPROC proc;
    ATOM atom;
};

struct WinWindow {
    uintptr_t id;  // the handle's value; never reused
    std::string title;
    WNDPROC proc;
    int x, y, width, height;
    int destroying;   // DestroyWindow has begun (WM_DESTROY sent or being sent)
    int needs_paint;  // a WM_PAINT is pending until BeginPaint validates the window
};

// Posted messages beyond this many are refused, as the platform's queue limit does.
const size_t kMaxPosted = 10000;

struct WinState {
    std::vector<WinClass> classes;
    std::vector<WinWindow> windows;  // live windows, oldest first
    std::deque<MSG> posted;
    int quit_pending;
    int quit_code;
    ATOM next_atom;
    uintptr_t next_id;        // keeps counting across resets, so stale handles never match
    uintptr_t active_window;  // the window that activated the program, 0 before the first
};

WinState g_win = {{}, {}, {}, 0, 0, 0xC000, 0x100, 0};

WinWindow* find_window(HWND hwnd) {
    uintptr_t id = (uintptr_t)hwnd;
    if (!id)
        return nullptr;
    for (WinWindow& w : g_win.windows)
        if (w.id == id)
            return &w;
    return nullptr;
}

// The program's window: the first live window not being destroyed.
WinWindow* program_window() {
    for (WinWindow& w : g_win.windows)
        if (!w.destroying)
            return &w;
    return nullptr;
}

WinClass* find_class(LPCSTR name) {
    if (!name)
        return nullptr;
    if (IS_INTRESOURCE(name)) {
        // A class given by its atom.
        const ATOM atom = INTRESOURCE_VALUE(name);
        for (WinClass& c : g_win.classes)
            if (c.atom == atom)
                return &c;
        return nullptr;
    }
    for (WinClass& c : g_win.classes)
        if (strcasecmp(c.name.c_str(), name) == 0)
            return &c;
    return nullptr;
}

// Sends a message straight to the window's procedure (no queue), as the platform's SendMessage.
LRESULT send_message(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    WinWindow* w = find_window(hwnd);
    if (!w || !w->proc)
        return 0;
    WNDPROC proc = w->proc;
    return proc(hwnd, message, wparam, lparam);
}

int message_in_range(UINT message, UINT min, UINT max) {
    if (min == 0 && max == 0)
        return 1;
    return message >= min && message <= max;
}

MSG make_msg(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    MSG m;
    m.hwnd = hwnd;
    m.message = message;
    m.wParam = wparam;
    m.lParam = lparam;
    m.time = GetTickCount();
    m.pt.x = 0;
    m.pt.y = 0;
    return m;
}

}  // namespace

// The block that integer names point into (see MAKEINTRESOURCE): nothing is ever stored in it.
char zan_int_resource_block[65536];

// ---- Classes and windows ----

ATOM WINAPI RegisterClassA(const WNDCLASSA* lpWndClass) {
    if (!lpWndClass || !lpWndClass->lpfnWndProc || !lpWndClass->lpszClassName)
        return 0;
    // A class is registered under a name; an atom is what registration gives back.
    if (IS_INTRESOURCE(lpWndClass->lpszClassName) || !lpWndClass->lpszClassName[0])
        return 0;
    if (find_class(lpWndClass->lpszClassName))
        return 0;  // already registered
    if (g_win.next_atom == 0xFFFF)
        return 0;
    WinClass c;
    c.name = lpWndClass->lpszClassName;
    c.proc = lpWndClass->lpfnWndProc;
    c.atom = g_win.next_atom++;
    g_win.classes.push_back(c);
    return c.atom;
}

HWND WINAPI CreateWindowExA(DWORD dwExStyle, LPCSTR lpClassName, LPCSTR lpWindowName, DWORD dwStyle,
                            int X, int Y, int nWidth, int nHeight, HWND hWndParent, HMENU hMenu,
                            HINSTANCE hInstance, LPVOID lpParam) {
    WinClass* c = find_class(lpClassName);
    if (!c)
        return nullptr;
    if (hWndParent && !find_window(hWndParent))
        return nullptr;
    WinWindow w;
    w.id = g_win.next_id++;
    w.title = lpWindowName ? lpWindowName : "";
    w.proc = c->proc;
    w.x = X;
    w.y = Y;
    w.width = nWidth;
    w.height = nHeight;
    w.destroying = 0;
    w.needs_paint = 0;
    g_win.windows.push_back(w);
    HWND hwnd = (HWND)w.id;

    CREATESTRUCTA cs;
    cs.lpCreateParams = lpParam;
    cs.hInstance = hInstance;
    cs.hMenu = hMenu;
    cs.hwndParent = hWndParent;
    cs.cy = nHeight;
    cs.cx = nWidth;
    cs.y = Y;
    cs.x = X;
    cs.style = (LONG)dwStyle;
    cs.lpszName = lpWindowName;
    cs.lpszClass = lpClassName;
    cs.dwExStyle = dwExStyle;
    // WM_CREATE is sent before CreateWindowEx returns; -1 refuses the window.
    LRESULT result = send_message(hwnd, WM_CREATE, 0, (LPARAM)&cs);
    if (result == -1) {
        DestroyWindow(hwnd);
        return nullptr;
    }
    if (!find_window(hwnd))
        return nullptr;  // destroyed during its own creation
    // Showing the program's first visible top-level window activates the program: the window
    // gets WM_ACTIVATEAPP (wParam 1) before CreateWindowEx returns, as on the platform.
    if ((dwStyle & WS_VISIBLE) && !hWndParent && !g_win.active_window) {
        g_win.active_window = w.id;
        send_message(hwnd, WM_ACTIVATEAPP, 1, 0);
        if (!find_window(hwnd))
            return nullptr;  // destroyed while being activated
    }
    return hwnd;
}

BOOL WINAPI DestroyWindow(HWND hWnd) {
    WinWindow* w = find_window(hWnd);
    if (!w || w->destroying)
        return FALSE;
    w->destroying = 1;
    if (g_win.active_window == (uintptr_t)hWnd)
        g_win.active_window = 0;  // the next visible window activates the program again
    // The window is still valid while it handles WM_DESTROY.
    send_message(hWnd, WM_DESTROY, 0, 0);
    for (size_t i = 0; i < g_win.windows.size(); i++) {
        if (g_win.windows[i].id == (uintptr_t)hWnd) {
            g_win.windows.erase(g_win.windows.begin() + (long)i);
            break;
        }
    }
    // Messages still queued for the window go with it.
    for (size_t i = 0; i < g_win.posted.size();) {
        if (g_win.posted[i].hwnd == hWnd)
            g_win.posted.erase(g_win.posted.begin() + (long)i);
        else
            i++;
    }
    return TRUE;
}

LRESULT WINAPI DefWindowProcA(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
    (void)wParam;
    (void)lParam;
    switch (Msg) {
        case WM_CLOSE:
            DestroyWindow(hWnd);
            return 0;
        case WM_PAINT: {
            PAINTSTRUCT ps;
            if (BeginPaint(hWnd, &ps))
                EndPaint(hWnd, &ps);
            return 0;
        }
        default:
            return 0;
    }
}

// ---- Messages ----

void WINAPI PostQuitMessage(int nExitCode) {
    g_win.quit_pending = 1;
    g_win.quit_code = nExitCode;
}

BOOL WINAPI PostMessageA(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
    if (hWnd && !find_window(hWnd))
        return FALSE;
    if (g_win.posted.size() >= kMaxPosted)
        return FALSE;
    g_win.posted.push_back(make_msg(hWnd, Msg, wParam, lParam));
    return TRUE;
}

BOOL WINAPI PeekMessageA(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax,
                         UINT wRemoveMsg) {
    zan_platform_pump_backend();
    if (!lpMsg)
        return FALSE;
    int remove = (wRemoveMsg & PM_REMOVE) != 0;
    // Posted messages first, in order.
    for (size_t i = 0; i < g_win.posted.size(); i++) {
        const MSG& m = g_win.posted[i];
        if (hWnd && m.hwnd != hWnd)
            continue;
        if (!message_in_range(m.message, wMsgFilterMin, wMsgFilterMax))
            continue;
        *lpMsg = m;
        if (remove)
            g_win.posted.erase(g_win.posted.begin() + (long)i);
        return TRUE;
    }
    // Then the quit request, then paints, as the platform orders them.
    if (g_win.quit_pending && message_in_range(WM_QUIT, wMsgFilterMin, wMsgFilterMax)) {
        *lpMsg = make_msg(nullptr, WM_QUIT, (WPARAM)(intptr_t)g_win.quit_code, 0);
        if (remove)
            g_win.quit_pending = 0;
        return TRUE;
    }
    if (message_in_range(WM_PAINT, wMsgFilterMin, wMsgFilterMax)) {
        for (WinWindow& w : g_win.windows) {
            if (!w.needs_paint || w.destroying)
                continue;
            if (hWnd && (HWND)w.id != hWnd)
                continue;
            // WM_PAINT stays pending until the window is validated by BeginPaint.
            *lpMsg = make_msg((HWND)w.id, WM_PAINT, 0, 0);
            return TRUE;
        }
    }
    return FALSE;
}

BOOL WINAPI TranslateMessage(const MSG* lpMsg) {
    // Key messages are never queued here (the keyboard is read by polling), so there is
    // nothing to translate into character messages.
    (void)lpMsg;
    return FALSE;
}

LRESULT WINAPI DispatchMessageA(const MSG* lpMsg) {
    if (!lpMsg || !lpMsg->hwnd)
        return 0;
    return send_message(lpMsg->hwnd, lpMsg->message, lpMsg->wParam, lpMsg->lParam);
}

// ---- Painting ----

HDC WINAPI BeginPaint(HWND hWnd, LPPAINTSTRUCT lpPaint) {
    WinWindow* w = find_window(hWnd);
    if (!w || !lpPaint)
        return nullptr;
    memset(lpPaint, 0, sizeof(*lpPaint));
    // No drawing happens through the device context; it only has to be a valid handle.
    lpPaint->hdc = (HDC)(uintptr_t)w->id;
    lpPaint->fErase = FALSE;
    lpPaint->rcPaint.left = 0;
    lpPaint->rcPaint.top = 0;
    lpPaint->rcPaint.right = w->width;
    lpPaint->rcPaint.bottom = w->height;
    w->needs_paint = 0;
    return lpPaint->hdc;
}

BOOL WINAPI EndPaint(HWND hWnd, const PAINTSTRUCT* lpPaint) {
    (void)lpPaint;
    return find_window(hWnd) ? TRUE : FALSE;
}

// ---- Stock objects and standard resources (handles only: nothing is drawn through them) ----

namespace {
// Distinct non-null addresses for the handles of stock objects, icons and cursors.
char g_stock_objects[DC_PEN + 1];
char g_standard_icon;
char g_standard_cursor;
}  // namespace

HGDIOBJ WINAPI GetStockObject(int fnObject) {
    if (fnObject < 0 || fnObject > DC_PEN)
        return nullptr;
    return &g_stock_objects[fnObject];
}

HICON WINAPI LoadIconA(HINSTANCE hInstance, LPCSTR lpIconName) {
    // Only the system's predefined icons exist; programs here carry no resources.
    if (hInstance || !IS_INTRESOURCE(lpIconName))
        return nullptr;
    return (HICON)&g_standard_icon;
}

HCURSOR WINAPI LoadCursorA(HINSTANCE hInstance, LPCSTR lpCursorName) {
    if (hInstance || !IS_INTRESOURCE(lpCursorName))
        return nullptr;
    return (HCURSOR)&g_standard_cursor;
}

// ---- Platform-side hooks ----

void zan_win_reset_windows() {
    g_win.classes.clear();
    g_win.windows.clear();
    g_win.posted.clear();
    g_win.quit_pending = 0;
    g_win.quit_code = 0;
    g_win.next_atom = 0xC000;
    g_win.active_window = 0;
}

void zan_win_post_to_program_window(unsigned int message, unsigned long wparam) {
    WinWindow* w = program_window();
    if (!w)
        return;
    PostMessageA((HWND)w->id, message, (WPARAM)wparam, 0);
}

int zan_win_window_exists(void* hwnd) {
    return find_window((HWND)hwnd) ? 1 : 0;
}

void zan_win_invalidate_program_window() {
    WinWindow* w = program_window();
    if (w)
        w->needs_paint = 1;
}

const char* zan_platform_window_title() {
    WinWindow* w = program_window();
    return w ? w->title.c_str() : "";
}

int zan_platform_window_alive() {
    return program_window() ? 1 : 0;
}

void zan_platform_reset() {
    zan_win_reset_windows();
    zan_win_clear_keys();
    // A test that ended with the program switched away must not leave the next one inactive.
    zan_dd_set_app_active(1);
}
