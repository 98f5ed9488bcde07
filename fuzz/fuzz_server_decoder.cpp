// libFuzzer target: the server's decoder of client messages.
#include "fuzz/decoder_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return drav::net::fuzz::CheckDecoder(data, size, drav::net::DecodeClientMessage);
}
