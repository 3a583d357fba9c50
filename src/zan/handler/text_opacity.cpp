// ZANTextNode's opacity: a command sets it or fades it between two values along an easing
// curve (the text starts opaque, and a command that names no mode keeps it), and each frame it
// is turned into the whole opacity the text is drawn at.
#include <zan/handler/easing.h>
#include <zan/handler/text_handler.h>

namespace {

// An opacity of a command held to 0..255.
inline int held(int32_t opacity) {
    return opacity < 0 ? 0 : (opacity > 255 ? 255 : opacity);
}

// The share of the command's time gone (as the motion's and colour fade's curves take it).
inline float command_share(int32_t elapsed, int32_t duration) {
    return duration > 0 ? (float)elapsed / (float)duration : 1.0f;
}

}  // namespace

void ZANTextNode::setup_opacity(const ZANTextCommand* command) {
    opacity_fading = 0;
    const float start = (float)held(command->start_opacity);
    switch (command->opacity_mode) {
        case ZAN_OPACITY_SET:
            opacity = start;
            break;
        case ZAN_OPACITY_FADE:
            opacity = start;
            opacity_fading = 1;
            opacity_ease = command->opacity_ease;
            opacity_from = start;
            opacity_distance = (float)held(command->target_opacity) - start;
            break;
        default:
            break;
    }
}

void ZANTextNode::step_opacity() {
    if (opacity_fading) {
        opacity = opacity_from +
                  opacity_distance * zan_ease(opacity_ease, command_share(elapsed, duration));
    }
}

int ZANTextNode::drawn_opacity() {
    float o = opacity + 0.5f;
    // Held to 0..255 (an overshooting curve runs past either end).
    const int value = o <= 0.0f ? 0 : (o >= 255.0f ? 255 : (int)o);
    if (value == 0) {
        return -1;
    }
    return value;
}
