// feed_source.h - which sender a datagram feed follows.
//
// A feed over UDP takes its datagrams from one source: the sender of the first good datagram
// (within the address the user gave, when one was given). Datagrams of any other sender are
// counted and dropped, and each new such sender is named once, so a second simulator sending to
// the same port cannot mix its lines with the first. A source silent for `replace_after` seconds
// may be replaced by another sender's next good datagram (the simulator restarted from another
// port, or the user switched machines). Transport only: what a good datagram is stays the feed's.
#pragma once

#include <netinet/in.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace host {

std::string endpoint_name(const sockaddr_in &address);  // "192.0.2.7:5500"

class FeedSource {
public:
    // `only`: the sender given (port 0: any port of that address), or every sender; `feed` names
    // the feed in the warnings ("flightgear").
    FeedSource(std::string feed, std::optional<sockaddr_in> only, double replace_after,
               std::function<void(const std::string &)> warn);

    // Whether a datagram from `from` at `now` (seconds) may be taken, before it is parsed: from
    // the source, or a candidate to become it. A refusal is counted and the sender named.
    bool may_take(const sockaddr_in &from, double now);
    // A good datagram from `from` was taken at `now`: its sender is the source from now on.
    // True when that changed the source (the feed's own ordering starts again).
    bool taken(const sockaddr_in &from, double now);

    const std::optional<sockaddr_in> &source() const { return source_; }
    bool is_source(const sockaddr_in &from) const;
    uint64_t others_dropped() const { return others_dropped_; }
    // The last other sender refused, "" when none was.
    const std::string &other() const { return other_; }

private:
    void drop_other(const sockaddr_in &from);

    std::string feed_;
    std::optional<sockaddr_in> only_;
    double replace_after_;
    std::function<void(const std::string &)> warn_;
    std::optional<sockaddr_in> source_;
    double last_taken_ = 0;
    uint64_t others_dropped_ = 0;
    std::string other_;
    int named_ = 0;  // other senders named on stderr (a few; then only counted)
};

}  // namespace host
