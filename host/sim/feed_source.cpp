#include "sim/feed_source.h"

#include <arpa/inet.h>

namespace host {
namespace {

constexpr int kSendersNamed = 8;  // a flood from many ports is counted, not listed

bool same(const sockaddr_in &a, const sockaddr_in &b) {
    return a.sin_addr.s_addr == b.sin_addr.s_addr && a.sin_port == b.sin_port;
}

}  // namespace

std::string endpoint_name(const sockaddr_in &a) {
    char ip[INET_ADDRSTRLEN] = "?";
    inet_ntop(AF_INET, &a.sin_addr, ip, sizeof ip);
    return std::string(ip) + ":" + std::to_string(ntohs(a.sin_port));
}

FeedSource::FeedSource(std::string feed, std::optional<sockaddr_in> only, double replace_after,
                       std::function<void(const std::string &)> warn)
    : feed_(std::move(feed)), only_(only), replace_after_(replace_after), warn_(std::move(warn)) {}

bool FeedSource::is_source(const sockaddr_in &from) const { return source_ && same(*source_, from); }

bool FeedSource::may_take(const sockaddr_in &from, double now) {
    const bool allowed = !only_ || (only_->sin_addr.s_addr == from.sin_addr.s_addr &&
                                    (only_->sin_port == 0 || only_->sin_port == from.sin_port));
    if (allowed && (!source_ || is_source(from) || now - last_taken_ >= replace_after_)) return true;
    drop_other(from);
    return false;
}

bool FeedSource::taken(const sockaddr_in &from, double now) {
    last_taken_ = now;
    if (is_source(from)) return false;
    if (source_ && warn_)
        warn_(feed_ + ": " + endpoint_name(*source_) + " was silent; the feed follows " + endpoint_name(from) + " now");
    source_ = from;
    return true;
}

void FeedSource::drop_other(const sockaddr_in &from) {
    ++others_dropped_;
    const std::string name = endpoint_name(from);
    if (name == other_) return;
    other_ = name;
    if (warn_ && named_ < kSendersNamed) {
        ++named_;
        warn_(feed_ + ": datagrams from " + name + " are dropped: the feed follows " +
              (source_ ? endpoint_name(*source_) : std::string("the address given")) +
              (named_ == kSendersNamed ? " (further senders are counted, not named)" : ""));
    }
}

}  // namespace host
