#include "serve/latency_page.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>

extern char **environ;

namespace host {
namespace {

std::string find_chromium(const std::string &given) {
    if (!given.empty()) return given;
    if (const char *v = std::getenv("PANEL_CHROMIUM"); v && *v) return v;
    std::stringstream path(std::getenv("PATH") ? std::getenv("PATH") : "");
    for (std::string dir; std::getline(path, dir, ':');)
        for (const char *name : {"chromium", "chromium-browser"})
            if (!dir.empty() && ::access((dir + "/" + name).c_str(), X_OK) == 0) return dir + "/" + name;
    return "";
}

bool touches(const std::vector<Box> &where, const LatencyPage::Stamp &s) {
    for (const Box &a : where)
        for (const Box &b : s.boxes)
            if (!a.intersect(b).empty()) return true;
    return false;
}

double wall_seconds() {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

}  // namespace

std::optional<LatencyPage::Stamp> LatencyPage::parse(const std::string &line) {
    static const std::string kMark = "panel-latency ";
    size_t at = line.find(kMark);
    if (at == std::string::npos) return std::nullopt;
    size_t end = line.find('"', at);
    std::istringstream in(line.substr(at + kMark.size(), end == std::string::npos ? std::string::npos : end - at - kMark.size()));
    Stamp s;
    double drawn_ms = 0, shown_ms = 0;
    if (!(in >> s.window >> drawn_ms >> shown_ms)) return std::nullopt;
    s.drawn = drawn_ms / 1e3;
    s.shown = shown_ms / 1e3;
    for (Box b; in >> b.x0 >> b.y0 >> b.x1 >> b.y1;) s.boxes.push_back(b);
    return s;
}

LatencyPage::LatencyPage(const std::string &chromium, const std::string &url, std::string &why_not) {
    const std::string browser = find_chromium(chromium);
    if (browser.empty()) {
        why_not = "no Chromium here (chromium on PATH or $PANEL_CHROMIUM)";
        return;
    }
    std::error_code no_temp;
    std::filesystem::path temp = std::filesystem::temp_directory_path(no_temp);
    std::string folder = ((no_temp ? std::filesystem::path("/tmp") : temp) / "panel-latency-XXXXXX").string();
    if (!::mkdtemp(folder.data())) {
        why_not = std::string("no folder for the browser's profile: ") + std::strerror(errno);
        return;
    }
    profile_ = folder;
    int pipe_ends[2];
    if (::pipe2(pipe_ends, O_CLOEXEC) != 0) {
        why_not = std::string("no pipe: ") + std::strerror(errno);
        return;
    }
    std::vector<std::string> args = {browser, "--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                                     "--disable-background-networking", "--disable-component-update", "--disable-sync",
                                     "--disable-background-timer-throttling", "--disable-renderer-backgrounding",
                                     "--enable-logging=stderr", "--v=0", "--user-data-dir=" + profile_};
    if (::geteuid() == 0) args.push_back("--no-sandbox");
    args.push_back(url);
    std::vector<char *> argv;
    for (std::string &a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&files, pipe_ends[1], 2);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);  // a group of its own, ended whole
    posix_spawnattr_setpgroup(&attributes, 0);
    const int failed = ::posix_spawn(&browser_, browser.c_str(), &files, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    posix_spawnattr_destroy(&attributes);
    ::close(pipe_ends[1]);
    errors_ = pipe_ends[0];
    if (failed != 0) {
        browser_ = -1;
        why_not = browser + " does not start: " + std::strerror(failed);
        return;
    }
    reader_ = std::thread([this] { read(); });
}

LatencyPage::~LatencyPage() {
    if (browser_ > 0) {
        ::kill(-browser_, SIGTERM);
        int status = 0;
        bool ended = false;
        for (int i = 0; i < 50 && !ended; ++i) {
            ended = ::waitpid(browser_, &status, WNOHANG) == browser_;
            if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        ::kill(-browser_, SIGKILL);  // what is left of its group
        if (!ended) ::waitpid(browser_, &status, 0);
    }
    {
        std::lock_guard lock(m_);
        stop_ = true;
    }
    if (reader_.joinable()) reader_.join();
    if (errors_ >= 0) ::close(errors_);
    if (!profile_.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(profile_, ignored);
    }
}

void LatencyPage::read() {
    std::string pending;
    char buffer[4096];
    for (;;) {
        {
            std::lock_guard lock(m_);
            if (stop_) return;
        }
        pollfd p{errors_, POLLIN, 0};
        if (::poll(&p, 1, 100) <= 0) continue;
        ssize_t n = ::read(errors_, buffer, sizeof buffer);
        if (n <= 0) return;
        pending.append(buffer, size_t(n));
        for (size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1))
            if (std::optional<Stamp> s = parse(pending.substr(0, end))) {
                std::lock_guard lock(m_);
                stamps_.push_back(*s);
                if (stamps_.size() > 256) stamps_.pop_front();
                cv_.notify_all();
            }
    }
}

bool LatencyPage::wait_for_picture(double seconds) {
    std::unique_lock lock(m_);
    return cv_.wait_for(lock, std::chrono::duration<double>(seconds), [&] { return !stamps_.empty(); });
}

std::optional<LatencyPage::Stamp> LatencyPage::drawn_after(double since, int window, const std::vector<Box> &where, double wait) {
    std::unique_lock lock(m_);
    std::optional<Stamp> found;
    cv_.wait_for(lock, std::chrono::duration<double>(wait), [&] {
        for (const Stamp &s : stamps_)
            if (s.window == window && s.drawn > since && touches(where, s)) {
                found = s;
                return true;
            }
        return false;
    });
    return found;
}

void LatencyPage::wait_still(int window, const std::vector<Box> &where, double quiet) {
    for (int i = 0; i < 100; ++i) {
        double last = 0;
        {
            std::lock_guard lock(m_);
            for (const Stamp &s : stamps_)
                if (s.window == window && touches(where, s)) last = std::max(last, s.drawn);
        }
        const double now = wall_seconds();
        if (now - last >= quiet) return;
        std::this_thread::sleep_for(std::chrono::duration<double>(quiet - (now - last)));
    }
}

}  // namespace host
