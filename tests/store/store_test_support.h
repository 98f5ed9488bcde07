/*
 * Gives store tests a disposable directory, a way to read what was logged, and whole-file access
 * for looking at or replacing bytes on disk. Both classes work by scope: the constructor sets
 * something up and the destructor undoes it, so a test needs no cleanup code.
 */
#pragma once

#include <gtest/gtest.h>
#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>

namespace drav::test {

/// A fresh directory under the system temp dir, removed with everything in it.
class TempDir {
  public:
    TempDir() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "drav-store-XXXXXX").string();
        // mkdtemp writes the chosen name over the X characters, hence the mutable string.
        // ADD_FAILURE records the problem without stopping the constructor.
        if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed";
        path_ = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        // The error_code overload reports a failed removal through ec instead of throwing from a
        // destructor.
        std::filesystem::remove_all(path_, ec);
    }
    // A copy would remove the same directory a second time, possibly while the other object still
    // uses it.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& Path() const { return path_; }

  private:
    std::filesystem::path path_;
};

/// Sends the default logger's lines into a string while it lives.
class LogCapture {
  public:
    LogCapture() : previous_(spdlog::default_logger()) {
        // The sink keeps a reference to stream_ and takes no lock, so logging must stay on one
        // thread during capture.
        auto sink = std::make_shared<spdlog::sinks::ostream_sink_st>(stream_);
        sink->set_pattern("[%l] %v");
        spdlog::set_default_logger(std::make_shared<spdlog::logger>("capture", sink));
    }
    // Runs before stream_ is destroyed, so the default logger no longer points at it by then.
    ~LogCapture() { spdlog::set_default_logger(previous_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    /// Number of captured lines that contain needle.
    int CountLines(const std::string& needle) const {
        std::istringstream lines(stream_.str());
        int count = 0;
        // A line counts once however often it contains needle.
        for (std::string line; std::getline(lines, line);)
            count += line.find(needle) != std::string::npos;
        return count;
    }
    std::string Text() const { return stream_.str(); }

  private:
    std::ostringstream stream_;
    std::shared_ptr<spdlog::logger> previous_;
};

inline std::string ReadBytes(const std::filesystem::path& file) {
    // A file that cannot be opened reads as an empty string, just like an empty file.
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace drav::test
