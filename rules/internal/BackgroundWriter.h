// One write at a time, made on a thread of its own, so that whoever hands the bytes over can go
// on making the next ones meanwhile. A save of a large file spends about as long in the
// system's write calls as in its own walk over the lines; this way the two overlap.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <exception>
#include <mutex>
#include <thread>

namespace rules {

class ByteSink;

class BackgroundWriter {
  public:
    // Throws std::system_error when no thread can be started.
    explicit BackgroundWriter(ByteSink& sink);
    // Lets a write in progress end, and drops its failure: a caller that unwinds already has
    // one of its own.
    ~BackgroundWriter();
    BackgroundWriter(const BackgroundWriter&) = delete;
    BackgroundWriter& operator=(const BackgroundWriter&) = delete;

    // Waits for the write before, then starts writing size bytes at data, which must stay as
    // they are until the next write() or wait() has returned. The failure of the write before,
    // if any, is thrown instead.
    void write(const char* data, std::size_t size);
    // Waits until nothing is being written, and throws the failure of the last write, if any.
    void wait();

  private:
    void run();

    ByteSink& sink_;
    std::mutex mutex_;
    std::condition_variable changed_;
    const char* data_ = nullptr;
    std::size_t size_ = 0;
    bool pending_ = false;
    bool stopping_ = false;
    std::exception_ptr failure_;
    std::thread thread_;  // last: it starts once everything it reads is there
};

}  // namespace rules
