// libFuzzer target: the client's decoder of server messages.
#include "fuzz/decoder_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return drav::net::fuzz::CheckDecoder(data, size, drav::net::DecodeServerMessage);
}
