// The script builder's queueing: pending commands go into a heap queue that the text handler
// takes over with the text; a command without a surface is given the back buffer.
#include <zan/handler/text_script.h>

#include <zan/display/ZANBitmap.h>

void ZANScript::set_colors(ZANFourColors& record, int count, const ZANScriptColor* colors) {
    uint8_t* channels[4][3] = {{&record.r1, &record.g1, &record.b1},
                               {&record.r2, &record.g2, &record.b2},
                               {&record.r3, &record.g3, &record.b3},
                               {&record.r4, &record.g4, &record.b4}};
    for (int i = 0; i < count && i < 4; i++) {
        *channels[i][0] = (uint8_t)colors[i].r;
        *channels[i][1] = (uint8_t)colors[i].g;
        *channels[i][2] = (uint8_t)colors[i].b;
    }
}

void ZANScript::flush() {
    if (!pending)
        return;
    if (!queue)
        queue = new ZANTextQueue();
    if (!command.surface)
        command.surface = &back_buffer;
    queue->add_command(&command);
    pending = 0;
}

void ZANScript::add(const char* text, int level) {
    flush();
    if (!queue)
        queue = new ZANTextQueue();
    text_handler.add_text(ZANText(text), queue, level);
    queue = 0;
}

void ZANScript::add_marked(const char* text, int level) {
    flush();
    if (!queue)
        queue = new ZANTextQueue();
    text_handler.add_marked_text(ZANText(text), queue, level);
    queue = 0;
}
