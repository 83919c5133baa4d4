#include "engine/core/Task.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

#include <algorithm>

namespace engine
{

TaskRoot::~TaskRoot()
{
    if (rootFrame)
        rootFrame.destroy();
}

// ---- waits ---------------------------------------------------------------------------------------

void NextFrame::SuspendFrame(TaskRoot& root)
{
    root.wait = TaskRoot::Wait::NextFrame;
    root.frame = Runtime::Current().FrameCount();
}

void EndOfFrame::Suspend(TaskRoot& root)
{
    root.wait = TaskRoot::Wait::EndOfFrame;
    root.frame = Runtime::Current().FrameCount();
}

void WaitSeconds::Suspend(TaskRoot& root, double seconds, bool realtime)
{
    auto& runtime = Runtime::Current();
    root.wait = realtime ? TaskRoot::Wait::RealSeconds : TaskRoot::Wait::Seconds;
    root.until = (realtime ? runtime.RealtimeSinceStart() : runtime.TimeSinceStart()) + seconds;
    root.frame = runtime.FrameCount();
}

// ---- handle --------------------------------------------------------------------------------------

bool TaskHandle::IsRunning() const
{
    auto root = _root.lock();
    return root && !root->finished && !root->stopped;
}

bool TaskHandle::IsPaused() const
{
    auto root = _root.lock();
    return root && root->paused && !root->finished && !root->stopped;
}

void TaskHandle::Stop()
{
    if (auto root = _root.lock())
        TaskScheduler::Stop(*root);
}

void TaskHandle::Pause()
{
    if (auto root = _root.lock())
        root->paused = true;
}

void TaskHandle::Resume()
{
    if (auto root = _root.lock())
        root->paused = false;
}

// ---- scheduler -----------------------------------------------------------------------------------

TaskScheduler::~TaskScheduler() { StopAll(); }

void TaskScheduler::Stop(TaskRoot& root)
{
    if (root.stopped || root.finished)
        return;
    root.stopped = true;
    // A task that stops itself (or whose owner it destroys) is still on the machine stack: its frames
    // go when the driver loop regains control.
    if (!root.running && root.rootFrame)
    {
        root.stack.clear();
        auto frame = std::exchange(root.rootFrame, {});
        frame.destroy();
    }
}

TaskHandle TaskScheduler::Start(Task<void> task, Component* owner)
{
    auto handle = task.Release();
    if (!handle)
        return {};
    auto root = std::make_shared<TaskRoot>();
    handle.promise().root = root.get();
    root->rootFrame = handle;
    root->rootPromise = &handle.promise();
    root->stack.push_back(handle);
    if (owner)
    {
        root->owner = owner;
        root->hasOwner = true;
    }
    _roots.push_back(root);
    Drive(root);
    return TaskHandle(root);
}

void TaskScheduler::Drive(const std::shared_ptr<TaskRoot>& root)
{
    if (root->running || root->finished || root->stopped)
        return;
    root->running = true;
    while (!root->stack.empty())
    {
        if (root->stopped || root->paused)
            break;
        if (root->hasOwner && !root->owner)
        {
            root->stopped = true;
            break;
        }
        auto frame = root->stack.back();
        root->wait = TaskRoot::Wait::None;
        frame.resume();
        if (root->wait == TaskRoot::Wait::Child)
            continue;
        if (root->wait != TaskRoot::Wait::None)
            break;
        // The innermost frame finished and popped itself: its caller resumes next.
    }
    root->running = false;

    if (root->stack.empty() && !root->stopped)
    {
        root->finished = true;
        if (root->rootPromise && root->rootPromise->error)
        {
            try
            {
                std::rethrow_exception(root->rootPromise->error);
            }
            catch (const std::exception& e)
            {
                Log::Error(std::string("Task failed: ") + e.what());
            }
            catch (...)
            {
                Log::Error("Task failed with an unknown exception");
            }
        }
    }
    if ((root->finished || root->stopped) && root->rootFrame)
    {
        root->stack.clear();
        auto frame = std::exchange(root->rootFrame, {});
        frame.destroy();
    }
}

void TaskScheduler::RunPass(long long frame, double time, double realTime)
{
    const auto snapshot = _roots;
    for (const auto& root : snapshot)
    {
        if (root->finished || root->stopped || root->paused || root->running)
            continue;
        if (root->hasOwner && !root->owner)
        {
            Stop(*root);
            continue;
        }
        bool ready = false;
        switch (root->wait)
        {
        case TaskRoot::Wait::NextFrame:
            ready = frame > root->frame;
            break;
        case TaskRoot::Wait::Seconds:
            ready = frame > root->frame && time + 1e-9 >= root->until;
            break;
        case TaskRoot::Wait::RealSeconds:
            ready = frame > root->frame && realTime + 1e-9 >= root->until;
            break;
        case TaskRoot::Wait::Until:
            try
            {
                ready = root->predicate && root->predicate();
            }
            catch (const std::exception& e)
            {
                Log::Error(std::string("Task wait condition failed: ") + e.what());
                Stop(*root);
            }
            break;
        default:
            break;
        }
        if (ready)
        {
            root->predicate = nullptr;
            Drive(root);
        }
    }
    Compact();
}

void TaskScheduler::RunEndOfFrame()
{
    const auto snapshot = _roots;
    for (const auto& root : snapshot)
        if (!root->finished && !root->stopped && !root->paused && !root->running &&
            root->wait == TaskRoot::Wait::EndOfFrame)
        {
            if (root->hasOwner && !root->owner)
                Stop(*root);
            else
                Drive(root);
        }
    Compact();
}

void TaskScheduler::StopOwnedBy(const Component* owner)
{
    for (const auto& root : _roots)
        if (root->hasOwner && (root->owner.Get() == owner || !root->owner))
            Stop(*root);
}

void TaskScheduler::StopAll()
{
    const auto snapshot = _roots;
    for (const auto& root : snapshot)
        Stop(*root);
    Compact();
}

int TaskScheduler::RunningCount() const
{
    return static_cast<int>(
        std::count_if(_roots.begin(), _roots.end(), [](const auto& r) { return !r->finished && !r->stopped; }));
}

void TaskScheduler::Compact()
{
    std::erase_if(_roots, [](const std::shared_ptr<TaskRoot>& r) {
        return (r->finished || r->stopped) && !r->running;
    });
}

} // namespace engine
