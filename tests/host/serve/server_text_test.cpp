// What the server reads from a page and writes back in text: the page's messages read into what
// they ask, and JSON strings that are UTF-8 whatever bytes they were made from.
#include "serve/client_message.h"
#include "serve/json_text.h"

#include <gtest/gtest.h>

namespace {

using host::ClientMessage;

// Each row is a message and the fields it must give, and the refused rows sit just past the
// limits. Coordinate 65535.5 passes while 65536 and -0.5 do not, and wheel steps run from -10 to
// 10 without 0. The row with -2147483648 matters because that int has no positive counterpart, so
// a range check made by negating it would overflow.
TEST(ClientMessage, ReadsWhatAPageSendsAndRefusesTheRest) {
    struct Case {
        const char *text;
        ClientMessage::Kind kind;
        int window;
        double x, y;
        int steps;
    } cases[] = {
        {"press 2 0 65535.5", ClientMessage::kPress, 2, 0, 65535.5, 0},
        {" drag\t1  3.25 4 ", ClientMessage::kDrag, 1, 3.25, 4, 0},
        {"hover -1 7 8", ClientMessage::kHover, -1, 7, 8, 0},  // the server says whether a window is there
        {"wheel 0 10 20 -10", ClientMessage::kWheel, 0, 10, 20, -10},
        {"wheel 0 10 20 10", ClientMessage::kWheel, 0, 10, 20, 10},
        {"watch 3", ClientMessage::kWatch, 3, 0, 0, 0},
        {"press 0 65536 1", ClientMessage::kBad, 0, 0, 0, 0},
        {"press 0 1 -0.5", ClientMessage::kBad, 0, 0, 0, 0},
        {"press 0 inf 1", ClientMessage::kBad, 0, 0, 0, 0},
        {"press 0 1e999 1", ClientMessage::kBad, 0, 0, 0, 0},
        {"press 0 1 2 3", ClientMessage::kBad, 0, 0, 0, 0},
        {"wheel 0 1 1 11", ClientMessage::kBad, 0, 0, 0, 0},
        {"wheel 0 1 1 -11", ClientMessage::kBad, 0, 0, 0, 0},
        {"wheel 0 1 1 -2147483648", ClientMessage::kBad, 0, 0, 0, 0},
        {"wheel 0 1 1 0", ClientMessage::kBad, 0, 0, 0, 0},
        {"watch 99999999999", ClientMessage::kBad, 0, 0, 0, 0},
        {"watch 0x1", ClientMessage::kBad, 0, 0, 0, 0},
        {"ack now", ClientMessage::kBad, 0, 0, 0, 0},
        {"", ClientMessage::kBad, 0, 0, 0, 0},
    };
    for (const Case &c : cases) {
        const ClientMessage m = host::read_client_message(c.text);
        EXPECT_EQ(m.kind, c.kind) << c.text;
        // A refused message only has to say why. The zeros in its row are fillers, so the field
        // checks below are skipped.
        if (m.kind == ClientMessage::kBad) {
            EXPECT_FALSE(m.error.empty()) << c.text;
            continue;
        }
        EXPECT_EQ(m.window, c.window) << c.text;
        // Exact comparison works here because fractions such as 3.25 and 65535.5 have exact binary
        // forms; a row with 0.1 would depend on rounding.
        EXPECT_EQ(m.x, c.x) << c.text;
        EXPECT_EQ(m.y, c.y) << c.text;
        EXPECT_EQ(m.steps, c.steps) << c.text;
    }
    // The code is compared as text, hyphen included, so it has no place in the table's numeric
    // columns.
    const ClientMessage hello = host::read_client_message("hello 1234-5678");
    EXPECT_EQ(hello.kind, ClientMessage::kHello);
    EXPECT_EQ(hello.code, "1234-5678");
    EXPECT_TRUE(host::read_client_message("hello").code.empty());
    EXPECT_TRUE(host::read_client_message("sound on").on);
    EXPECT_FALSE(host::read_client_message("unwatch 1").on);
}

// A broken sequence costs one U+FFFD for each of its bytes, not one for the whole: F4 90 80 80
// gives four. The ASCII after a cut sequence survives, so E2 82 z becomes two replacements and z.
TEST(JsonText, IsAlwaysUtf8AndKeepsWhatIsUtf8Already) {
    const std::string bad = "\xEF\xBF\xBD";  // U+FFFD
    // A hex escape takes in every hex digit after it, so the letters following one in these rows
    // are t and z; an a there would change the byte.
    struct Case {
        const char *what;
        std::string in, out;
    } cases[] = {
        {"quotes, backslashes, controls", "a\"b\\c\n\x01", "a\\\"b\\\\c\\u000a\\u0001"},
        {"two, three and four bytes", "\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x9B\xA9", "\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x9B\xA9"},
        {"the first and last of each length", "\xC2\x80\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF\xF0\x90\x80\x80\xF4\x8F\xBF\xBF",
         "\xC2\x80\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF\xF0\x90\x80\x80\xF4\x8F\xBF\xBF"},
        {"Latin-1", "\xE9t\xE9", bad + "t" + bad},
        {"a lone continuation byte", "a\x80z", "a" + bad + "z"},
        {"a sequence cut short at the end", "ab\xE2\x82", "ab" + bad + bad},
        {"a sequence cut short by ASCII", "\xE2\x82z", bad + bad + "z"},
        {"an overlong slash", "\xC0\xAF", bad + bad},
        {"an overlong three-byte form", "\xE0\x80\xAF", bad + bad + bad},
        {"a surrogate", "\xED\xA0\x80", bad + bad + bad},
        {"past U+10FFFF", "\xF4\x90\x80\x80", bad + bad + bad + bad},
        {"bytes never in UTF-8", "\xFE\xFF", bad + bad},
    };
    // The rows hold only the body of the string; the surrounding quotes are added here.
    for (const Case &c : cases) EXPECT_EQ(host::json_string(c.in), "\"" + c.out + "\"") << c.what;
}

}  // namespace
