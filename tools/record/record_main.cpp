// frost-record: runs the program on the headless backend with a key script and a frame rate and
// writes chosen frames as PNG files, an animated GIF or a contact sheet.
//
// Index of this file (each part begins at its "[SECTION]" line):
//   Options  help text and command-line parsing, fault rules
//   Frames   the run's state and limits, focus rules, choosing, naming and writing frames, the
//            frame sink, stopping a run that does not end
//   Main     output directory, start-up of the platform and the program's run
#include <algorithm>
#include <errno.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <string>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>
#include <vector>
#include <windows.h>

#include <ddraw.h>
#include <zan/base/debug_log.h>
#include <zan/platform/headless/headless.h>
#include <zan/platform/png/png_writer.h>
#include <zan/platform/signals.h>
#include <zan/platform/test_controls.h>

#include <zan/text/font_search.h>
#include "frost/shell/display_depth.h"
#include "record.h"

namespace {

// [SECTION] Options
const char kHelp[] =
    "Usage: frost-record [options]\n"
    "\n"
    "Runs the frost demo program without a window, on a virtual clock, and writes chosen\n"
    "frames as PNG files, an animated GIF or a contact sheet. The program looks for its font\n"
    "pictures (arial.bmp, swirlfont.bmp, jungle.bmp, oldcaps.bmp, magik.bmp) in the current\n"
    "directory first (see --font-dir) and appends its log to debug.txt there (build/run has\n"
    "copies of the pictures). The same options give the same bytes on every run.\n"
    "\n"
    "The clock starts at 0 ms. Each frame the program shows moves it to the next frame\n"
    "boundary, floor(n * 1000 / fps) ms, and the program's Sleep calls move it on too. A frame\n"
    "is on screen from the time it was shown until the next one is shown. Every time given\n"
    "or printed is in this clock, which never wraps; the tick count the program reads is\n"
    "--tick-start plus it, and wraps round to 0 after 2^32 ms as the system's does.\n"
    "\n"
    "Input:\n"
    "  --script TEXT       events separated by ';' or new lines (may be given more than once):\n"
    "                        <ms> <Key> <hold ms>   press Key at ms and release it hold ms later\n"
    "                        <ms> Focus <away ms>   the program loses the display at ms and gets\n"
    "                                               it back away ms later\n"
    "                        <ms> Close             the user closes the window at ms\n"
    "                      Keys: Up, Down, Left, Right, Enter, Escape, Space (any case).\n"
    "  --script-file FILE  the same, read from FILE\n"
    "  --until MS          close the window at MS ms, which ends the program. Without it,\n"
    "                      when --at is given without --every, the window is closed just after\n"
    "                      the last --at time; otherwise 60 s after the script's last event\n"
    "                      (at 60 s with no script), unless the script makes the program quit\n"
    "                      before.\n"
    "  --fps N             rate of the virtual display in frames a second (default 60; 0 = "
    "showing\n"
    "                      a frame does not move the clock, only the program's Sleep calls do;\n"
    "                      a run whose clock stands still for 1000 frames is stopped, status 1)\n"
    "  --tick-start MS     the tick count the program reads at 0 ms (default 0); 4294960000\n"
    "                      makes it wrap round 7.3 s into the run\n"
    "  --layout555         a display with 5-5-5 pixels instead of 5-6-5\n"
    "  --depth 16|32       the display's bits per pixel: 16 (default) or 32 (X8R8G8B8)\n"
    "  --faults RULES      make DirectDraw calls fail, or the program lose the display, during\n"
    "                      the run: rules separated by ',', each NAME:KEY=VALUE[:KEY=VALUE]:\n"
    "                        NAME  a DirectDraw operation (DirectDrawCreate, SetCooperativeLevel,\n"
    "                              SetDisplayMode, CreateSurface, CreateClipper,\n"
    "                              GetAttachedSurface, Flip, Blt, Lock, Unlock, GetSurfaceDesc,\n"
    "                              SetColorKey, SetClipper, Restore, SetClipList), or focus\n"
    "                              (the program loses the display as a frame is shown)\n"
    "                        nth=N the Nth call (the Nth frame for focus) fails\n"
    "                        p=P   each call (each frame for focus) fails with chance P (0 to 1)\n"
    "                        code=C  the result code: GENERIC (default), OUTOFMEMORY,\n"
    "                              OUTOFVIDEOMEMORY, SURFACELOST, SURFACEBUSY, INVALIDPARAMS,\n"
    "                              INVALIDOBJECT, INVALIDRECT, NOTLOCKED, WASSTILLDRAWING,\n"
    "                              UNSUPPORTED, WRONGMODE, TOOBIGWIDTH, EXCEPTION or a number\n"
    "                              (0x887600FF)\n"
    "                        away=MS  focus only: how long the display stays away (default 500)\n"
    "                      e.g. Unlock:nth=18  Blt:p=0.001  CreateSurface:p=0.01:code=OUTOFMEMORY\n"
    "                      focus:p=0.001. The summary then counts the failures injected and\n"
    "                      the surfaces left locked (freed while locked, or locked at the end).\n"
    "  --seed N            seed of the chances of --faults (default 1); equal seeds, equal runs\n"
    "  --font-dir DIR      look for the font pictures in DIR first (as ZAN_FONT_DIR=DIR), then\n"
    "                      in the current directory, beside the program and in the installed\n"
    "                      share/zan/fonts\n"
    "  --real-clock        follow the machine's clock and never wait for the display: the\n"
    "                      program runs as fast as it can and the figures (frames, time, frames\n"
    "                      a second) are printed at the end. Not reproducible.\n"
    "\n"
    "Frames chosen:\n"
    "  --at MS[,MS...]     the frame on screen at each of these times (may be given more than\n"
    "                      once); written as PREFIX-at-<ms>.png, ms in six digits\n"
    "                      (frame-at-001000.png)\n"
    "  --every N           every Nth frame shown (frames 0, N, 2N, ...), written as\n"
    "                      PREFIX-<frame number>.png, in six digits (frame-000060.png)\n"
    "  --from MS           --every starts with frames shown at MS ms or later (default 0)\n"
    "\n"
    "Output:\n"
    "  --out DIR           directory of the PNG files (default: the current directory;\n"
    "                      created when missing)\n"
    "  --prefix NAME       start of the PNG file names (default: frame)\n"
    "  --no-png            write no PNG files of single frames (with --gif or --sheet)\n"
    "  --gif FILE          an animated GIF of the chosen frames, each shown as long as in the\n"
    "                      run (hundredths of a second), looping for ever; a frame equal to the\n"
    "                      one before extends it. Browsers slow frames under 20 ms down, so\n"
    "                      use --every 2 or more at 60 fps.\n"
    "  --sheet FILE        a contact sheet PNG of the chosen frames, in order, left to right\n"
    "  --sheet-columns N   frames per row of the sheet (default 4)\n"
    "  --sheet-scale N     reduce the frames of the sheet N times (default 4: 160 x 120); the\n"
    "                      sheet holds 16 MB of reduced frames at most (291 at 160 x 120),\n"
    "                      frames past that are left out, with a message\n"
    "  --timeline FILE     one line \"<frame number> <ms>\" per frame shown\n"
    "  --costs FILE        one line \"<frame number> <ms> <us>\" per frame shown: the real time\n"
    "                      in microseconds the program took to make the frame (from the end of\n"
    "                      the previous frame's outputs; frame 0 includes start-up). For\n"
    "                      measuring; not reproducible.\n"
    "  --quiet             no summary on standard error\n"
    "  --help              this text\n"
    "\n"
    "Ctrl+C or SIGTERM closes the program's window: the run ends as after --until.\n"
    "\n"
    "Exit status: 0 when every chosen frame and file was written, 1 when one was not (a time\n"
    "after the end of the run, a file that could not be written), the program's start-up\n"
    "failed or the run was stopped (a clock standing still, a close not obeyed), 2 for wrong\n"
    "options.\n"
    "\n"
    "Examples:\n"
    "  cd build/run\n"
    "  ./frost-record --at 1000,5000 --out shots                 # two moments of the intro\n"
    "  ./frost-record --script '16000 Enter 100' --at 17000      # Enter in the menu\n"
    "  ./frost-record --every 3 --until 16000 --no-png --gif intro.gif\n"
    "  ./frost-record --every 60 --until 16000 --no-png --sheet intro-sheet.png\n"
    "  ./frost-record --faults 'Blt:p=0.001,focus:p=0.002' --seed 7 --until 40000\n";

// One rule of --faults.
struct FaultRule {
    // Checked against the platform's operation names by parse_faults; "focus" rules are acted on
    // in on_frame, the others are handed to the platform in main.
    std::string name;  // a DirectDraw operation, or "focus"
    // 1-based count of the call or frame that fails; 0 when the rule has no nth.
    uint32_t nth = 0;
    // Chance per call or frame, in [0, 1]; 0 when the rule has no p. Every rule kept has nth above
    // 0 or a chance above 0.
    double chance = 0.0;
    // The result a failing DirectDraw call gives; a focus rule cannot set it.
    HRESULT code = DDERR_GENERIC;
    // Focus rules only: how many ms the display stays away, at most 3600000.
    uint32_t away = 500;
};

// The command line as parse_options leaves it: at sorted with no repeats, and until set from the
// last --at time when only --at chooses frames.
struct Options {
    // The --script texts and --script-file contents joined, each ended by ';' or a new line so
    // that events from separate options do not run together.
    std::string script;
    bool have_until = false;
    // Read only when have_until is set; main sets both when the run has a virtual clock and no end
    // was given.
    uint64_t until = 0;  // times in the run's own time, which never wraps
    int fps = 60;
    bool layout555 = false;
    bool real_clock = false;
    uint32_t tick_start = 0;
    std::vector<uint64_t> at;
    // 0 when --every is not given; otherwise from 1 to 1000000.
    uint32_t every = 0;
    // Applies to --every only; --at times are answered whatever it is.
    uint32_t from = 0;
    std::string out_dir = ".";
    std::string prefix = "frame";
    bool no_png = false;
    // Empty when no GIF is asked for; the same holds for sheet, timeline and costs below.
    std::string gif;
    std::string sheet;
    int sheet_columns = 4;
    int sheet_scale = 4;
    std::string timeline;
    std::string costs;
    bool quiet = false;
    std::vector<FaultRule> faults;
    uint32_t seed = 1;
};

// Reads a whole decimal number in [0, max].
bool parse_uint(const std::string& text, uint32_t max, uint32_t* out) {
    // More than 10 digits is refused before the loop, so v, at most 9999999999, cannot overflow 64
    // bits; signs, spaces and an empty text are refused too.
    if (text.empty() || text.size() > 10)
        return false;
    uint64_t v = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        v = v * 10 + static_cast<uint64_t>(c - '0');
    }
    // With max at most 0xFFFFFFFF, the value kept always fits the uint32_t.
    if (v > max)
        return false;
    *out = static_cast<uint32_t>(v);
    return true;
}

