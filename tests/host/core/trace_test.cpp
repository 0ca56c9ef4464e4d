// The trace as a person reads it in the viewer: repeats folded with their count, key events named;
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
        for (int frame = 0; frame < 40; ++frame) t->key_event(65894, 0);  // the climb switch held
        t->line("window 61 open");
        t->key_event(12345, 7);
        t->key_event(12345, 7);
        t->flush();
    }
    EXPECT_EQ(readable_out.str(),
              "key 65894 0 (climb faster) ×18\n"
              "key 65894 0 (climb faster) ×18\n"
              "key 65894 0 (climb faster) ×4\n"
              "window 61 open\n"
              "key 12345 7 ×2\n");
    std::string expected;
    for (int frame = 0; frame < 40; ++frame) expected += "key 65894 0\n";
    expected += "window 61 open\nkey 12345 7\nkey 12345 7\n";
    EXPECT_EQ(script_out.str(), expected);
    EXPECT_EQ(script.take_key_events().size(), 42u) << "folding never drops what checks read";
}

}  // namespace
