/*
 * Passes one block at a time to a sink on a second thread. write() waits until pending_ is clear,
 * then fills the slot that run() empties, both under mutex_. Only the pointer is kept, so the
 * caller must leave the bytes alone until wait() is done.
 */
#include "rules/internal/BackgroundWriter.h"

#include <utility>

#include "rules/internal/TextFile.h"

namespace rules {

BackgroundWriter::BackgroundWriter(ByteSink& sink) : sink_(sink), thread_([this] { run(); }) {}

BackgroundWriter::~BackgroundWriter() {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void BackgroundWriter::write(const char* data, std::size_t size) {
    // A failure of the previous block is thrown from here, and the new block is then not taken.
    wait();
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        data_ = data;
        size_ = size;
        pending_ = true;
    }
    changed_.notify_all();
}

void BackgroundWriter::wait() {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return !pending_; });
    if (failure_) {
        std::rethrow_exception(std::exchange(failure_, nullptr));
    }
}

void BackgroundWriter::run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return pending_ || stopping_; });
        // Pending work goes before stopping_, so a block handed over just before destruction is
        // still written.
        if (!pending_) {
            return;
        }
        lock.unlock();
        std::exception_ptr failure;
        try {
            sink_.write(data_, size_);
        } catch (...) {
            failure = std::current_exception();
        }
        lock.lock();
        failure_ = failure;
        pending_ = false;
        changed_.notify_all();
    }
}

}  // namespace rules
