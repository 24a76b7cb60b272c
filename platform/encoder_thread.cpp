/*
 * Passes pictures from the posting thread to a worker that encodes them one at a time. post()
 * queues under the mutex and wakes the worker through wake_; the worker reports freed room through
 * taken_ and an empty queue through idle_, which finish() waits for. A failure or a stop releases
 * waiting posters and drops their pictures. Once the worker is joined, finish() completes the file
 * on the calling thread.
 */
#include "platform/encoder_thread.h"

#include <ctime>

namespace {

double threadCpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

}  // namespace

// thread_ is declared last, so the members run() uses are ready before the worker starts.
EncoderThread::EncoderThread(std::unique_ptr<AnimationEncoder> encoder)
    : encoder_(std::move(encoder)), thread_([this] { run(); })
{
}

EncoderThread::~EncoderThread()
{
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    taken_.notify_all();
    if (thread_.joinable()) thread_.join();
}

bool EncoderThread::hasRoom(std::size_t bytes) const
{
    if (failed_ || stopping_) return true;
    // A picture larger than the queue's bytes waits until the encoder is idle.
    if (bytes > queueBytes) return queue_.empty() && !busy_;
    // A 1920 by 1080 picture takes 8,294,400 bytes, so four fit in the 33,554,432 and a fifth
    // waits, although queueLimit would allow eight.
    return queue_.empty() || (queue_.size() < queueLimit && queuedBytes_ + bytes <= queueBytes);
}

void EncoderThread::waitForRoom(std::size_t bytes)
{
    std::unique_lock lock(mutex_);
    taken_.wait(lock, [&] { return hasRoom(bytes); });
}

void EncoderThread::post(PixelBuffer picture, std::int64_t timeMs)
{
    {
        std::unique_lock lock(mutex_);
        const std::size_t bytes = std::size_t(picture.width()) * std::size_t(picture.height()) * 4;
        taken_.wait(lock, [&] { return hasRoom(bytes); });
        if (failed_ || stopping_) return;
        queuedBytes_ += bytes;
        queue_.push_back({std::move(picture), timeMs});
        mostQueued_ = std::max(mostQueued_, queue_.size());
    }
    wake_.notify_one();
}

void EncoderThread::run()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (stopping_) break;
        Job job = std::move(queue_.front());
        queue_.pop_front();
        queuedBytes_ -= std::size_t(job.picture.width()) * std::size_t(job.picture.height()) * 4;
        // Set under the same lock that took the job, so finish() cannot find the queue empty and
        // the worker idle while this picture is still unencoded.
        busy_ = true;
        lock.unlock();
        taken_.notify_one();
        const Status added = encoder_->addFrame(job.picture, job.timeMs);
        lock.lock();
        busy_ = false;
        taken_.notify_all();  // an idle encoder lets a large picture be made
        if (!added) {
            failed_ = true;
            error_ = added.error();
            queue_.clear();
            queuedBytes_ = 0;
            taken_.notify_all();
        }
        if (queue_.empty()) idle_.notify_all();
    }
    // The clock counts only the calling thread, so the worker reads it itself before ending;
    // finish() adds its own share after the join.
    cpuSeconds_ = threadCpuSeconds();
}

bool EncoderThread::failed()
{
    std::lock_guard lock(mutex_);
    return failed_;
}

std::string EncoderThread::error()
{
    std::lock_guard lock(mutex_);
    return error_;
}

Status EncoderThread::finish(std::int64_t endMs)
{
    {
        std::unique_lock lock(mutex_);
        idle_.wait(lock, [this] { return queue_.empty() && !busy_; });
        stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
    if (failed_) return Failure{error_};
    // The last step is short: the encoder flushes what it holds and closes the file.
    const double before = threadCpuSeconds();
    Status done = encoder_->finish(endMs);
    cpuSeconds_ += threadCpuSeconds() - before;
    return done;
}