bool read_file(const std::string& path, std::string* text) {
    // Binary mode hands the script's bytes over as they are; text is appended to, and may hold
    // part of the file when false is returned.
    FILE* f = fopen(path.c_str(), "rb");
    if (!f)
        return false;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, f)) > 0)
        text->append(buf, n);
    // A read error ends the loop just as the end of the file does; ferror tells the two apart.
    bool ok = !ferror(f);
    fclose(f);
    return ok;
}

struct CodeName {
    const char* name;
    HRESULT code;
};

// The names code= accepts; any other value is read as a number.
const CodeName kCodeNames[] = {
    {"GENERIC", DDERR_GENERIC},
    {"OUTOFMEMORY", DDERR_OUTOFMEMORY},
    {"OUTOFVIDEOMEMORY", DDERR_OUTOFVIDEOMEMORY},
    {"SURFACELOST", DDERR_SURFACELOST},
    {"SURFACEBUSY", DDERR_SURFACEBUSY},
    {"INVALIDPARAMS", DDERR_INVALIDPARAMS},
    {"INVALIDOBJECT", DDERR_INVALIDOBJECT},
    {"INVALIDRECT", DDERR_INVALIDRECT},
    {"NOTLOCKED", DDERR_NOTLOCKED},
    {"WASSTILLDRAWING", DDERR_WASSTILLDRAWING},
    {"UNSUPPORTED", DDERR_UNSUPPORTED},
    {"WRONGMODE", DDERR_WRONGMODE},
    {"TOOBIGWIDTH", DDERR_TOOBIGWIDTH},
    {"EXCEPTION", DDERR_EXCEPTION},
};

