/*
 * A mutex-guarded list of callables is filled by Post and emptied by Drain, which runs the batch
 * outside the lock.
 */
#include "engine/core/MainThread.h"

#include <mutex>
#include <vector>

namespace engine
{

namespace
{
std::mutex& QueueMutex()
{
    static std::mutex mutex;
    return mutex;
}
std::vector<std::function<void()>>& Queue()
{
    static std::vector<std::function<void()>> queue;
    return queue;
}
} // namespace

void MainThread::Post(std::function<void()> work)
{
    std::lock_guard lock(QueueMutex());
    Queue().push_back(std::move(work));
}

int MainThread::Drain()
{
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(QueueMutex());
        // Swapped out so that work may Post again without deadlock; such work waits for the next
        // Drain.
        batch.swap(Queue());
    }
    for (auto& work : batch)
        work();
    return static_cast<int>(batch.size());
}

bool MainThread::HasPending()
{
    std::lock_guard lock(QueueMutex());
    return !Queue().empty();
}

} // namespace engine
