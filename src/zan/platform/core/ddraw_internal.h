// Private state of the software DirectDraw: the objects behind the interfaces, the display's
// pixel format, pending faults and the calls shared by its source files.
#ifndef ZAN_PLATFORM_DDRAW_INTERNAL_H
#define ZAN_PLATFORM_DDRAW_INTERNAL_H

#include <ddraw.h>
#include <stddef.h>
#include <stdint.h>
#include <string.h>

#include <zan/base/pixel_format.h>

namespace zandd {

// Largest surface side (and display mode side) the software layer offers. Blits keep per-column
// tables of this size on the stack, so it also bounds their stack use.
const int kMaxSide = 4096;
// Largest number of back buffers of a flipping chain.
const int kMaxBackBuffers = 8;
// Every row of a surface the layer allocates ends in this many bytes (at least) that belong to
// no pixel, so that pixel code must follow the pitch rather than assume width x 2. Surfaces
// over the caller's memory may have no such bytes: pixel code never touches them.
const int kRowPadding = 32;
// Value of the padding bytes at the end of each row (never a pixel; lets tests see strays).
const uint8_t kPaddingByte = 0xA5;
// Largest number of rectangles a clip list may hold.
const int kMaxClipRects = 1024;

// Operations whose failures can be injected, in the order of the names table.
enum Op {
    OP_DIRECTDRAWCREATE,
    OP_SETCOOPERATIVELEVEL,
    OP_SETDISPLAYMODE,
    OP_CREATESURFACE,
    OP_CREATECLIPPER,
    OP_GETATTACHEDSURFACE,
    OP_FLIP,
    OP_BLT,
    OP_LOCK,
    OP_UNLOCK,
    OP_GETSURFACEDESC,
    OP_SETCOLORKEY,
    OP_SETCLIPPER,
    OP_RESTORE,
    OP_SETCLIPLIST,
    OP_COUNT
};

// Pending counted faults plus fault rules (0 almost always: checked inline on every call).
extern int armed_faults;
// The slow half of take_fault, for when some fault is armed.
int take_armed_fault(Op op, HRESULT* code);
// 1 when a fault fires for this call of the operation: *code receives it (a counted fault's
// count goes down; rules count the call).
inline int take_fault(Op op, HRESULT* code) {
    return armed_faults > 0 && take_armed_fault(op, code);
}
// Counts a surface freed while it was still locked (see zan_dd_locked_surfaces).
void note_released_locked();

// Pixel format of the display, which surfaces made from now on take unless told otherwise.
const ZANPixelFormat* current_format();
// Sets the display's format for a mode of this depth: X8R8G8B8 for 32 bits, the 16-bit layout
// otherwise. 1 when the format changed.
int set_display_depth(int bits_per_pixel);
// The DirectDraw description of a format, and the format a description names (null: none of
// the table's rows).
void describe_format(const ZANPixelFormat* format, DDPIXELFORMAT* pf);
const ZANPixelFormat* format_of(const DDPIXELFORMAT& pf);

// Object bookkeeping: every DirectDraw object, surface and clipper not yet freed.
void count_object(int delta);

}  // namespace zandd

struct ZanDDSurface;
struct ZanDDClipper;

// The DirectDraw object.
struct ZanDDraw {
    IDirectDraw iface;
    IDirectDraw4 iface4;  // the later interfaces of the same object (QueryInterface)
    IDirectDraw7 iface7;
    ULONG refs;
    int cooperative_set;  // 1 once SetCooperativeLevel succeeded
    DWORD cooperative;    // its flags
    int mode_width;       // current display mode (the desktop's 640 x 480 until set)
    int mode_height;
};

// A clipper: a list of rectangles (no window tracking).
struct ZanDDClipper {
    IDirectDrawClipper iface;
    ULONG refs;
    ZanDDraw* owner;  // the DirectDraw object that made it
    int dead;         // 1 once freed with its DirectDraw object: only the shell is left
    int has_list;     // 0 until SetClipList gave a list
    int rect_count;
    RECT* rects;  // malloc'ed, rect_count entries
    ZanDDClipper* prev_all;
    ZanDDClipper* next_all;
};

