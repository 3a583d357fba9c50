// ZANTextNode's letter effects: at command start, whether the command or the markup touches any
// letter (no effect, no cost: the node draws exactly as before) and the per-letter tables the
// colour effects need; each frame, the effects' values read once before the drawing.
#include <zan/handler/letter_look.h>
#include <zan/handler/text_handler.h>
#include <zan/handler/text_markup.h>

namespace {

// Markup kinds that move or colour letters (the typewriter's tags do neither).
const int kLetterKinds = (1 << ZAN_MARK_WAVE) | (1 << ZAN_MARK_SHAKE) | (1 << ZAN_MARK_RAINBOW) |
                         (1 << ZAN_MARK_FADE) | (1 << ZAN_MARK_COLOR);
const int kColourKinds = (1 << ZAN_MARK_RAINBOW) | (1 << ZAN_MARK_FADE) | (1 << ZAN_MARK_COLOR);

}  // namespace

void ZANTextNode::setup_letters() {
    const int kinds = markup != nullptr ? markup->kinds : 0;
    letters_active = effects.apply != 0 || (kinds & kLetterKinds) != 0;
    const int colours = (effects.apply & (ZAN_EFFECT_RAINBOW | ZAN_EFFECT_FADE)) != 0 ||
                        (kinds & kColourKinds) != 0;
    // Made once, when a command first changes colours; the tables keep their entries' room
    // from frame to frame, so that the frames after allocate nothing.
    if (letters_active && colours && letter_tables == nullptr && full_length > 0) {
        letter_tables = new ZANColorGradientTable[full_length];
        letter_table_count = full_length;
    }
    // The effects draw through the node's glyph hook; a hook the program set runs after them.
    const bool ours = glyph_hook.apply == zan_letter_hook;
    if (letters_active && !ours) {
        chained_hook = glyph_hook;
        glyph_hook.apply = zan_letter_hook;
        glyph_hook.user = this;
    } else if (!letters_active && ours) {
        glyph_hook = chained_hook;
        chained_hook.apply = nullptr;
        chained_hook.user = nullptr;
    }
}

void ZANTextNode::step_letters() {
    if (letters_active) {
        zan_letter_frame(this, &letter_frame);
        // The hook's short way leaves out the program's own hook.
        if (chained_hook.apply != nullptr)
            letter_frame.wave_only = 0;
    }
}
