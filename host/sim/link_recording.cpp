#include "sim/link_recording.h"

#include "core/host_error.h"

#include <cstdio>

namespace host {

LinkRecording::LinkRecording(const std::string &path) : out_(path) {
    if (!out_) throw HostError("cannot write the link's recording to " + path);
    out_ << "# frame seconds in|out datagram\n";
}

void LinkRecording::write(uint64_t frame, const char *direction, const std::string &datagram) {
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    std::string text = datagram;
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    char head[64];
    std::snprintf(head, sizeof head, "%llu %.3f %s ", static_cast<unsigned long long>(frame), seconds, direction);
    out_ << head << text << '\n' << std::flush;  // whole lines, whatever ends the program
}

}  // namespace host