// Every separator starts a new part, so "a,,b" gives "a", "" and "b", and "" gives one empty part:
// the result is never empty, which lets parse_faults read fields[0].
std::vector<std::string> split(const std::string& text, char sep) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        size_t end = text.find(sep, start);
        parts.push_back(text.substr(start, end == std::string::npos ? end : end - start));
        if (end == std::string::npos)
            return parts;
        start = end + 1;
    }
}

// Parses the rules of --faults; "" on success, else what is wrong.
std::string parse_faults(const std::string& text, std::vector<FaultRule>* rules) {
    for (const std::string& item : split(text, ',')) {
        std::vector<std::string> fields = split(item, ':');
        FaultRule rule;
        rule.name = fields[0];
        if (rule.name != "focus" && !zan_dd_fault_operation_known(rule.name.c_str()))
            return "'" + rule.name + "' is neither a DirectDraw operation nor focus";
        // A bare name such as "Blt" is refused here; the fields after the name are read in order,
        // and a repeated key keeps its last value.
        if (fields.size() < 2)
            return "'" + item + "' needs nth=N or p=P";
        for (size_t i = 1; i < fields.size(); ++i) {
            const std::string& f = fields[i];
            size_t eq = f.find('=');
            std::string key = f.substr(0, eq);
            std::string value = eq == std::string::npos ? "" : f.substr(eq + 1);
            char* end = nullptr;
            // nth=0 is refused because 0 is how a rule says it has no nth.
            if (key == "nth") {
                if (!parse_uint(value, 0xFFFFFFFFu, &rule.nth) || rule.nth == 0)
                    return "nth needs a number from 1: '" + f + "'";
            } else if (key == "p") {
                rule.chance = strtod(value.c_str(), &end);
                // end marks where strtod stopped, so trailing text such as "0.1x" is refused; the
                // negated range test refuses NaN as well.
                if (value.empty() || *end != 0 || !(rule.chance >= 0.0 && rule.chance <= 1.0))
                    return "p needs a chance from 0 to 1: '" + f + "'";
            } else if (key == "code" && rule.name != "focus") {
                bool found = false;
                for (const CodeName& c : kCodeNames) {
                    if (value == c.name) {
                        rule.code = c.code;
                        found = true;
                    }
                }
                if (!found) {
                    // Base 0 reads "0x887600FF" as hex and a plain number as decimal; 0 is
                    // refused, and the upper test matters where unsigned long holds 64 bits.
                    unsigned long v = strtoul(value.c_str(), &end, 0);
                    if (value.empty() || *end != 0 || v == 0 || v > 0xFFFFFFFFul)
                        return "unknown result code '" + value + "'";
                    rule.code = static_cast<HRESULT>(static_cast<uint32_t>(v));
                }
            } else if (key == "away" && rule.name == "focus") {
                if (!parse_uint(value, 3600000, &rule.away))
                    return "away needs a number of ms: '" + f + "'";
            } else {
                return "unknown field '" + f + "' in '" + item + "'";
            }
        }
        // A rule given only p=0, which could never fire, is refused here.
        if (rule.nth == 0 && rule.chance <= 0.0)
            return "'" + item + "' needs nth=N or p=P";
        rules->push_back(rule);
    }
    return "";
}

