// The served panel without a browser: HTTP answers, the WebSocket's checks and limits, the
// pictures a client is sent, presses from clients, clients that vanish or fall behind.
#include "core/host_error.h"
#include "host_fixture.h"
#include "core/panel_config.h"
#include "serve/panel_server.h"
#include "serve/picture_tiles.h"
#include "render/png_file.h"
#include "serve/web_client.h"
#include "core/panel_controls.h"
#include "serve/served_sound.h"
#include "serve/wrong_codes.h"

#include <boost/asio.hpp>

#include <algorithm>
#include <deque>

#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

namespace {

using namespace std::chrono_literals;
using host::PanelClient;

const std::string kPanel = std::string(PANEL_SOURCE_DIR) + "/tests/host/serve/browser/served.cfg";
const std::string kLargePanel = std::string(PANEL_SOURCE_DIR) + "/tests/host/serve/large.cfg";

// A little-endian 32-bit word of a binary message (the sound messages' header).
uint32_t word(const std::string &b, size_t at) {
    return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8 | uint32_t(uint8_t(b[at + 2])) << 16 |
           uint32_t(uint8_t(b[at + 3])) << 24;
}

class ServeTest : public HostFixture {
protected:
    // A window's picture as a client builds it from the updates it is sent.
    struct ClientPicture {
        int width = 0, height = 0;
        std::vector<uint32_t> pixels;  // 0xFFRRGGBB
        int tiles = 0, small_tiles = 0, deflated_blocks = 0;

        void apply(const std::string &m) {
            const std::string scratch = temp_file("tile.png");
            host::MessageView message = host::read_message(m);
            width = message.width;
            height = message.height;
            pixels.resize(size_t(width) * size_t(height));
            auto png_pixels = [&](std::string_view png) {
                std::ofstream(scratch, std::ios::binary).write(png.data(), std::streamsize(png.size()));
                return host::read_png(scratch);
            };
            const std::vector<uint32_t> block = host::block_pixels(message);
            deflated_blocks += message.block_deflated;
            for (const host::MessageView::Tile &t : message.tiles) {
                const int w = t.box.x1 - t.box.x0, h = t.box.y1 - t.box.y0;
                std::vector<uint32_t> tile;
                if (t.small) {
                    ASSERT_LE(t.first_pixel + size_t(w * h), block.size());
                    tile.assign(block.begin() + long(t.first_pixel), block.begin() + long(t.first_pixel) + w * h);
                    ++small_tiles;
                } else {
                    host::PngImage png = png_pixels(t.png);
                    EXPECT_EQ(png.width, w);
                    EXPECT_EQ(png.height, h);
                    tile = png.pixels;
                }
                ASSERT_EQ(tile.size(), size_t(w) * size_t(h));
                for (int ty = 0; ty < h; ++ty)
                    for (int tx = 0; tx < w; ++tx)
                        pixels[size_t(t.box.y0 + ty) * size_t(width) + size_t(t.box.x0 + tx)] = tile[size_t(ty * w + tx)] | 0xFF000000u;
                ++tiles;
            }
        }
    };

    void start(host::ServeOptions options = {}, const std::string &panel = kPanel) {
        options.web.port = 0;
        host.load_panel(host::load_panel_config(panel));
        server = std::make_unique<host::PanelServer>(host, options);
        driver.listen(*server);  // told of a module replaced (the frames the test runs itself)
        port = server->port();
    }
    void frames(int n = 1) {
        for (int i = 0; i < n; ++i) {
            host.frame();
            server->frame_done();
        }
    }
    // Host frames until `done`, giving the server's thread time to pass on what clients sent
    // (on a loaded machine that may take seconds; the wait ends as soon as it is done).
    template <class Done>
    bool frames_until(Done done) {
        for (int i = 0; i < 2000 && !done(); ++i) {
            std::this_thread::sleep_for(5ms);
            frames();
        }
        return done();
    }
    // An input (press, drag, release, wheel, toggle, hover), counted so that a test can wait
    // until the host has acted on every one it sent, whichever client sent it.
    void send_input(PanelClient &c, const std::string &message) {
        c.send(message);
        ++inputs_sent_;
    }
    // Host frames until the host has applied every input sent with send_input; drawn in the
    // next frame.
    bool frames_until_applied() {
        return frames_until([&] { return server->inputs_applied() >= inputs_sent_; });
    }
    // Waits, running no host frame, until the server's thread has acted on `messages` messages
    // from clients in all (hellos, watches, acks, sound and inputs alike).
    bool messages_read(uint64_t messages) {
        for (int i = 0; i < 2000 && server->web_stats().messages_read < messages; ++i) std::this_thread::sleep_for(5ms);
        return server->web_stats().messages_read >= messages;
    }
    // Messages until one satisfies `want`, running host frames meanwhile; the last one read.
    template <class Want>
    std::optional<PanelClient::Message> until(PanelClient &c, Want want, int tries = 40) {
        for (int i = 0; i < tries; ++i) {
            frames();
            while (auto m = c.read(20ms))
                if (want(*m)) return m;
            if (!c.open()) break;
        }
        return std::nullopt;
    }
    std::unique_ptr<PanelClient> greeted(const std::string &hello = "hello") {
        auto c = std::make_unique<PanelClient>(port);
        c->send(hello);
        return c;
    }
    // Watches a window and builds `picture` from the first update, the whole window (not yet
    // acknowledged): that update, or none when none came.
    std::optional<PanelClient::Message> watch(PanelClient &c, ClientPicture &picture, int window = 0) {
        c.send("watch " + std::to_string(window));
        return draw_next(c, picture);
    }
    // The next picture the client is sent, drawn into `picture` (not yet acknowledged), running
    // host frames meanwhile; none when none came.
    std::optional<PanelClient::Message> draw_next(PanelClient &c, ClientPicture &picture) {
        auto m = until(c, is_picture);
        if (m) picture.apply(m->bytes);
        return m;
    }
    static bool is_picture(const PanelClient::Message &m) { return m.binary; }
    static auto text_with(const std::string &part) {
        return [part](const PanelClient::Message &m) { return !m.binary && m.bytes.find(part) != std::string::npos; };
    }
    // The server's framebuffer of a window as 0xFFRRGGBB words.
    std::vector<uint32_t> host_pixels(int window = 0) {
        const host::WindowRenderer &w = server->renderer().window(window);
        return std::vector<uint32_t>(w.pixels(), w.pixels() + size_t(w.width()) * size_t(w.height()));
    }

