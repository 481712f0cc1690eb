// The thread sanitizer of this compiler watches pthread_mutex_timedlock but not pthread_mutex_clocklock,
// through which the standard library's timed mutexes wait on the steady clock. Unseen, every such lock
// looks like no lock at all: its unlock is reported as one of an unlocked mutex and what it guards as
// raced. In that build the clock lock is made a timed lock to the same moment, which the sanitizer sees.

#if defined(__SANITIZE_THREAD__)

#include <pthread.h>
#include <time.h>

namespace {

constexpr long long kNanosecondsPerSecond = 1'000'000'000;

long long nanoseconds(const timespec& at)
{
    return at.tv_sec * kNanosecondsPerSecond + at.tv_nsec;
}

} // namespace

extern "C" int pthread_mutex_clocklock(pthread_mutex_t* __restrict mutex, clockid_t clock,
                                       const timespec* __restrict deadline) noexcept
{
    timespec now{};
    timespec realNow{};
    clock_gettime(clock, &now);
    clock_gettime(CLOCK_REALTIME, &realNow);
    const long long at = nanoseconds(realNow) + nanoseconds(*deadline) - nanoseconds(now);
    const timespec realDeadline{.tv_sec = at / kNanosecondsPerSecond, .tv_nsec = at % kNanosecondsPerSecond};
    return pthread_mutex_timedlock(mutex, &realDeadline);
}

#endif
