#include "IoFloors.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "rules/internal/SystemFiles.h"
#include "rules/internal/TextFile.h"
#include "rules/posix/Files.h"
#include "rules/posix/UniqueFd.h"
#include "rules/posix/WritebackSink.h"

namespace rules::bench {

namespace {

// A floor over a file it cannot open would read as no time at all and make every ratio lie.
UniqueFd opened(const std::filesystem::path& file, int flags) {
    UniqueFd fd(::open(file.c_str(), flags | O_CLOEXEC, 0600));
    if (fd.get() < 0) {
        std::fprintf(stderr, "%s: %s\n", file.c_str(), std::strerror(errno));
        std::exit(1);
    }
    return fd;
}

// Calls take(bytes, n) for each read of the file in the loader's buffer size.
template <class Take>
void readThrough(const std::filesystem::path& file, Take take) {
    const UniqueFd fd = opened(file, O_RDONLY);
    const auto buffer = std::make_unique_for_overwrite<char[]>(kFileBufferSize);
    for (;;) {
        const ssize_t n = ::read(fd.get(), buffer.get(), kFileBufferSize);
        if (n <= 0) {
            return;
        }
        take(buffer.get(), std::size_t(n));
    }
}

}  // namespace

void readBytes(const std::filesystem::path& file) {
    readThrough(file, [](const char*, std::size_t) {});
}

std::size_t scanBytes(const std::filesystem::path& file) {
    std::size_t lines = 0;
    // A plain loop, which the compiler vectorises at the fixed optimisation of this file.
    readThrough(file, [&lines](const char* bytes, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i) {
            lines += bytes[i] == '\r';
        }
    });
    return lines;
}

void copyBytes(const std::filesystem::path& file, bool handedOnAsWritten) {
    const std::filesystem::path copy = file.parent_path() / "copy.txt";
    {
        const UniqueFd out = opened(copy, O_WRONLY | O_CREAT | O_TRUNC);
        FdSink plain(out.get());
        WritebackSink handingOn(out.get());
        ByteSink& sink = handedOnAsWritten ? static_cast<ByteSink&>(handingOn) : plain;
        readThrough(file, [&sink](const char* bytes, std::size_t n) { sink.write(bytes, n); });
        ::fsync(out.get());
    }
    std::filesystem::remove(copy);
}

std::string floorsBuild() {
#if defined(__AVX512BW__)
    const std::string isa = "AVX-512";
#elif defined(__AVX2__)
    const std::string isa = "AVX2";
#elif defined(__SSE2__)
    const std::string isa = "SSE2";
#else
    const std::string isa = "no vector instructions";
#endif
    return isa + ", -O3";
}

}  // namespace rules::bench