// A surface. Members of a flipping chain point at their front surface; the front holds the
// chain in flipping order (index 0 = itself, then the back buffers).
struct ZanDDSurface {
    IDirectDrawSurface iface;
    IDirectDrawSurface4 iface4;  // the later interfaces of the same surface (QueryInterface)
    IDirectDrawSurface7 iface7;
    ULONG refs;
    ZanDDraw* owner;  // the DirectDraw object that made it
    // Three flags side by side (then a byte that stays 0), so that the Lock and Unlock of every
    // glyph read all of them as one word (zandd::surface_flags).
    uint8_t dead;    // 1 once freed while references remained: only the shell is left
    uint8_t lost;    // 1 while the display's loss holds the surface's memory
    uint8_t locked;  // 1 between a Lock and its Unlock
    uint8_t flags_end;
    int width;
    int height;
    LONG pitch;         // bytes per row, at least width x bytes (more for the layer's own)
    uint8_t* memory;    // pitch x height bytes, malloc'ed; swapped around the chain by Flip
    int client_memory;  // 1: `memory` is the caller's (DDSD_LPSURFACE), never freed or cleared
    DWORD caps;         // capabilities reported by GetSurfaceDesc
    const ZANPixelFormat* format;  // pixel format the surface was made in
    int bytes;                     // its bytes per pixel
    int has_src_key;
    uint32_t src_key;       // source colour key: the low end of its range
    uint32_t src_key_high;  // the high end, as given
    uint8_t* lock_pointer;  // what Lock handed out
    ZanDDClipper* clipper;  // holds a reference
    ZanDDSurface* front;    // the chain's front surface; null for a surface outside a chain
    int chain_length;       // on the front only: 1 + back buffers
    ZanDDSurface* chain[1 + zandd::kMaxBackBuffers];  // on the front only
    ZanDDSurface* prev_all;
    ZanDDSurface* next_all;
    // What Lock and GetSurfaceDesc describe (all but the memory pointer), kept ready: rebuilt by
    // zandd::describe_surface whenever a described field changes (creation, colour key, chain).
    DDSURFACEDESC description;
};

static_assert(offsetof(ZanDDSurface, lost) == offsetof(ZanDDSurface, dead) + 1 &&
                  offsetof(ZanDDSurface, locked) == offsetof(ZanDDSurface, dead) + 2 &&
                  offsetof(ZanDDSurface, flags_end) == offsetof(ZanDDSurface, dead) + 3,
              "the surface's flags lie side by side");

namespace zandd {
// dead, lost, locked and flags_end of a surface as one word, and the word of given values.
inline uint32_t surface_flags(const ZanDDSurface* s) {
    uint32_t word;
    memcpy(&word, (const uint8_t*)s + offsetof(ZanDDSurface, dead), sizeof(word));
    return word;
}
inline uint32_t flags_word(uint8_t dead, uint8_t lost, uint8_t locked) {
    const uint8_t bytes[4] = {dead, lost, locked, 0};
    uint32_t word;
    memcpy(&word, bytes, sizeof(word));
    return word;
}
// Heads of the lists of all surfaces and all clippers whose shells still exist (dead ones too).
ZanDDSurface* first_surface();
ZanDDClipper* first_clipper();
void link_surface(ZanDDSurface* s);
void unlink_surface(ZanDDSurface* s);
void link_clipper(ZanDDClipper* c);
void unlink_clipper(ZanDDClipper* c);
// The one primary surface of the display, or null.
ZanDDSurface* primary();
void set_primary(ZanDDSurface* s);
// Makes an off-screen or chain surface of the given size in `format` (null: the display's);
// null when out of memory. The surface starts with one reference and is linked in the list of
// surfaces.
ZanDDSurface* new_surface(ZanDDraw* owner, int width, int height, DWORD caps,
                          const ZANPixelFormat* format = nullptr);
// Rebuilds the surface's kept description from its fields.
void describe_surface(ZanDDSurface* s);
// An off-screen surface over pixel memory the caller owns (pitch bytes apart, pixels in the
// given format); null when out of memory. The memory is used as it is: never cleared,
// never freed, never lost with the display.
ZanDDSurface* new_client_surface(ZanDDraw* owner, int width, int height, LONG pitch,
                                 uint8_t* memory, const ZANPixelFormat* format, DWORD caps);
// Sets every pixel of the surface to 0 and every padding byte to kPaddingByte.
void clear_surface_memory(ZanDDSurface* s);
// Frees what a surface holds (pixels, clipper reference) and takes it out of the live count;
// the shell is freed too when no reference is left, otherwise it stays as a dead object whose
// calls give DDERR_INVALIDOBJECT until its last Release. Chain members are retired alone.
void retire_surface(ZanDDSurface* s);
// The same for a clipper.
void retire_clipper(ZanDDClipper* c);
// Gives one reference of a clipper back (frees it at zero).
void release_clipper(ZanDDClipper* c);
// Gives the surface a source colour key (Blt reads it as the inclusive range of colours
// low..high): the record's range when `range` (DDCKEY_COLORSPACE, and a key
// given at creation), otherwise the low value alone.
void set_src_key(ZanDDSurface* s, const DDCOLORKEY* key, int range);
// CreateSurface of every interface after its own checks (faults, sizes): a primary chain, an
// off-screen surface, or with `client_allowed` (the later interfaces) one over the caller's
// memory; without it DDSD_LPSURFACE is refused with DDERR_INVALIDPARAMS, as the first
// interface of the system's DirectDraw does.
HRESULT create_surface(ZanDDraw* dd, const DDSURFACEDESC* desc, IDirectDrawSurface** out,
                       int client_allowed);
}  // namespace zandd

#endif  // ZAN_PLATFORM_DDRAW_INTERNAL_H
