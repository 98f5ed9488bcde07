#pragma once

#include <string>
#include <string_view>

namespace drav::webservice::testing {

/// What came back for one request; status 0 when the transfer itself failed.
struct HttpReply {
    long status = 0;
    std::string body;
    std::string retryAfter;  ///< the Retry-After header, if any
};

/// A form post with the game's body "myField=myData", over libcurl. `sourceAddress`, when
/// given, is the local address the connection comes from (any 127.x.y.z on loopback).
HttpReply Post(const std::string& url, const std::string& sourceAddress = "");
/// The same post with one extra request header ("Name: value").
HttpReply PostWithHeader(const std::string& url, const std::string& header);
/// A plain GET.
HttpReply Get(const std::string& url);

/// Percent-encodes every byte outside the unreserved set, as the game encodes player text.
std::string Encode(std::string_view raw);

}  // namespace drav::webservice::testing
