#pragma once

#include "platform/animation_encoder.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

// Feeds an AnimationEncoder on a thread of its own, so that the thread that makes the
// pictures only copies them into a queue.
class EncoderThread {
public:
    explicit EncoderThread(std::unique_ptr<AnimationEncoder> encoder);
    // Stops the thread and drops what is queued and encoded.
    ~EncoderThread();
    EncoderThread(const EncoderThread&) = delete;
    EncoderThread& operator=(const EncoderThread&) = delete;

    // Queues the picture. When `queueLimit` pictures, or `queueBytes` of them, are already
    // waiting, waits until the encoder has taken one: a run faster than the encoder (an
    // export, a large screen) is held back rather than filling the memory with pictures.
    // A picture larger than `queueBytes` (a 4K screen's) waits until the encoder is idle.
    void post(PixelBuffer picture, std::int64_t timeMs);
    // Waits until a picture of `bytes` would be queued at once: called before a picture is
    // made, so that a large one is not held in memory while it waits.
    void waitForRoom(std::size_t bytes);
    static constexpr std::size_t queueLimit = 8;
    static constexpr std::size_t queueBytes = 32u << 20;
    // Waits until every posted picture is encoded, then completes the file.
    Status finish(std::int64_t endMs);
    // Whether encoding has failed (the file cannot be completed then); the message.
    bool failed();
    std::string error();

    // CPU time the thread has used, seconds; valid after finish().
    double cpuSeconds() const { return cpuSeconds_; }
    // Most pictures that were waiting at one time.
    std::size_t mostQueued() const { return mostQueued_; }

private:
    struct Job {
        PixelBuffer picture;
        std::int64_t timeMs;
    };
    void run();
    bool hasRoom(std::size_t bytes) const;  // with the mutex held

    std::unique_ptr<AnimationEncoder> encoder_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::condition_variable taken_;
    std::deque<Job> queue_;
    std::size_t queuedBytes_ = 0;
    bool busy_ = false;
    bool stopping_ = false;
    bool failed_ = false;
    std::string error_;
    std::size_t mostQueued_ = 0;
    double cpuSeconds_ = 0;
    std::thread thread_;
};
