#include "platform/qt/qt_wake_timer.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

#include <chrono>

#ifdef __linux__
#include <QSocketNotifier>

#include <sys/timerfd.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace {

using namespace std::chrono;

#ifdef __linux__
// The steady clock is CLOCK_MONOTONIC; the timer is set to absolute times of it.
class KernelTimer : public QObject {
public:
    KernelTimer() : fd_(timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC))
    {
        setParent(QCoreApplication::instance());
        if (fd_ < 0) return;
        notifier_ = new QSocketNotifier(fd_, QSocketNotifier::Read, this);
        // Reading the count of expiries makes the timer quiet again until it is next set.
        connect(notifier_, &QSocketNotifier::activated, this, [this] {
            std::uint64_t expiries = 0;
            while (::read(fd_, &expiries, sizeof expiries) < 0 && errno == EINTR) {
            }
        });
    }
    ~KernelTimer() override
    {
        delete notifier_;
        if (fd_ >= 0) ::close(fd_);
    }

    bool works() const { return fd_ >= 0; }

    bool setAt(cpclock::Clock::time_point t)
    {
        const auto since = duration_cast<nanoseconds>(t.time_since_epoch()).count();
        itimerspec alarm{};
        alarm.it_value.tv_sec = since / 1'000'000'000;
        alarm.it_value.tv_nsec = since % 1'000'000'000;
        // A zero time would disarm the timer: the epoch is long past anyway.
        if (alarm.it_value.tv_sec == 0 && alarm.it_value.tv_nsec == 0) alarm.it_value.tv_nsec = 1;
        return timerfd_settime(fd_, TFD_TIMER_ABSTIME, &alarm, nullptr) == 0;
    }

private:
    int fd_;
    QSocketNotifier* notifier_ = nullptr;
};

// Owned by the application, and made again for an application made again.
KernelTimer* kernelTimer()
{
    static QPointer<KernelTimer> timer;
    if (!timer) timer = new KernelTimer;
    return timer->works() ? timer.data() : nullptr;
}
#endif

QTimer& toolkitTimer()
{
    static QPointer<QTimer> timer;
    if (!timer) {
        timer = new QTimer(QCoreApplication::instance());
        timer->setTimerType(Qt::PreciseTimer);
        timer->setSingleShot(true);
    }
    return *timer;
}

}  // namespace

namespace wake_timer {

bool setAt(cpclock::Clock::time_point t)
{
#ifdef __linux__
    if (KernelTimer* k = kernelTimer()) return k->setAt(t);
#endif
    const auto whole = duration_cast<milliseconds>(t - cpclock::now());
    if (whole.count() < 1) return false;
    toolkitTimer().start(static_cast<int>(whole.count()));
    return true;
}

}  // namespace wake_timer