// Gives the exit status for wrong options, so callers can return its result directly.
int usage_error(const std::string& message) {
    fprintf(stderr, "frost-record: %s\nfrost-record: --help explains the options\n",
            message.c_str());
    return 2;
}

// Parses the command line; returns -1 to go on, or the exit status.
int parse_options(int argc, char** argv, Options* o) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        std::string value;
        bool have_value = false;
        // Only an argument starting with "--" is split, at its first '=': "--prefix=a=b" gives the
        // prefix "a=b".
        size_t eq = arg.find('=');
        if (arg.compare(0, 2, "--") == 0 && eq != std::string::npos) {
            value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
            have_value = true;
        }
        auto flag = [&](const char* name) { return arg == name; };
        // Without an '=' the next argument is taken whatever it looks like, so "--out --quiet"
        // names the directory "--quiet".
        auto take = [&](const char* name) {
            if (arg != name)
                return false;
            if (!have_value) {
                // At the last argument no value is left: take gives false, and the final else
                // reports that the option needs a value.
                if (i + 1 >= argc)
                    return false;
                value = argv[++i];
                have_value = true;
            }
            return true;
        };
        // Prints its own message on failure; the caller then returns 2.
        auto number = [&](uint32_t max, uint32_t* out) {
            if (!parse_uint(value, max, out)) {
                usage_error(arg + ": '" + value + "' is not a number from 0 to " +
                            std::to_string(max));
                return false;
            }
            return true;
        };
        uint32_t n = 0;
        if (flag("--help") || flag("-h")) {
            fputs(kHelp, stdout);
            return 0;
        } else if (flag("--layout555")) {
            o->layout555 = true;
        } else if (flag("--real-clock")) {
            o->real_clock = true;
        } else if (take("--font-dir")) {
            // Applied at once rather than stored in Options, as --depth is below.
            zan_set_font_dir(value.c_str());
        } else if (flag("--no-png")) {
            o->no_png = true;
        } else if (flag("--quiet")) {
            o->quiet = true;
        } else if (take("--script")) {
            // The ';' keeps the next --script from continuing this one's last event.
            o->script += value + ";";
        } else if (take("--script-file")) {
            std::string text;
            if (!read_file(value, &text))
                return usage_error("cannot read the script " + value);
            o->script += text + "\n";
        } else if (take("--until")) {
            if (!number(0xFFFFFFFFu, &n))
                return 2;
            o->until = n;
            o->have_until = true;
        } else if (take("--depth")) {
            if (!number(32, &n))
                return 2;
            // Any number up to 32 passes number(); Set_Display_Depth decides whether the depth is
            // taken, and its false becomes a usage error.
            if (!Set_Display_Depth(static_cast<int>(n)))
                return usage_error(arg + ": '" + value + "' is not 16 or 32");
        } else if (take("--tick-start")) {
            if (!number(0xFFFFFFFFu, &o->tick_start))
                return 2;
        } else if (take("--fps")) {
            if (!number(1000, &n))
                return 2;
            o->fps = static_cast<int>(n);
        } else if (take("--at")) {
            size_t start = 0;
            // The test "<=" lets the part after the last comma be read too: "1000,5000" gives 1000
            // and 5000, while "1000," ends in an empty time that parse_uint refuses.
            while (start <= value.size()) {
                size_t comma = value.find(',', start);
                if (comma == std::string::npos)
                    comma = value.size();
                uint32_t t = 0;
                // The bound stops one short of 0xFFFFFFFF so that the last time plus one, used for
                // until below, stays within the --until range.
                if (!parse_uint(value.substr(start, comma - start), 0xFFFFFFFEu, &t))
                    return usage_error("--at: '" + value + "' is not a list of times in ms");
                o->at.push_back(t);
                start = comma + 1;
            }
        } else if (take("--every")) {
            if (!parse_uint(value, 1000000, &o->every) || o->every == 0)
                return usage_error("--every needs a number of frames from 1 to 1000000");
        } else if (take("--from")) {
            if (!number(0xFFFFFFFFu, &o->from))
                return 2;
        } else if (take("--out")) {
            o->out_dir = value;
        } else if (take("--prefix")) {
            o->prefix = value;
        } else if (take("--gif")) {
            o->gif = value;
        } else if (take("--sheet")) {
            o->sheet = value;
        } else if (take("--sheet-columns")) {
            if (!parse_uint(value, 64, &n) || n == 0)
                return usage_error("--sheet-columns needs a number from 1 to 64");
            o->sheet_columns = static_cast<int>(n);
        } else if (take("--sheet-scale")) {
            if (!parse_uint(value, 16, &n) || n == 0)
                return usage_error("--sheet-scale needs a number from 1 to 16");
            o->sheet_scale = static_cast<int>(n);
        } else if (take("--faults")) {
            std::string problem = parse_faults(value, &o->faults);
            if (!problem.empty())
                return usage_error("--faults: " + problem);
        } else if (take("--seed")) {
            if (!number(0xFFFFFFFFu, &o->seed))
                return 2;
        } else if (take("--timeline")) {
            o->timeline = value;
        } else if (take("--costs")) {
            o->costs = value;
        } else {
            // An option named here arrives at this branch only when take found no value left for
            // it.
            bool known = arg == "--script" || arg == "--script-file" || arg == "--until" ||
                         arg == "--fps" || arg == "--at" || arg == "--every" || arg == "--from" ||
                         arg == "--out" || arg == "--prefix" || arg == "--gif" ||
                         arg == "--sheet" || arg == "--sheet-columns" || arg == "--sheet-scale" ||
                         arg == "--timeline" || arg == "--costs" || arg == "--faults" ||
                         arg == "--seed" || arg == "--font-dir" || arg == "--tick-start" ||
                         arg == "--depth";
            return usage_error(known ? arg + " needs a value" : "unknown option " + arg);
        }
    }
    // resolve_at_before walks opt.at in order through next_at, so the times must ascend; a
    // repeated time would write the same file twice.
    std::sort(o->at.begin(), o->at.end());
    o->at.erase(std::unique(o->at.begin(), o->at.end()), o->at.end());
    // Without --at or --every no frame would ever be chosen, leaving the GIF and the sheet with
    // nothing in them.
    if (o->at.empty() && o->every == 0 && (!o->gif.empty() || !o->sheet.empty()))
        return usage_error("--gif and --sheet need frames: give --at or --every");
    // When only --at chooses frames, the window is closed 1 ms after the last time: --at 1000,5000
    // closes it at 5001 ms, and finish answers 5000 with the frame on screen then.
    if (!o->have_until && !o->at.empty() && o->every == 0) {
        o->until = o->at.back() + 1;
        o->have_until = true;
    }
    return -1;
}

