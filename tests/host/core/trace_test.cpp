// The trace as a person reads it in the viewer: timed, repeats folded, key events named;
// and as scripts read it, every line as it comes.
#include "core/trace.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

TEST(Trace, ReadableModeFoldsRepeatsAndNamesKeysWhileScriptsSeeEveryLine) {
    std::ostringstream readable_out, script_out;
    host::Trace readable(&readable_out), script(&script_out);
    readable.set_readable(true);
    for (host::Trace *t : {&readable, &script}) {
        int frame = 0;
        for (; frame < 40; ++frame) {
            t->key_event(65894, 0);  // the climb switch held
            t->frame_done((frame + 1) / 18.0);
        }
        t->line("window 61 open");
        t->key_event(12345, 7);
        t->key_event(12345, 7);
        t->frame_done(++frame / 18.0);
        t->flush();
    }
    EXPECT_EQ(readable_out.str(),
              "00:00 key 65894 0 (climb faster)\n"
              "00:02 key 65894 0 (climb faster)  every frame from 00:00, x40\n"
              "00:02 window 61 open\n"
              "00:02 key 12345 7 x2\n");
    std::string expected;
    for (int frame = 0; frame < 40; ++frame) expected += "key 65894 0\n";
    expected += "window 61 open\nkey 12345 7\nkey 12345 7\n";
    EXPECT_EQ(script_out.str(), expected);
    EXPECT_EQ(script.take_key_events().size(), 42u) << "folding never drops what checks read";
}

}  // namespace
