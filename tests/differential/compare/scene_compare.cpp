// Compares two runs of the differential scene (directories holding scene.txt, scene.pix and
// scene-log.txt): the first made on the platform layer's software DirectDraw, the second on
// another DirectDraw (the Windows build under Wine in CI).
//   scene_compare OURS OTHER   result lines and log lines identical, pixels identical outside
//                              the stretched areas, OURS's stretches follow the software
//                              DirectDraw's rule and OTHER's the point-sampling rule
//   scene_compare OURS         only the checks of OURS on its own (the stretch rule)
// Each surface's pixel size (2 or 4 bytes) is read from its index line; both runs must have
// been made at the same depth. Prints every difference it finds (at most a few pixels per
// surface) and exits with 1 when there is one, 0 otherwise.
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "differential/scene_format.h"

namespace {

struct Surface {
    int w = 0, h = 0, bytes = 2;
    std::vector<uint32_t> px;
    uint32_t at(int x, int y) const { return px[(size_t)y * w + x]; }
    int digits() const { return bytes * 2; }
};

struct Stretch {
    std::string surface;
    int x, y, w, h, sw, sh, keyed;
};

struct Run {
    std::string dir;
    std::vector<std::string> lines;
    std::vector<std::string> log;
    std::map<std::string, Surface> surfaces;
    std::vector<Stretch> stretches;
};

// Differences that stay, each with its reason: the step's result line and log lines may differ
// (none when the step is empty), and so may the given bits of the pixels of the given rectangle
// of the given surface (none when the surface is empty).
struct Known {
    const char* step;
    const char* surface;
    int left, top, right, bottom;
    uint32_t bits;
    const char* reason;
};
const uint32_t kAllBits = 0xFFFFFFFFu;
const Known kKnown[] = {
    {"locked-fill", "", 0, 0, 0, 0, 0,
     "a colour fill onto a locked surface: the software DirectDraw refuses it with "
     "DDERR_SURFACEBUSY like every other Blt onto a locked surface; Wine fills it"},
    {"key-range-set", "key-ranges", 0, 0, 16, 1, kAllBits,
     "a source colour key range low..high set with DDCKEY_COLORSPACE: the software DirectDraw "
     "takes it, as a driver offering key ranges does, and leaves out the whole range; Wine's "
     "offers none, refuses it with DDERR_NOCOLORKEYHW and keeps the key before"},
    {"key-high-below-low-set", "key-ranges", 0, 2, 16, 3, kAllBits,
     "a source colour key with high below low set with DDCKEY_COLORSPACE: the software "
     "DirectDraw takes it and keys the low value; Wine refuses it as a range "
     "(DDERR_NOCOLORKEYHW) and keeps the key before"},
    {"", "key-ranges", 0, 5, 16, 6, kAllBits,
     "a source colour key with bits outside the pixel's colour (above a 16-bit pixel, in the "
     "unused byte of a 32-bit one): the software DirectDraw compares colour bits only, of key "
     "and pixel alike, and keys the colour; Wine (as seen) compares the pixel's colour bits with "
     "the key as given and keys nothing (the engine's keys hold colour bits alone)"},
    {"", "plain-fills", 0, 0, 64, 48, 0xFF000000u,
     "the unused top byte of a 32-bit X8R8G8B8 fill (the fills whole-8000 and top-bits set it): "
     "the software DirectDraw writes the value as given; Wine writes 0 there whatever the value; "
     "the colour bits are the same"},
    {"", "clipped-fills", 0, 0, 64, 48, 0xFF000000u,
     "the unused top byte of a 32-bit X8R8G8B8 fill, as on plain-fills"},
};

const Known* known_step(const std::string& name) {
    for (const Known& k : kKnown)
        if (k.step[0] != '\0' && name == k.step)
            return &k;
    return nullptr;
}

// The known difference that lets pixel (x, y) of the surface be `a` on one side and `b` on the
// other; null when none does.
const Known* known_pixel(const std::string& surface, int x, int y, uint32_t a, uint32_t b) {
    for (const Known& k : kKnown)
        if (surface == k.surface && x >= k.left && x < k.right && y >= k.top && y < k.bottom &&
            ((a ^ b) & ~k.bits) == 0)
            return &k;
    return nullptr;
}

std::vector<std::string> read_lines(const std::string& path) {
    std::vector<std::string> out;
    std::ifstream in(path);
    std::string s;
    while (std::getline(in, s)) {
        while (!s.empty() && (s.back() == '\r' || s.back() == '\n'))
            s.pop_back();
        out.push_back(s);
    }
    return out;
}

int load_run(const std::string& dir, Run* run) {
    run->dir = dir;
    run->lines = read_lines(dir + "/scene.txt");
    run->log = read_lines(dir + "/scene-log.txt");
    if (run->lines.empty() || run->lines.back() != "end") {
        printf("%s: scene.txt is missing or incomplete\n", dir.c_str());
        return 0;
    }
    std::ifstream pix(dir + "/scene.pix", std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(pix)),
                            std::istreambuf_iterator<char>());
    for (const std::string& l : run->lines) {
        std::istringstream in(l);
        std::string kind;
        in >> kind;
        if (kind == "surface") {
            std::string name;
            long offset = -1;
            Surface s;
            in >> name >> s.w >> s.h >> offset >> s.bytes;
            if (!in || (s.bytes != 2 && s.bytes != 4) || s.w < 1 || s.h < 1) {
                printf("%s: bad surface line: %s\n", dir.c_str(), l.c_str());
                return 0;
            }
            size_t n = (size_t)s.w * s.h;
            if (offset < 0 || (size_t)offset + n * s.bytes > bytes.size()) {
                printf("%s: scene.pix is shorter than surface %s\n", dir.c_str(), name.c_str());
                return 0;
            }
            // Pixels as the machine that made them stored them: little-endian.
            s.px.resize(n);
            const unsigned char* p = (const unsigned char*)bytes.data() + offset;
            for (size_t i = 0; i < n; i++, p += s.bytes)
                s.px[i] = s.bytes == 2 ? (uint32_t)(p[0] | p[1] << 8)
                                       : (uint32_t)p[0] | (uint32_t)p[1] << 8 |
                                             (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24;
            run->surfaces[name] = s;
        } else if (kind == "stretch") {
            Stretch t;
            in >> t.surface >> t.x >> t.y >> t.w >> t.h >> t.sw >> t.sh >> t.keyed;
            run->stretches.push_back(t);
        }
    }
    return 1;
}

// The area of a stretch that lies on its surface.
void stretch_area(const Stretch& t, const Surface& s, int* l, int* top, int* r, int* b) {
    *l = t.x < 0 ? 0 : t.x;
    *top = t.y < 0 ? 0 : t.y;
    *r = t.x + t.w > s.w ? s.w : t.x + t.w;
    *b = t.y + t.h > s.h ? s.h : t.y + t.h;
}

// The software DirectDraw's rule: the source is first trimmed by the part of the destination
// that was cut off (scaled, truncated), then destination column x of the area a reads column
// t.left + (x - a.left) * (t width) / (a width), rows likewise.
int ours_column(int c, int d_left, int d_w, int s_w, int a_left, int a_right) {
    const int d_right = d_left + d_w;
    const long t_left = (long)(a_left - d_left) * s_w / d_w;
    const long t_right = s_w - (long)(d_right - a_right) * s_w / d_w;
    return (int)(t_left + (long)(c - a_left) * (t_right - t_left) / (a_right - a_left));
}

// The other DirectDraw's rule (Wine's software blitter, as measured): the same trimmed source,
// stepped through with a 16.16 fixed-point increment, truncated.
int fixed_column(int c, int d_left, int d_w, int s_w, int a_left, int a_right) {
    const int d_right = d_left + d_w;
    const long t_left = (long)(a_left - d_left) * s_w / d_w;
    const long t_right = s_w - (long)(d_right - a_right) * s_w / d_w;
    const long step = ((t_right - t_left) << 16) / (a_right - a_left);
    return (int)(t_left + (((long)(c - a_left) * step) >> 16));
}

// Checks one side's stretch: every pixel a sprite pixel, the background (a keyed place left
// out) or the key (an unkeyed copy of a key place); one source column per destination column
// and one source row per row; those follow the rule (ours = 1: exact, else point sampling).
int check_stretch(const Run& run, const Stretch& t, int ours) {
    const char* side = ours ? "software" : "other";
    auto it = run.surfaces.find(t.surface);
    auto sp = run.surfaces.find("sprite");
    if (it == run.surfaces.end() || sp == run.surfaces.end()) {
        printf("%s: stretch on missing surface %s\n", side, t.surface.c_str());
        return 0;
    }
    const Surface& s = it->second;
    const Surface& sprite = sp->second;
    uint32_t key = 0;
    for (int y = 0; y < sprite.h; y++)
        for (int x = 0; x < sprite.w; x++)
            if (zanscene::is_key_place(x, y))
                key = sprite.at(x, y);
    int l, top, r, b;
    stretch_area(t, s, &l, &top, &r, &b);
    std::vector<int> col(r - l, -1), row(b - top, -1);
    for (int y = top; y < b; y++)
        for (int x = l; x < r; x++) {
            int sx, sy;
            if (!zanscene::sprite_place(s.at(x, y), s.bytes, &sx, &sy))
                continue;
            int& cx = col[x - l];
            int& ry = row[y - top];
            if ((cx >= 0 && cx != sx) || (ry >= 0 && ry != sy)) {
                printf(
                    "%s: stretch %s at (%d, %d) %dx%d: pixel (%d, %d) breaks the column or row "
                    "it shares (source %d, %d)\n",
                    side, t.surface.c_str(), t.x, t.y, t.w, t.h, x, y, sx, sy);
                return 0;
            }
            cx = sx;
            ry = sy;
        }
    int ok = 1;
    for (int x = l; x < r && ok; x++) {
        int sx = col[x - l];
        if (sx < 0) {
            if (t.keyed)
                continue;
            printf("%s: stretch %s at (%d, %d): column %d holds no sprite pixel\n", side,
                   t.surface.c_str(), t.x, t.y, x);
            return 0;
        }
        int want_ok = sx == (ours ? ours_column(x, t.x, t.w, t.sw, l, r)
                                  : fixed_column(x, t.x, t.w, t.sw, l, r));
        if (!want_ok) {
            printf("%s: stretch %s at (%d, %d) %dx%d: column %d samples source column %d\n", side,
                   t.surface.c_str(), t.x, t.y, t.w, t.h, x, sx);
            ok = 0;
        }
    }
    for (int y = top; y < b && ok; y++) {
        int sy = row[y - top];
        if (sy < 0)
            continue;
        int want_ok = sy == (ours ? ours_column(y, t.y, t.h, t.sh, top, b)
                                  : fixed_column(y, t.y, t.h, t.sh, top, b));
        if (!want_ok) {
            printf("%s: stretch %s at (%d, %d) %dx%d: row %d samples source row %d\n", side,
                   t.surface.c_str(), t.x, t.y, t.w, t.h, y, sy);
            ok = 0;
        }
    }
    // Every pixel, key places included, is what its column and row sample.
    for (int y = top; y < b && ok; y++)
        for (int x = l; x < r && ok; x++) {
            int sx = col[x - l], sy = row[y - top];
            if (sx < 0 || sy < 0)
                continue;
            uint32_t src = sprite.at(sx, sy);
            uint32_t want = (t.keyed && src == key) ? zanscene::kBackground : src;
            if (s.at(x, y) != want) {
                printf("%s: stretch %s at (%d, %d): pixel (%d, %d) is %0*x, its sample %0*x\n",
                       side, t.surface.c_str(), t.x, t.y, x, y, s.digits(), s.at(x, y),
                       s.digits(), want);
                ok = 0;
            }
        }
    return ok;
}

int inside_stretch(const Run& run, const std::string& name, int x, int y) {
    for (const Stretch& t : run.stretches) {
        if (t.surface != name)
            continue;
        if (x >= t.x && x < t.x + t.w && y >= t.y && y < t.y + t.h)
            return 1;
    }
    return 0;
}

// The lines cut into blocks, each ending with the line that names its step: result lines
// ("step NAME ..." or "call NAME ...") are blocks of one, log blocks end with "done: NAME".
struct Block {
    std::string step;
    std::vector<std::string> lines;
};

std::vector<Block> blocks_of(const std::vector<std::string>& lines, int log) {
    std::vector<Block> out(1);
    for (const std::string& l : lines) {
        out.back().lines.push_back(l);
        std::string name;
        if (log && l.compare(0, 6, "done: ") == 0) {
            name = l.substr(6);
        } else if (!log && (l.compare(0, 5, "step ") == 0 || l.compare(0, 5, "call ") == 0)) {
            std::istringstream in(l);
            in >> name >> name;
        } else if (!log) {
            name = "-";
        }
        if (!name.empty()) {
            out.back().step = name;
            out.emplace_back();
        }
    }
    return out;
}

int compare_lines(const char* what, const std::vector<std::string>& a,
                  const std::vector<std::string>& b, int log) {
    const std::vector<Block> ba = blocks_of(a, log), bb = blocks_of(b, log);
    if (ba.size() != bb.size()) {
        printf("%s: %zu steps on the software side, %zu on the other\n", what, ba.size(),
               bb.size());
        return 0;
    }
    int ok = 1;
    for (size_t i = 0; i < ba.size(); i++) {
        if (ba[i].lines == bb[i].lines)
            continue;
        const Known* k = known_step(ba[i].step);
        if (k && ba[i].step == bb[i].step) {
            printf("%s: known difference in step %s: %s\n", what, k->step, k->reason);
            continue;
        }
        printf("%s: step %s differs:\n", what, ba[i].step.c_str());
        for (const std::string& l : ba[i].lines)
            printf("  software: %s\n", l.c_str());
        for (const std::string& l : bb[i].lines)
            printf("  other:    %s\n", l.c_str());
        ok = 0;
    }
    return ok;
}

int compare_pixels(const Run& a, const Run& b) {
    int ok = 1;
    for (const auto& entry : a.surfaces) {
        const std::string& name = entry.first;
        const Surface& sa = entry.second;
        auto it = b.surfaces.find(name);
        if (it == b.surfaces.end() || it->second.w != sa.w || it->second.h != sa.h ||
            it->second.bytes != sa.bytes) {
            printf("surface %s: missing, of another size or of another pixel size on the other "
                   "side\n",
                   name.c_str());
            ok = 0;
            continue;
        }
        const Surface& sb = it->second;
        int shown = 0, count = 0;
        std::map<const Known*, int> known;  // pixels let differ, by known difference
        for (int y = 0; y < sa.h; y++)
            for (int x = 0; x < sa.w; x++) {
                if (sa.at(x, y) == sb.at(x, y) || inside_stretch(a, name, x, y))
                    continue;
                if (const Known* k = known_pixel(name, x, y, sa.at(x, y), sb.at(x, y))) {
                    known[k]++;
                    continue;
                }
                count++;
                if (shown++ < 8)
                    printf("surface %s pixel (%d, %d): software %0*x, other %0*x\n",
                           name.c_str(), x, y, sa.digits(), sa.at(x, y), sa.digits(),
                           sb.at(x, y));
            }
        for (const auto& k : known)
            printf("surface %s: %d pixels differ by a known difference: %s\n", name.c_str(),
                   k.second, k.first->reason);
        if (count) {
            printf("surface %s: %d pixels differ outside the stretches\n", name.c_str(), count);
            ok = 0;
        }
    }
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        fprintf(stderr, "usage: scene_compare OURS [OTHER]\n");
        return 2;
    }
    Run ours, other;
    if (!load_run(argv[1], &ours))
        return 1;
    int ok = 1;
    int stretches = 0;
    for (const Stretch& t : ours.stretches) {
        ok &= check_stretch(ours, t, 1);
        stretches++;
    }
    if (argc == 3) {
        if (!load_run(argv[2], &other))
            return 1;
        ok &= compare_lines("scene.txt", ours.lines, other.lines, 0);
        ok &= compare_lines("scene-log.txt", ours.log, other.log, 1);
        ok &= compare_pixels(ours, other);
        for (const Stretch& t : other.stretches)
            ok &= check_stretch(other, t, 0);
    }
    auto sprite = ours.surfaces.find("sprite");
    const int bits = sprite != ours.surfaces.end() ? sprite->second.bytes * 8 : 0;
    printf("scene_compare: %d bits, %zu result lines, %zu log lines, %zu surfaces, %d stretches: "
           "%s\n",
           bits, ours.lines.size(), ours.log.size(), ours.surfaces.size(), stretches,
           ok ? "match" : "DIFFER");
    return ok ? 0 : 1;
}
