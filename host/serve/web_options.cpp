#include "serve/web_options.h"

#include <utility>  // Boost 1.74's asio needs std::exchange declared first

#include <boost/asio/ip/address.hpp>

#include <random>

namespace host {

bool is_loopback_address(const std::string &address) {
    boost::system::error_code ec;
    boost::asio::ip::address a = boost::asio::ip::make_address(address, ec);
    return !ec && a.is_loopback();
}

std::string make_access_code() {
    std::random_device random;
    std::uniform_int_distribution<int> digit(0, 9);
    std::string code;
    for (int i = 0; i < 8; ++i) {
        if (i == 4) code += '-';
        code += char('0' + digit(random));
    }
    return code;
}

}  // namespace host
