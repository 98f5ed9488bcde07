// Writes one encoded example of every message as the fuzzers' starting corpus:
//   write_seeds <client-dir> <server-dir>
#include "tests/net/protocol_samples.h"

#include <cstdio>
#include <fstream>
#include <string>

namespace {

// Files are numbered from 0 in the order of the samples, so a second run with the same samples
// overwrites the same names instead of adding more. The directory must be there already, since
// opening an output stream creates the file but not its directory.
template <class Message>
void Write(const std::string& dir, const std::vector<Message>& samples) {
    int n = 0;
    for (const auto& m : samples) {
        const drav::net::Bytes bytes = drav::net::Encode(m);
        std::ofstream out(dir + "/seed-" + std::to_string(n++), std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: write_seeds <client-messages-dir> <server-messages-dir>\n");
        return 2;
    }
    Write(argv[1], drav::net::ClientSamples());
    Write(argv[2], drav::net::ServerSamples());
    return 0;
}