    host::FrameDriver driver{host};
    std::unique_ptr<host::PanelServer> server;
    unsigned short port = 0;
    uint64_t inputs_sent_ = 0;  // by send_input
};

// The status line's code of a raw request.
int http_status(unsigned short port, const std::string &request) {
    boost::asio::io_context io;
    boost::asio::ip::tcp::socket s(io);
    s.connect({boost::asio::ip::make_address("127.0.0.1"), port});
    boost::asio::write(s, boost::asio::buffer(request));
    std::string reply;
    boost::system::error_code ec;
    boost::asio::read_until(s, boost::asio::dynamic_buffer(reply), "\r\n", ec);
    if (reply.size() < 12) return 0;
    return std::stoi(reply.substr(9, 3));
}

// What the server sends on a connection until it closes it (or 30 seconds pass, or it has sent
// 64 kB: a server that answers on and on), after `sent` (then shut when `shut`).
std::string until_closed(unsigned short port, const std::string &sent, bool shut, bool *closed = nullptr) {
    boost::asio::io_context io;
    boost::asio::ip::tcp::socket s(io);
    s.connect({boost::asio::ip::make_address("127.0.0.1"), port});
    boost::asio::write(s, boost::asio::buffer(sent));
    if (shut) s.shutdown(boost::asio::ip::tcp::socket::shutdown_send);
    std::string replies;
    bool done = false;
    auto buffer = boost::asio::dynamic_buffer(replies, 65536);
    boost::asio::async_read(s, buffer, [&](boost::system::error_code, size_t) { done = true; });
    io.run_for(30s);
    if (closed) *closed = done && replies.size() < 65536;
    return replies;
}

// Every status line the server answers requests sent at once with, until it closes the connection.
std::vector<int> http_statuses(unsigned short port, const std::string &requests) {
    const std::string replies = until_closed(port, requests, true);
    std::vector<int> statuses;
    for (size_t at = replies.find("HTTP/1.1 "); at != std::string::npos; at = replies.find("HTTP/1.1 ", at + 1))
        statuses.push_back(std::stoi(replies.substr(at + 9, 3)));
    return statuses;
}

TEST_F(ServeTest, AnswersHttpRequestsWithTheRightStatus) {
    start();
    const std::string p = std::to_string(port), host_line = "Host: 127.0.0.1:" + p + "\r\n";
    const std::string upgrade = "Connection: Upgrade\r\nUpgrade: websocket\r\nSec-WebSocket-Version: 13\r\n"
                                "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n\r\n";
    struct Case {
        const char *what;
        std::string request;
        int status;
    } cases[] = {
        {"the page", "GET / HTTP/1.1\r\n" + host_line + "\r\n", 200},
        {"its script, asked for its headers only", "HEAD /panel.js HTTP/1.1\r\n" + host_line + "\r\n", 200},
        {"a query string is no part of the name", "GET /panel.css?v=2 HTTP/1.1\r\n" + host_line + "\r\n", 200},
        {"no such page", "GET /gauges/Orv_BrakesInd.gau HTTP/1.1\r\n" + host_line + "\r\n", 404},
        {"a path out of the page's folder names nothing", "GET /../../etc/passwd HTTP/1.1\r\n" + host_line + "\r\n", 404},
        {"another method", "POST / HTTP/1.1\r\n" + host_line + "Content-Length: 0\r\n\r\n", 405},
        {"a body", "GET / HTTP/1.1\r\n" + host_line + "Content-Length: 5\r\n\r\nhello", 413},
        {"the WebSocket's address without an upgrade", "GET /ws HTTP/1.1\r\n" + host_line + "\r\n", 426},
        {"a name that is not the loopback's", "GET / HTTP/1.1\r\nHost: panel.example.com\r\n\r\n", 403},
        {"a name that starts as the loopback's", "GET / HTTP/1.1\r\nHost: localhost.evil.example:" + p + "\r\n\r\n", 403},
        {"a name that ends as the loopback's", "GET / HTTP/1.1\r\nHost: evil.localhost.example\r\n\r\n", 403},
        {"the loopback's name", "GET / HTTP/1.1\r\nHost: localhost:" + p + "\r\n\r\n", 200},
        {"the IPv6 loopback", "GET / HTTP/1.1\r\nHost: [::1]:" + p + "\r\n\r\n", 200},
        {"an address that is not the loopback", "GET / HTTP/1.1\r\nHost: 10.0.0.1:" + p + "\r\n\r\n", 403},
        {"PUT", "PUT / HTTP/1.1\r\n" + host_line + "\r\n", 405},
        {"DELETE", "DELETE /panel.js HTTP/1.1\r\n" + host_line + "\r\n", 405},
        {"OPTIONS", "OPTIONS * HTTP/1.1\r\n" + host_line + "\r\n", 405},
        {"a WebSocket anywhere but /ws", "GET /panel.js HTTP/1.1\r\n" + host_line + upgrade, 404},
        {"no Host at all", "GET / HTTP/1.1\r\n\r\n", 400},
        {"two Hosts, only one of them checked", "GET / HTTP/1.1\r\n" + host_line + "Host: panel.example.com\r\n\r\n", 400},
        {"two Hosts, both loopback", "GET / HTTP/1.1\r\n" + host_line + host_line + "\r\n", 400},
        {"headers past the limit", "GET / HTTP/1.1\r\n" + host_line + "X-Filler: " + std::string(9000, 'x') + "\r\n\r\n", 431},
        {"not HTTP", "HELLO THERE\r\n\r\n", 400},
    };
    for (const Case &c : cases) EXPECT_EQ(http_status(port, c.request), c.status) << c.what;
}

// Requests sent at once are answered in turn; after one refused as malformed or with a body,
// nothing more is read from that connection (its bytes can no longer be told apart).
TEST_F(ServeTest, ReadsNothingMoreAfterARequestItRefuses) {
    start();
    const std::string page = "GET / HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) + "\r\n\r\n";
    struct Case {
        const char *what;
        std::string requests;
        std::vector<int> statuses;
    } cases[] = {
        {"two in a row", page + page, {200, 200}},
        {"a body that is a request", "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: " + std::to_string(page.size()) + "\r\n\r\n" + page,
         {413}},
        {"not HTTP, then a request", "HELLO THERE\r\n\r\n" + page, {400}},
        {"an overflowing chunk size, then a request",
         "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nTransfer-Encoding: chunked\r\n\r\nFFFFFFFFFFFFFFFFF\r\n" + page, {400}},
    };
    for (const Case &c : cases) EXPECT_EQ(http_statuses(port, c.requests), c.statuses) << c.what;
}

// A request that never ends is dropped after the request timeout, its connection with it.
TEST_F(ServeTest, DropsARequestThatNeverEnds) {
    host::ServeOptions options;
    options.web.request_timeout = 300ms;
    start(options);
    bool closed = false;
    EXPECT_EQ(until_closed(port, "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: ", false, &closed), "");
    EXPECT_TRUE(closed);
}

// Only the page's own origin may open the WebSocket (the client names the host 127.0.0.1:PORT).
TEST_F(ServeTest, RefusesAWebSocketFromAnotherSitesPage) {
    start();
    const std::string p = std::to_string(port), own = "http://127.0.0.1:" + p;
    struct Case {
        const char *what;
        std::string origin;
        bool served;
    } cases[] = {
        {"another site", "http://evil.example", false},
        {"another port", "http://127.0.0.1:1", false},
        {"the page's own origin with more after it", own + ".evil.example", false},
        {"the page's own origin at the end of another", "http://evil.example/" + own, false},
        {"a part of the page's own origin", own.substr(0, own.size() - 1), false},
        {"a user before the host", "http://x@127.0.0.1:" + p, false},
        {"a trailing dot", "http://127.0.0.1.:" + p, false},
        {"another name of the same address", "http://localhost:" + p, false},
        {"another scheme", "https://127.0.0.1:" + p, false},
        {"a page of no origin", "null", false},
        {"the page's own, upper case", "HTTP://127.0.0.1:" + p, true},
        {"the page's own", own, true},
    };
    for (const Case &c : cases) {
        if (!c.served) {
            EXPECT_THROW(PanelClient(port, c.origin), host::HostError) << c.what << ": " << c.origin;
            continue;
        }
        PanelClient client(port, c.origin);
        client.send("hello");
        EXPECT_TRUE(until(client, text_with("\"windows\""))) << c.what << ": " << c.origin;
    }
}

TEST_F(ServeTest, SendsTheWholePictureFirstThenOnlyWhatChanged) {
    start();
    auto c = greeted();
    ASSERT_TRUE(until(*c, text_with("Served test window")));
    ClientPicture picture;
    auto first = watch(*c, picture);
    ASSERT_TRUE(first);
    EXPECT_EQ(picture.width, 240);
    EXPECT_EQ(picture.height, 170);
    EXPECT_EQ(picture.pixels, host_pixels()) << "the first picture is the host's framebuffer";
    c->send("ack");

    // The face changes units on a press: the next picture holds only the changed part.
    c->send("press 0 85 85");
    c->send("release");
    auto changed = draw_next(*c, picture);
    ASSERT_TRUE(changed);
    EXPECT_LT(changed->bytes.size(), first->bytes.size());
    EXPECT_EQ(picture.pixels, host_pixels()) << "the client's picture follows the host's";
    c->send("ack");
    frames(5);
    EXPECT_FALSE(c->read(50ms)) << "nothing changed, nothing is sent";
}

// A needle turned a little changes a few pixels along its edges: only those travel, as small
// tiles (deflated when they add up to more than a kilobyte), and the client's picture still
// equals the host's.
TEST_F(ServeTest, ANeedleTurnedALittleSendsOnlyThePixelsThatDiffer) {
    start();
    auto c = greeted();
    ClientPicture picture;
    ASSERT_TRUE(watch(*c, picture));
    c->send("ack");
    host::ElementState *needle = nullptr;
    host::GaugeInstance *gauge = nullptr;
    for (auto &g : host.window(0)->gauges)
        for (host::ElementState &e : g->elements)
            if (!needle && e.element->kind == ELEMENT_NEEDLE && !e.hidden()) needle = &e, gauge = g.get();
    ASSERT_TRUE(needle);
    for (int step = 1; step <= 5; ++step) {
        needle->angle += 0.4;  // drawn as it stands: no host frame sets it back
        host.element_changed(*gauge);
        server->frame_done();
        std::optional<PanelClient::Message> m;
        for (int i = 0; i < 50 && !m; ++i) m = c->read(20ms);
        ASSERT_TRUE(m && m->binary) << "step " << step;
        picture.apply(m->bytes);
        c->send("ack");
        EXPECT_EQ(picture.pixels, host_pixels()) << "step " << step;
        EXPECT_LT(m->bytes.size(), 2000u) << "step " << step << ": a sliver, not the needle's box";
    }
    EXPECT_GT(picture.small_tiles, 0);
    EXPECT_GT(picture.deflated_blocks, 0) << "a step's pixels past a kilobyte travel deflated";
}

TEST_F(ServeTest, PressesReachTheModulesAndEveryClientSeesTheResult) {
    start();
    auto a = greeted(), b = greeted();
    a->send("watch 0");
    b->send("watch 0");
    ASSERT_TRUE(until(*a, is_picture));
    ASSERT_TRUE(until(*b, is_picture));
    a->send("ack");
    b->send("ack");
    keys();
    send_input(*a, "press 0 197 70");  // the lever's lower half: the generator key event
    send_input(*a, "release");
    std::vector<std::string> sent;
    EXPECT_TRUE(frames_until([&] {
        for (auto &k : keys()) sent.push_back(k);
        return !sent.empty();
    }));
    EXPECT_TRUE(frames_until_applied());
    frames(3);
    for (auto &k : keys()) sent.push_back(k);
    EXPECT_EQ(sent.size(), 1u) << "one key event from one tap";
    b->send("press 0 85 85");
    b->send("release");
    EXPECT_TRUE(until(*a, is_picture)) << "a tap on one client shows on the other";
}

TEST_F(ServeTest, AnswersThePointerWithTheViewersCursorAndTooltip) {
    start();
    auto c = greeted();
    c->send("hover 0 85 85");
    auto face = until(*c, text_with("\"hover\""));
    ASSERT_TRUE(face);
    EXPECT_NE(face->bytes.find("\"cursor\":\"up\""), std::string::npos) << face->bytes;
    c->send("hover 0 197 70");
    auto lever = until(*c, text_with("\"hover\""));
    ASSERT_TRUE(lever);
    EXPECT_NE(lever->bytes.find("\"cursor\":\"hand\""), std::string::npos) << lever->bytes;
    EXPECT_EQ(lever->bytes.find("\"tooltip\":\"\""), std::string::npos) << "the lever has a tooltip: " << lever->bytes;
}

// Each window's targets go to the clients (the page grows each to a fingertip): the areas that
// take clicks, clipped to their gauge, and the levers' handles where they are drawn, sent again
// as a lever moves; and the first-flight checklist in the page's words, again as steps tick.
TEST_F(ServeTest, SendsWhatAFingerCanTakeAndTheChecklist) {
    start();
    auto c = greeted();
    // The next text message holding `part` (messages of other kinds before it are kept).
    std::deque<std::string> texts;
    auto next = [&](const std::string &part) -> std::optional<std::string> {
        auto has = [&](const std::string &t) { return t.find(part) != std::string::npos; };
        for (int round = 0; round < 2; ++round) {
            if (auto it = std::find_if(texts.begin(), texts.end(), has); it != texts.end()) {
                std::string t = std::move(*it);
                texts.erase(it);
                return t;
            }
            until(*c, [&](const PanelClient::Message &m) {
                if (!m.binary) texts.push_back(m.bytes);
                return !m.binary && has(m.bytes);
            });
        }
        return std::nullopt;
    };
    auto window0 = next("\"type\":\"targets\",\"window\":0");
    ASSERT_TRUE(window0);
    // The airspeed face and the switch's two halves, in window pixels; no lever here.
    EXPECT_EQ(*window0, R"({"type":"targets","window":0,"areas":[[35,35,100,100],[170,68,54,58],[170,10,54,57]],"handles":[]})");
    auto checklist = next("\"type\":\"checklist\"");
    ASSERT_TRUE(checklist);
    EXPECT_NE(checklist->find("throttle full (drag its lever to the top)"), std::string::npos) << *checklist;
    EXPECT_NE(checklist->find("\"next\":0"), std::string::npos);

    host.open_window(1);
    auto quadrant = next("\"type\":\"targets\",\"window\":1,\"areas\":[[");
    ASSERT_TRUE(quadrant);
    const size_t handles = quadrant->find("\"handles\":");
    ASSERT_NE(handles, std::string::npos);
    EXPECT_EQ(std::count(quadrant->begin() + long(handles), quadrant->end(), '['), 5) << "four handles: " << *quadrant;
    host.tokens().update(host::token::kThrottleLever, 16384);
    auto moved = next("\"type\":\"targets\",\"window\":1,\"areas\":[[");
    ASSERT_TRUE(moved);
    EXPECT_NE(*moved, *quadrant) << "the throttle's handle went up";
    EXPECT_EQ(moved->substr(0, handles), quadrant->substr(0, handles)) << "the areas stayed";

    // The battery and generator breakers on: the checklist's first step ticks.
    host.open_window(2);
    frames(2);
    host::GaugeInstance &breakers = *host.find_gauge("AZS_Pult");
    for (double x : {15, 45}) {
        host.press(breakers, x, 10);
        host.release();
    }
    auto ticked = next("\"next\":1");
    ASSERT_TRUE(ticked);
    EXPECT_EQ(ticked->find("\"done\":true"), ticked->find("\"done\"")) << "the first step done: " << *ticked;
}

TEST_F(ServeTest, AsksForTheAccessCodeAndRefusesAWrongOne) {
    host::ServeOptions options;
    options.always_ask_code = true;
    start(options);
    ASSERT_FALSE(server->access_code().empty());
    EXPECT_NE(server->start_message().find(server->access_code()), std::string::npos) << "printed at start";
    for (const std::string &hello : {std::string("hello"), std::string("hello 0000-0000"), "hello " + server->access_code() + "0"}) {
        auto c = greeted(hello);
        EXPECT_TRUE(until(*c, text_with("wrong access code"))) << hello;
        EXPECT_FALSE(until(*c, [](const auto &) { return true; }, 3)) << hello << ": closed after";
    }
    auto right = greeted("hello " + server->access_code());
    EXPECT_TRUE(until(*right, text_with("\"windows\"")));
}

// Guessing is slow, and costs the owner nothing: past a few wrong codes a minute from one source
// even the right code from there waits, and no guess from there is checked, while the owner
// elsewhere goes on; only past far more in all (from many sources at once) does everyone wait.
TEST_F(ServeTest, WrongAccessCodesMakeOnlyTheirSourceWait) {
    host::ServeOptions options;
    options.always_ask_code = true;
    start(options);
    const std::string right = "hello " + server->access_code();
    // The server's first answer to a hello from an address of the loopback's.
    auto answer = [&](const std::string &source, const std::string &hello) {
        PanelClient::Options from;
        from.source = source;
        PanelClient c(port, from);
        c.send(hello);
        auto m = c.read(10s);
        return m ? m->bytes : std::string("(no answer)");
    };
    auto let_in = [](const std::string &a) { return a.find("\"windows\"") != std::string::npos; };
    auto wrong = [](const std::string &a) { return a.find("wrong access code") != std::string::npos; };
    auto waits = [](const std::string &a) { return a.find("wait a minute") != std::string::npos; };
    const int per_source = host::WrongCodes::kPerSourcePerMinute, in_all = host::WrongCodes::kInAllPerMinute;

    for (int i = 0; i < per_source - 1; ++i) EXPECT_TRUE(wrong(answer("127.0.0.2", "hello 1"))) << i;
    EXPECT_TRUE(let_in(answer("127.0.0.2", right))) << per_source - 1 << " wrong codes, then the right one";
    EXPECT_TRUE(wrong(answer("127.0.0.2", "hello 1")));
    EXPECT_TRUE(waits(answer("127.0.0.2", right))) << per_source << " wrong codes, then the right one";
    EXPECT_TRUE(waits(answer("127.0.0.2", "hello 2"))) << "a guess is not even checked";
    EXPECT_TRUE(let_in(answer("127.0.0.1", right))) << "the owner elsewhere";
    EXPECT_TRUE(wrong(answer("127.0.0.3", "hello 1"))) << "another source's guess is checked";

    int wrong_codes = per_source + 1;
    for (int source = 10; wrong_codes < in_all - 1; ++source)
        for (int i = 0; i < per_source && wrong_codes < in_all - 1; ++i, ++wrong_codes)
            ASSERT_TRUE(wrong(answer("127.0.0." + std::to_string(source), "hello 1")));
    EXPECT_TRUE(let_in(answer("127.0.0.4", right))) << in_all - 1 << " wrong codes in all";
    EXPECT_TRUE(wrong(answer("127.0.0.4", "hello 1")));
    EXPECT_TRUE(waits(answer("127.0.0.5", right))) << in_all << " wrong codes in all: everyone waits";
}

// A WebSocket takes a client's place only once its hello is accepted: ones that say nothing, or
// give a wrong code, keep no owner out.
TEST_F(ServeTest, WebSocketsThatSayNoHelloTakeNoPlace) {
    host::ServeOptions options;
    options.always_ask_code = true;
    options.max_clients = 2;
    options.web.hello_timeout = 60s;  // longer than the test
    start(options);
    const std::string right = "hello " + server->access_code();
    PanelClient silent_a(port), silent_b(port);
    EXPECT_TRUE(until(*greeted("hello 1"), text_with("wrong access code")));
    auto owner = greeted(right), second = greeted(right);
    EXPECT_TRUE(until(*owner, text_with("\"windows\"")));
    EXPECT_TRUE(until(*second, text_with("\"windows\"")));
    EXPECT_TRUE(until(*greeted(right), text_with("the most it takes"))) << "a third with the right code is told why";
    EXPECT_TRUE(silent_a.open() && silent_b.open());
}

// One that stays silent is closed after the hello timeout, and one that said hello in time stays.
TEST_F(ServeTest, AWebSocketSilentPastTheHelloTimeoutIsClosed) {
    host::ServeOptions options;
    options.web.hello_timeout = 1s;
    start(options);
    auto talker = greeted();
    ASSERT_TRUE(until(*talker, text_with("\"windows\"")));
    PanelClient silent(port);
    auto why = silent.read(30s);
    ASSERT_TRUE(why);
    EXPECT_NE(why->bytes.find("no hello in time"), std::string::npos) << why->bytes;
    EXPECT_FALSE(silent.read(30s)) << "then closed";
    EXPECT_TRUE(server->wait_for_sessions(1, 60s)) << "and its session ends";
    talker->send("hover 0 85 85");
    EXPECT_TRUE(until(*talker, text_with("\"hover\""))) << "one that said hello in time stays";
}

// The first message is hello, and only the first: anything else first is refused and closed,
// a second hello is answered with an error.
TEST_F(ServeTest, HelloIsTheFirstMessageAndOnlyTheFirst) {
    start();
    auto early = greeted("watch 0");
    EXPECT_TRUE(until(*early, text_with("the first message is hello")));
    EXPECT_FALSE(until(*early, [](const auto &) { return true; }, 3)) << "closed after";
    auto twice = greeted();
    twice->send("hello");
    EXPECT_TRUE(until(*twice, text_with("hello was said already")));
    EXPECT_TRUE(twice->open());
    EXPECT_EQ(server->client_count(), 1u);
}

// Until then a silent one holds a connection, as an HTTP request does: past the most at once,
// another is closed unanswered, and once they are gone the panel answers again.
TEST_F(ServeTest, SilentWebSocketsHoldConnectionsOnlyWhileOpen) {
    host::ServeOptions options;
    options.web.hello_timeout = 60s;  // longer than the test
    start(options);
    std::vector<std::unique_ptr<PanelClient>> silent;
    for (int i = 0; i < host::WebServer::kMaxConnections; ++i) silent.push_back(std::make_unique<PanelClient>(port));
    const std::string page = "GET / HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) + "\r\n\r\n";
    EXPECT_EQ(http_status(port, page), 0) << "no answer past the most connections";
    for (auto &c : silent) c->vanish();
    ASSERT_TRUE(server->wait_for_sessions(0, 60s));
    EXPECT_EQ(http_status(port, page), 200);
}

// A panel file in an 8-bit encoding must not break the page's connection: what the server writes
// in a text frame is always UTF-8 (a client fails a text frame that is not), and titles that are
// UTF-8 already arrive as they are.
TEST_F(ServeTest, WindowTitlesGoOutAsUtf8WhateverThePanelFileHolds) {
    const std::string panel = temp_file("titles.cfg"), gauge = "Orv_Airspeed_800_metric!Orv_Airspeed_800_metric, 0, 0, 50\n";
    std::ofstream(panel, std::ios::binary) << "[Window Titles]\nWindow00=Tableau de bord \xE9t\xE9\n"
                                              "Window01=\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB1\xD0\xBE\xD1\x80\xD1\x8B\n"
                                              "[Window00]\nsize_mm=60,60\nvisible=1\ngauge00=" + gauge +
                                              "[Window01]\nsize_mm=60,60\nvisible=1\ngauge00=" + gauge;
    start({}, panel);
    auto c = greeted();
    auto list = until(*c, text_with("\"windows\""));
    ASSERT_TRUE(list) << "the list arrives, in a frame the client takes for UTF-8";
    EXPECT_NE(list->bytes.find("\"Tableau de bord \xEF\xBF\xBDt\xEF\xBF\xBD\""), std::string::npos) << list->bytes;
    EXPECT_NE(list->bytes.find("\"\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB1\xD0\xBE\xD1\x80\xD1\x8B\""), std::string::npos) << list->bytes;
}

TEST_F(ServeTest, BoundsClientsMessageSizesAndRates) {
    host::ServeOptions options;
    options.max_clients = 2;
    start(options);
    auto a = greeted(), b = greeted();
    ASSERT_TRUE(until(*a, text_with("\"windows\"")));
    ASSERT_TRUE(until(*b, text_with("\"windows\"")));
    EXPECT_TRUE(until(*greeted(), text_with("the most it takes"))) << "the third is told why";

    a->send("hover 0 " + std::string(600, '1'));
    EXPECT_FALSE(until(*a, [](const auto &) { return false; }, 5));
    EXPECT_FALSE(a->open()) << "a message past the size limit closes the connection";

    for (int i = 0; i < 200; ++i) b->send("hover 0 10 10");
    EXPECT_TRUE(until(*b, text_with("too many messages")));

    frames(2);
    auto c = greeted();
    EXPECT_TRUE(until(*c, text_with("\"windows\""))) << "the places are free again";
    // Acks are free only as answers to pictures sent.
    for (int i = 0; i < 200; ++i) c->send("ack");
    EXPECT_TRUE(until(*c, text_with("too many messages"))) << "a flood of acks for no picture";
}

TEST_F(ServeTest, RejectsMessagesThatNameNoWindowOrNoCommand) {
    start();
    auto c = greeted();
    for (const char *bad : {"watch 7", "press 0 nan 3", "press 0 -1 3", "toggle x", "open /etc/passwd", "watch 0 extra",
                            "wheel 0 10 10 0", "wheel 0 10 10 11", "wheel 0 10 10 up", "sound loud"}) {
        c->send(bad);
        EXPECT_TRUE(until(*c, text_with("\"error\""))) << bad;
    }
    EXPECT_TRUE(c->open()) << "a bad message is answered, not fatal";
}

TEST_F(ServeTest, LetsGoOfTheButtonOfAClientThatVanishes) {
    start();
    auto holder = greeted(), other = greeted();
    send_input(*holder, "press 0 197 30");  // the lever's upper half repeats while held
    ASSERT_TRUE(frames_until([&] { return host.holding(); }));
    send_input(*other, "release");
    ASSERT_TRUE(frames_until_applied());
    frames(3);
    EXPECT_TRUE(host.holding()) << "only the client that holds the button lets it go";
    holder->vanish();
    EXPECT_TRUE(frames_until([&] { return !host.holding(); }));
    EXPECT_TRUE(until(*other, text_with("\"windows\""))) << "the others go on";
}

// Clients that vanish leave nothing in the server: not one that went in the middle of its first
// picture, not one that stopped drawing with changes waiting, not one refused for the client
// limit. Each WebSocket session (its buffers and queued pictures) ends with the connection.
TEST_F(ServeTest, ClientsThatVanishLeaveNoSessionBehind) {
    host::ServeOptions options;
    options.max_clients = 2;
    start(options);
    auto mid_picture = greeted(), slow = greeted();
    ASSERT_TRUE(until(*slow, text_with("\"windows\"")));
    slow->send("watch 0");
    ASSERT_TRUE(until(*slow, is_picture));
    slow->send("press 0 85 85");  // the face changes while the picture is not yet drawn
    slow->send("release");
    auto refused = greeted();
    EXPECT_TRUE(until(*refused, text_with("\"refused\"")));
    EXPECT_EQ(server->web_stats().sessions, 3u);
    mid_picture->send("watch 0");
    frames(1);
    for (PanelClient *c : {mid_picture.get(), slow.get(), refused.get()}) c->vanish();
    // Each session ends when its last read and write have failed; the test waits for that.
    EXPECT_TRUE(server->wait_for_sessions(0, 60s)) << server->web_stats().sessions << " sessions left";
    EXPECT_EQ(server->client_count(), 0u);
    frames(1);
    EXPECT_FALSE(host.holding());
}

// A client that stops reading leaves the server's write of a picture half done. Refused then (a
// binary frame, a flood of messages), it is still sent the rest of that picture whole once it
// reads again, then why, then the close: a message's bytes live until their write is done.
TEST_F(ServeTest, AClientRefusedWhileAWriteStallsGetsThatPictureWholeThenWhy) {
    start({}, kLargePanel);
    struct Case {
        const char *what;
        std::function<void(PanelClient &)> refuse;
        const char *why;
        const char *close_code;
    } cases[] = {
        {"a binary frame", [](PanelClient &c) { c.send_binary("\x01\x02"); }, "messages are text", "1007 "},
        {"a flood of messages", [](PanelClient &c) { for (int i = 0; i < 130; ++i) c.send("hover 0 1 1"); },
         "too many messages", "1008 "},
    };
    for (const Case &k : cases) {
        PanelClient::Options stalling;
        stalling.receive_buffer = 4096;
        PanelClient c(port, stalling);
        c.send("hello");
        // The whole picture, asked for again and again (a watch sends it whole) without reading,
        // until the server's write of one waits for room that only the client's reading makes.
        // Asked for only while the server is not waiting on a write already: once one waits half
        // a second, the kernel's buffers between the two are full.
        int still = 0;
        bool waiting = false;
        uint64_t sent = server->web_stats().bytes_sent;
        for (int i = 0; i < 500 && still < 25; ++i) {
            if (!waiting || still == 0) {
                frames();  // the first publishes the window; nothing in it changes after
                c.send("ack");
                c.send("watch 0");
            }
            std::this_thread::sleep_for(20ms);
            host::WebServer::Stats now = server->web_stats();
            waiting = now.writes_waiting > 0;
            still = waiting && now.bytes_sent == sent ? still + 1 : 0;
            sent = now.bytes_sent;
        }
        ASSERT_EQ(still, 25) << k.what << ": the server's write stalls";
        k.refuse(c);
        std::vector<PanelClient::Message> got;
        while (auto m = c.read(3000ms)) got.push_back(*m);
        EXPECT_FALSE(c.open()) << k.what << ": closed";
        ASSERT_FALSE(got.empty()) << k.what;
        ASSERT_FALSE(got.back().binary) << k.what << ": why comes last, not a picture";
        EXPECT_NE(got.back().bytes.find(k.why), std::string::npos) << k.what << ": " << got.back().bytes;
        EXPECT_EQ(c.close_reason().rfind(k.close_code, 0), 0u) << k.what << ": " << c.close_reason();
        int pictures = 0;
        for (const PanelClient::Message &m : got) {
            if (!m.binary) continue;
            ClientPicture picture;
            picture.apply(m.bytes);
            EXPECT_EQ(picture.pixels, host_pixels()) << k.what << ": picture " << pictures << " arrives whole";
            ++pictures;
        }
        EXPECT_GT(pictures, 0) << k.what;
    }
}

TEST_F(ServeTest, ASlowClientGetsTheLatestPictureNotAQueue) {
    start();
    auto c = greeted();
    ClientPicture picture;
    ASSERT_TRUE(watch(*c, picture));
    // It draws nothing for a while (no ack) while the face changes many times.
    for (int i = 0; i < 9; ++i) {
        send_input(*c, "press 0 85 85");
        send_input(*c, "release");
        ASSERT_TRUE(frames_until_applied());
        frames(2);
    }
    while (auto m = c->read(50ms)) EXPECT_FALSE(m->binary) << "nothing more before the picture is drawn";
    c->send("ack");
    auto latest = draw_next(*c, picture);
    ASSERT_TRUE(latest);
    EXPECT_EQ(picture.pixels, host_pixels()) << "one update brings it to the latest picture";
    c->send("ack");
    frames(3);
    EXPECT_FALSE(c->read(50ms)) << "and nothing is left queued";
}

// A drag on the throttle lever moves it as the viewer's mouse does (the host's lever token, by
// the lever's own scale); only the client that caught it moves it; a press on the handle that
// does not move is a click, and leaves the lever where it is.
TEST_F(ServeTest, ADragOnALeverMovesItAsInTheViewer) {
    start();
    host.open_window(1);
    host::GaugeInstance &quadrant = *host.find_gauge("Throttle");
    ASSERT_EQ(quadrant.window_id, 1);
    // A point of the throttle's handle, in window pixels.
    host::PanelControls probe(host);
    double hx = -1, hy = -1;
    for (int by = 0; by < 190 && hx < 0; ++by)
        for (int bx = 0; bx < 280 && hx < 0; ++bx)
            if (const host::PanelLever *l = probe.lever_at(quadrant, bx + 0.5, by + 0.5); l && l->token == host::token::kThrottleLever)
                hx = quadrant.x + (bx + 0.5) * quadrant.scale_x(), hy = quadrant.y + (by + 4.5) * quadrant.scale_y();
    ASSERT_GE(hx, 0) << "the throttle's handle is drawn";
    auto at = [](double x, double y) { return " 1 " + std::to_string(x) + " " + std::to_string(y); };
    const double lever = host::token::kThrottleLever;
    auto a = greeted(), b = greeted();
    ClientPicture picture;
    ASSERT_TRUE(watch(*a, picture, 1));

    // The other client's drag comes while the lever is held (the clients' messages travel apart,
    // so each step waits until the host has taken the one before).
    send_input(*a, "press" + at(hx, hy));
    send_input(*a, "drag" + at(hx, hy - 10));
    ASSERT_TRUE(frames_until_applied());
    EXPECT_GT(host.tokens().get(uint32_t(lever)), 0);
    send_input(*b, "drag" + at(hx, 0));  // not the hand that holds it
    ASSERT_TRUE(frames_until_applied());
    send_input(*a, "drag" + at(hx, hy - 20));
    send_input(*a, "release");
    ASSERT_TRUE(frames_until_applied());
    EXPECT_NEAR(host.tokens().get(uint32_t(lever)), 20 / quadrant.scale_y() / 0.00366, 300) << "20 window pixels up";
    // Acknowledged once the last step is drawn, the first picture is followed by that one.
    frames(1);
    a->send("ack");
    auto moved = draw_next(*a, picture);
    ASSERT_TRUE(moved);
    EXPECT_EQ(picture.pixels, host_pixels(1)) << "the handle is drawn where the lever is";
    a->send("ack");

    // Dragged far past its end it stops there; a press that does not move leaves it.
    send_input(*b, "press" + at(hx, hy - 20));
    send_input(*b, "drag" + at(hx, 0));
    send_input(*b, "release");
    ASSERT_TRUE(frames_until_applied());
    EXPECT_EQ(host.tokens().get(uint32_t(lever)), host::kHostLeverFull);
    send_input(*b, "press" + at(hx, hy - 50));
    send_input(*b, "release");
    ASSERT_TRUE(frames_until_applied());
    frames(3);
    EXPECT_EQ(host.tokens().get(uint32_t(lever)), host::kHostLeverFull);
    EXPECT_FALSE(host.holding());

    // The wheel over the handle moves the lever a key's step a notch, as in the viewer.
    const double handle_y = hy - host::kHostLeverFull * 0.00366 * quadrant.scale_y();  // where the full lever's handle is
    send_input(*a, "wheel" + at(hx, handle_y) + " -3");
    EXPECT_TRUE(frames_until([&] { return host.tokens().get(uint32_t(lever)) == host::kHostLeverFull - 3 * host::kHostLeverStep; }));
}

// A module reloaded in place (view --watch) may draw its gauges with the same numbers and new
// pictures: every client watching the window is sent it anew. Here the watched gauge is reloaded
// after one update, so its needle stands where it stood (one call since load) and only the face
// tells the builds apart.
TEST_F(ServeTest, AReloadedModuleIsSentAfreshToEveryClient) {
    namespace fs = std::filesystem;
    const fs::path folder = temp_file("watched");
    fs::create_directories(folder / "copies");
    const std::string builds = PANEL_TEST_GAUGE_DIR;
    fs::copy_file(builds + "/Test_Watched_Red.gau", folder / "Test_Watched.gau");
    host.set_gauge_dir(folder.string() + ":" + PANEL_GAUGE_PATH);
    host.set_copy_folder((folder / "copies").string());
    start();
    auto a = greeted(), b = greeted();
    std::vector<PanelClient *> clients{a.get(), b.get()};
    for (PanelClient *c : clients) c->send("watch 0");
    // The server's thread takes the watches; the host runs no frame meanwhile.
    ASSERT_TRUE(messages_read(4)) << "two hellos and two watches";
    // The next picture a client is sent, without running host frames.
    auto next_picture = [](PanelClient &c) -> std::optional<PanelClient::Message> {
        for (int i = 0; i < 50; ++i)
            if (auto m = c.read(20ms); m && m->binary) return m;
        return std::nullopt;
    };
    host.place("Test_Watched", "Watched", 0, {180, 110, 50, {}});
    frames(1);
    std::vector<ClientPicture> pictures(clients.size());
    for (size_t i = 0; i < clients.size(); ++i) {
        auto first = next_picture(*clients[i]);
        ASSERT_TRUE(first) << "client " << i;
        pictures[i].apply(first->bytes);
        clients[i]->send("ack");
    }
    auto blue = [](uint32_t argb) { return (argb & 0xFF) > ((argb >> 16) & 0xFF); };
    const size_t face = size_t(115) * 240 + 185;  // a pixel of the watched gauge's face
    ASSERT_FALSE(blue(pictures[0].pixels[face])) << "the red build's face";

    fs::copy_file(builds + "/Test_Watched_Blue.gau", folder / "Test_Watched.gau", fs::copy_options::overwrite_existing);
    host.replace_module(host.load_module_file("Test_Watched", (folder / "Test_Watched.gau").string()));
    ASSERT_TRUE(messages_read(6)) << "and the acks";
    frames(1);
    ASSERT_TRUE(blue(host_pixels()[face])) << "the server draws the new face";
    for (size_t i = 0; i < clients.size(); ++i) {
        auto update = next_picture(*clients[i]);
        ASSERT_TRUE(update) << "client " << i << " is sent the window again";
        pictures[i].apply(update->bytes);
        EXPECT_EQ(pictures[i].pixels, host_pixels()) << "client " << i << " has the new picture whole";
    }
    a.reset();
    b.reset();
    server.reset();
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}

// A page that turns the sound on is sent the mix as it is made: a breaker's click, a sound
// shorter than a host frame, arrives whole; a page that did not, or turned it off, gets none.
TEST_F(ServeTest, SendsTheMixToThePagesThatListen) {
    host::ServeOptions options;
    options.sound = &mixer;
    start(options);
    host.open_window(2);  // breakers, and the gauge that plays their click
    auto listener = greeted(), other = greeted();
    listener->send("sound on");
    ASSERT_TRUE(messages_read(3)) << "two hellos and the sound on";
    frames(2);
    // Sound messages until a quiet moment; the loudest sample of each.
    auto sound_heard = [&](PanelClient &c) {
        std::vector<int> loudest;
        for (int i = 0; i < 10; ++i) {
            frames();
            while (auto m = c.read(20ms)) {
                if (!m->binary || word(m->bytes, 0) != host::ServedSound::kSoundMarker) continue;
                EXPECT_EQ(word(m->bytes, 4), 22050u);
                EXPECT_EQ(m->bytes.size(), 12 + 2 * size_t(word(m->bytes, 8)));
                int most = 0;
                for (size_t at = 12; at + 1 < m->bytes.size(); at += 2)
                    most = std::max(most, std::abs(int(int16_t(uint8_t(m->bytes[at]) | uint8_t(m->bytes[at + 1]) << 8))));
                loudest.push_back(most);
            }
        }
        return loudest;
    };
    EXPECT_TRUE(sound_heard(*listener).empty()) << "silence is not sent";
    run("click AZS_Pult 20 20\n");
    std::vector<int> heard = sound_heard(*listener);
    ASSERT_FALSE(heard.empty()) << "the click is heard";
    EXPECT_GT(*std::max_element(heard.begin(), heard.end()), 500);
    EXPECT_LE(heard.size(), 3u) << "a short click is a frame or two of sound";
    EXPECT_TRUE(sound_heard(*other).empty()) << "a page that did not turn sound on";

    listener->send("sound off");
    ASSERT_TRUE(messages_read(4));
    frames(1);
    run("click AZS_Pult 20 20\n");
    EXPECT_TRUE(sound_heard(*listener).empty()) << "turned off";
}

}  // namespace
