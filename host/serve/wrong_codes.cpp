#include "serve/wrong_codes.h"

#include <utility>  // Boost 1.74's asio needs std::exchange declared first

#include <boost/asio/ip/address.hpp>

namespace host {

void WrongCodes::forget_before(Clock::time_point now) {
    const auto minute_ago = now - std::chrono::minutes(1);
    while (!all_.empty() && all_.front() <= minute_ago) all_.pop_front();
    for (auto it = by_source_.begin(); it != by_source_.end();) {
        std::deque<Clock::time_point> &times = it->second;
        while (!times.empty() && times.front() <= minute_ago) times.pop_front();
        it = times.empty() ? by_source_.erase(it) : std::next(it);
    }
}

bool WrongCodes::must_wait(const std::string &source, Clock::time_point now) {
    forget_before(now);
    if (int(all_.size()) >= kInAllPerMinute) return true;
    auto it = by_source_.find(source);
    return it != by_source_.end() && int(it->second.size()) >= kPerSourcePerMinute;
}

void WrongCodes::add(const std::string &source, Clock::time_point now) {
    all_.push_back(now);
    by_source_[source].push_back(now);
}

std::string guessing_source(const std::string &address) {
    boost::system::error_code ec;
    boost::asio::ip::address a = boost::asio::ip::make_address(address, ec);
    if (ec) return address;
    if (a.is_v6() && a.to_v6().is_v4_mapped()) a = boost::asio::ip::make_address_v4(boost::asio::ip::v4_mapped, a.to_v6());
    if (a.is_v4()) return a.to_string();
    boost::asio::ip::address_v6::bytes_type bytes = a.to_v6().to_bytes();
    for (size_t i = 8; i < bytes.size(); ++i) bytes[i] = 0;
    return boost::asio::ip::address_v6(bytes).to_string() + "/64";
}

}  // namespace host