// [SECTION] Frames
// A run with no end given is closed this long after the script's last event.
const uint32_t kDefaultRunAfterScriptMs = 60000;
// A run whose virtual clock has not moved for this many frames is stopped.
const uint32_t kStillClockFrames = 1000;

// The seeded chances of the focus rules (the DirectDraw rules use the platform's generator).
uint64_t g_focus_random = 0;

// Each call adds a fixed step to g_focus_random and mixes the sum; the top 53 bits times 2^-53
// give a double in [0, 1). The draws depend only on the seed main sets and how many came before.
double focus_random() {
    uint64_t z = (g_focus_random += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return static_cast<double>(z >> 11) * (1.0 / 9007199254740992.0);
}

// The state of one run; the frame sink sees it through its user pointer.
struct Run {
    Options opt;
    // Index into opt.at of the first time not yet answered; every earlier time has been written or
    // reported as failed.
    size_t next_at = 0;
    record::Frame last;  // the frame on screen now
    bool have_last = false;
    record::Frame current;  // the frame being taken in
    record::GifStream gif;
    // Built with 4 and 4 here; main replaces it with the --sheet-columns and --sheet-scale values
    // before the run.
    record::ContactSheet sheet{4, 4};
    // Opened in main before the run and closed by finish; null when not asked for.
    FILE* timeline = nullptr;
    FILE* costs = nullptr;
    // Set at the end of each on_frame call, and in main before the run for frame 0.
    uint64_t work_start_us = 0;  // when the program went back to work after the last frame
    int pngs = 0;
    // Every fail() adds one; any count above 0 makes the exit status 1.
    int failures = 0;
    // After the first GIF error no more frames are given to it, so that error is reported once.
    bool gif_failed = false;
    bool sheet_failed = false;
    bool stopped = false;
    uint32_t still_since_frame = 0;  // first frame shown at the current clock time
    // Clock time of the frame at still_since_frame.
    uint64_t still_time = 0;
};

// Reports and counts a failure but never ends the run; only stop does that.
void fail(Run* run, const std::string& message) {
    fprintf(stderr, "frost-record: %s\n", message.c_str());
    run->failures++;
}

// Zero-padded to at least six digits: 1000 gives "001000", while 1234567 keeps all seven.
std::string six_digits(uint64_t v) {
    char buf[24];
    snprintf(buf, sizeof buf, "%06llu", static_cast<unsigned long long>(v));
    return buf;
}

// Hands a chosen frame to every output.
void emit(Run* run, const record::Frame& frame, const std::string& name) {
    if (!run->opt.no_png) {
        // With the defaults, --at 1000 gives "./frame-at-001000.png" and --every 60 gives
        // "./frame-000060.png".
        std::string path = run->opt.out_dir + "/" + run->opt.prefix + "-" + name + ".png";
        std::string error;
        // Frame rows are packed, so the pitch passed is the width times the bytes of a pixel.
        if (zanpng::write_frame(path.c_str(), frame.pixels.data(),
                                frame.width * frame.format->bytes, frame.width, frame.height,
                                frame.format, &error))
            run->pngs++;
        else
            fail(run, error);
    }
    if (run->gif.is_open() && !run->gif_failed) {
        std::string error;
        if (!run->gif.add(frame, &error)) {
            fail(run, error);
            run->gif_failed = true;
        }
    }
    // add gives false only for a frame left out; the message is printed just once, when left_out()
    // has just become 1.
    if (!run->opt.sheet.empty() && !run->sheet.add(frame) && run->sheet.left_out() == 1)
        fprintf(stderr,
                "frost-record: the contact sheet is full at %d frames (%zu MB of reduced "
                "frames); the later ones are left out: choose fewer frames (--every, --from, "
                "--until) or reduce them more (--sheet-scale)\n",
                run->sheet.count(), record::ContactSheet::kMostBytes >> 20);
}

// Every --at time before `time` is answered by the frame on screen until now.
void resolve_at_before(Run* run, uint64_t time) {
    // Only times strictly before `time` are answered: with frames at 0, 16 and 33 ms and --at 20,
    // the call at 33 writes the 16 ms frame as at-000020, while --at 33 waits for the frame after
    // the one shown at 33.
    while (run->next_at < run->opt.at.size() && run->opt.at[run->next_at] < time) {
        uint64_t t = run->opt.at[run->next_at++];
        // A time before the first frame, or one reached with no frame shown at all, has no picture
        // and fails.
        if (run->have_last && run->last.time_ms <= t)
            emit(run, run->last, "at-" + six_digits(t));
        else
            fail(run, "nothing was on screen yet at " + std::to_string(t) + " ms");
    }
}

// Writes what is still held and prints the summary; the exit status.
int finish(Run* run) {
    // The run's whole time, which never wraps, in the same clock as the times in opt.at.
    const uint64_t end = zanheadless::run_time();
    // end + 1 lets a time equal to the end be answered by the last frame; any time after it fails
    // below.
    resolve_at_before(run, end + 1);
    for (; run->next_at < run->opt.at.size(); ++run->next_at)
        fail(run, "the run ended at " + std::to_string(end) + " ms, before --at " +
                      std::to_string(run->opt.at[run->next_at]));
    if (run->gif.is_open()) {
        std::string error;
        // close writes the held frame as shown until end, and removes the GIF file when it fails.
        if (!run->gif.close(end, &error))
            fail(run, error);
    }
    if (!run->opt.sheet.empty()) {
        std::string error;
        if (!run->sheet.write(run->opt.sheet.c_str(), &error)) {
            fail(run, error);
            run->sheet_failed = true;
        }
    }
    // A text output that could not be written whole goes, rather than stay cut short.
    if (run->timeline) {
        // ferror is read before fclose because a closed stream cannot be asked; fclose's own
        // result reports a failed final flush.
        const bool written = !ferror(run->timeline);
        if (fclose(run->timeline) != 0 || !written) {
            fail(run, "cannot write " + run->opt.timeline);
            remove(run->opt.timeline.c_str());
        }
        run->timeline = nullptr;
    }
    if (run->costs) {
        const bool written = !ferror(run->costs);
        if (fclose(run->costs) != 0 || !written) {
            fail(run, "cannot write " + run->opt.costs);
            remove(run->opt.costs.c_str());
        }
        run->costs = nullptr;
    }
    if (!run->opt.quiet) {
        const uint32_t frames = zanheadless::frames_presented();
        fprintf(stderr, "frost-record: run ended at %llu ms after %u frames; %d PNG file%s",
                static_cast<unsigned long long>(end), frames, run->pngs,
                run->pngs == 1 ? "" : "s");
        if (!run->opt.gif.empty())
            fprintf(stderr, ", GIF of %d frames", run->gif.frames_written());
        if (!run->opt.sheet.empty() && !run->sheet_failed)
            fprintf(stderr, ", contact sheet of %d frames", run->sheet.count());
        if (!run->opt.sheet.empty() && run->sheet.left_out() > 0)
            fprintf(stderr, " (%d left out)", run->sheet.left_out());
        if (run->sheet_failed)
            fprintf(stderr, ", no contact sheet");
        if (!run->opt.faults.empty())
            fprintf(stderr, "; %u faults injected, %d surfaces left locked",
                    zan_dd_faults_injected(), zan_dd_locked_surfaces());
        fprintf(stderr, "\n");
        // With --real-clock, end is the real run time in ms: 600 frames in 4000 ms print 150.0
        // frames a second.
        if (run->opt.real_clock && end > 0)
            fprintf(stderr, "frost-record: real clock: %.1f frames a second\n",
                    frames * 1000.0 / static_cast<double>(end));
    }
    // Any failure counted during the run or by finish itself makes the status 1.
    return run->failures ? 1 : 0;
}

// Real microseconds for --costs, from a clock that does not jump back; it has nothing to do with
// the run's virtual clock.
uint64_t monotonic_us() {
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<uint64_t>(ts.tv_sec) * 1000000u + static_cast<uint64_t>(ts.tv_nsec) / 1000u;
}

// Ends a run that does not end by itself: what was taken in is written, then the process ends.
void stop(Run* run, const std::string& why) {
    // Called from on_frame, inside the program's own run, where there is no way back to main:
    // finish writes and reports everything, then _exit ends the process at once.
    fail(run, why);
    run->stopped = true;
    int status = finish(run);
    // _exit skips the flushing that exit does, so the log and the standard streams are flushed
    // here by hand.
    debug_log.flush();
    fflush(stdout);
    fflush(stderr);
    // At least status 1, as being stopped is itself a failure.
    _exit(status ? status : 1);
}

void on_frame(const void* pixels, int pitch_bytes, int width, int height,
              const ZANPixelFormat* format, uint32_t, uint32_t frame_index, void* user) {
    // The Run that main registered with set_frame_sink.
    Run* run = static_cast<Run*>(user);
    // Once stop has set this, a frame reaching the sink is not handled.
    if (run->stopped)
        return;
    // The whole of the run's time: the tick count the program reads may have wrapped round.
    const uint64_t time_ms = zanheadless::run_time();
    // Written before this call does its own work: the time counted runs from work_start_us, set
    // when the previous call ended, to now, so the recorder's writing is left out of the program's
    // cost.
    if (run->costs)
        fprintf(run->costs, "%u %llu %llu\n", frame_index,
                static_cast<unsigned long long>(time_ms),
                static_cast<unsigned long long>(monotonic_us() - run->work_start_us));
    // Must come before the swap below, while last still holds the previous frame, the one on
    // screen at any --at time before this frame.
    resolve_at_before(run, time_ms);
    // The new frame goes into current and is then swapped into last, so its pixels are copied once
    // and the old frame's buffer is reused by the next assign.
    run->current.assign(pixels, pitch_bytes, width, height, format, time_ms, frame_index);
    const Options& o = run->opt;
    // frame_index counts from 0, so --every 3 chooses frames 0, 3, 6, ...; frames shown after
    // until are not chosen even while the program keeps running past the close.
    if (o.every && frame_index % o.every == 0 && time_ms >= o.from &&
        (!o.have_until || time_ms <= o.until))
        emit(run, run->current, six_digits(frame_index));
    if (run->timeline)
        fprintf(run->timeline, "%u %llu\n", frame_index, static_cast<unsigned long long>(time_ms));
    std::swap(run->last, run->current);
    run->have_last = true;
    if (run->costs)
        run->work_start_us = monotonic_us();
    // Focus faults: the display goes away as this frame is shown.
    for (const FaultRule& r : o.faults) {
        if (r.name != "focus")
            continue;
        // nth is 1-based and frame_index 0-based, so nth=1 fires on frame 0. A rule with a chance
        // draws once per frame even when nth already fired, so equal seeds and options give equal
        // draws.
        bool fire = r.nth != 0 && frame_index + 1 == r.nth;
        if (r.chance > 0.0 && focus_random() < r.chance)
            fire = true;
        if (fire)
            zanheadless::add_focus_loss(time_ms, r.away);
    }
    // A program that ignores the close keeps running: stop it a minute later. A clock that
    // stands still (--fps 0 and a program that does not sleep) would never reach the close.
    if (frame_index == 0 || time_ms != run->still_time) {
        // Frame 0 always starts a new count, since nothing earlier has set still_time.
        run->still_time = time_ms;
        run->still_since_frame = frame_index;
    }
    // Unsigned difference: with --fps 0 and no sleeps, frames 0 to 999 all show at 0 ms and frame
    // 1000 stops the run.
    if (!o.real_clock && frame_index - run->still_since_frame >= kStillClockFrames) {
        stop(run, "the clock stood still at " + std::to_string(time_ms) + " ms for " +
                      std::to_string(kStillClockFrames) +
                      " frames (with --fps 0 only the program's sleeps move it); stopped");
    }
    // time_ms > until is tested first so the unsigned subtraction cannot wrap; with until at
    // 16000, the first frame after 76000 ms stops the run.
    if (o.have_until && !o.real_clock && time_ms > o.until && time_ms - o.until > 60000) {
        stop(run, "the program did not end after the close at " + std::to_string(o.until) +
                      " ms; stopped at " + std::to_string(time_ms) + " ms");
    }
}

// [SECTION] Main
bool make_dir(const std::string& dir) {
    // Makes the directory and each missing parent: "shots/a" tries "shots", then "shots/a"; a path
    // starting with '/' gives an empty first part, which is skipped.
    if (dir.empty())
        return false;
    std::string partial;
    size_t pos = 0;
    while (pos <= dir.size()) {
        size_t slash = dir.find('/', pos);
        if (slash == std::string::npos)
            slash = dir.size();
        partial = dir.substr(0, slash);
        // EEXIST is accepted at every step, so a file of that name also passes here; the stat at
        // the end checks that the whole path is a directory.
        if (!partial.empty() && mkdir(partial.c_str(), 0777) != 0 && errno != EEXIST)
            return false;
        pos = slash + 1;
    }
    struct stat st;
    return stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Only its address is used, handed to WinMain as the instance handle.
char g_instance_tag;

}  // namespace

int main(int argc, char** argv) {
    static Run run;
    int status = parse_options(argc, argv, &run.opt);
    // -1 means go on; 0 comes after --help, 2 for wrong options.
    if (status >= 0)
        return status;
    // o refers to run.opt itself, so until and have_until set through run.opt below are seen
    // through o.
    const Options& o = run.opt;

    zanheadless::reset();
    zanheadless::set_real_clock(o.real_clock ? 1 : 0);
    zanheadless::set_frame_rate(o.fps);
    zanheadless::set_tick_start(o.tick_start);
    if (!o.script.empty()) {
        char error[256] = "";
        // The reason fits in 256 bytes; a script that cannot be parsed is a usage error with
        // status 2.
        if (!zanheadless::parse_script(o.script.c_str(), error, sizeof error))
            return usage_error(std::string("--script: ") + error);
    }
    // With --real-clock and no --until no close is added: the run ends when the program quits, or
    // on Ctrl+C or SIGTERM.
    if (!o.have_until && !o.real_clock) {
        // Without an end the menu would wait for ever: the window is closed a minute after
        // the script's last event, unless the script makes the program quit before.
        run.opt.until = zanheadless::last_event_time() + kDefaultRunAfterScriptMs;
        run.opt.have_until = true;
    }
    if (o.have_until)
        zanheadless::add_close(o.until);
    zan_dd_set_pixel_layout(o.layout555 ? 1 : 0);
    // The fault state is cleared and seeded before any rule is added, so each run starts its fault
    // draws from the same point.
    zan_dd_clear_faults();
    zan_dd_seed_faults(o.seed);
    // The seed is shifted and XORed into a fixed start, so equal --seed values give equal focus
    // draws, apart from the DirectDraw rules' own generator.
    g_focus_random = 0x2545F4914F6CDD1Dull ^ (static_cast<uint64_t>(o.seed) << 17);
    // Only DirectDraw rules go to the platform; focus rules stay in opt.faults for on_frame.
    for (const FaultRule& r : o.faults)
        if (r.name != "focus")
            zan_dd_add_fault_rule(r.name.c_str(), r.nth, r.chance, r.code);

    // The directory is made only when PNG files of frames will be written; with --no-png, or no
    // frames chosen, --out is not touched.
    if (!o.no_png && (!o.at.empty() || o.every) && !make_dir(o.out_dir)) {
        fprintf(stderr, "frost-record: cannot make the directory %s\n", o.out_dir.c_str());
        return 1;
    }
    if (!o.gif.empty()) {
        std::string error;
        // Created before the run, so a GIF that cannot be written stops the tool at once with
        // status 1.
        if (!run.gif.open(o.gif.c_str(), &error)) {
            fprintf(stderr, "frost-record: %s\n", error.c_str());
            return 1;
        }
    }
    if (!o.sheet.empty()) {
        // Found out now rather than after the whole run: the sheet's place must be writable.
        struct stat before;
        const bool existed = stat(o.sheet.c_str(), &before) == 0;
        // Mode "ab" creates a missing file but never truncates one that exists; a file made only
        // by this probe is removed again.
        FILE* probe = fopen(o.sheet.c_str(), "ab");
        if (!probe) {
            fprintf(stderr, "frost-record: cannot write %s: %s\n", o.sheet.c_str(),
                    strerror(errno));
            return 1;
        }
        fclose(probe);
        if (!existed)
            unlink(o.sheet.c_str());
    }
    // Replaces the sheet built with 4 and 4 by one with the options' columns and factor.
    run.sheet = record::ContactSheet(o.sheet_columns, o.sheet_scale);
    if (!o.timeline.empty()) {
        // Opened before the run, like the GIF, so an unwritable path is found before any frame is
        // taken.
        run.timeline = fopen(o.timeline.c_str(), "w");
        if (!run.timeline) {
            fprintf(stderr, "frost-record: cannot write %s\n", o.timeline.c_str());
            return 1;
        }
    }
    if (!o.costs.empty()) {
        run.costs = fopen(o.costs.c_str(), "w");
        if (!run.costs) {
            fprintf(stderr, "frost-record: cannot write %s\n", o.costs.c_str());
            return 1;
        }
    }
    // Registered only after every output is open, since on_frame writes to them from the first
    // frame.
    zanheadless::set_frame_sink(on_frame, &run);
    // Frame 0's cost counts from here, so it includes the program's start-up.
    run.work_start_us = monotonic_us();
    // Ctrl+C and SIGTERM close the program's window: the run ends as after --until.
    zan_platform_catch_signals();

    // WinMain takes a writable char pointer, so the empty command line is a static array rather
    // than a literal.
    static char command_line[] = "";
    const int result =
        WinMain(reinterpret_cast<HINSTANCE>(&g_instance_tag), nullptr, command_line, 1);

    // Unregistered once the program's run is over, before the failures below and finish.
    zanheadless::set_frame_sink(nullptr, nullptr);
    // WinMain gives 0 when start-up failed; the program's log says why.
    if (result == 0)
        fail(&run, "the program's start-up failed; the reason is in debug.txt");
    // Frames without their text are no recording of the program: a picture found nowhere fails
    // the run (the lines above name each one).
    if (zan_font_pictures_missing() > 0)
        fail(&run, std::to_string(zan_font_pictures_missing()) +
                       " font picture(s) found nowhere: the frames lack their text");
    // Writes what is still held, closes the outputs and gives the exit status, 0 or 1.
    return finish(&run);
}
