/*
 * Runs coroutines as tasks on the frame loop. Start wraps a coroutine in a TaskRoot and hands it
 * to Drive, which resumes the innermost frame on the root's stack until something waits. The wait
 * types write their condition into the root; RunPass and RunEndOfFrame test it later and call
 * Drive again. Ended roots stay listed, marked finished or stopped, until Compact drops them.
 * Coroutine frames get their memory from a pool that recycles blocks by size on one thread.
 */
#include "engine/core/Task.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

#include "engine/core/StaticState.h"

#include <algorithm>
#include <array>
#include <new>
#include <thread>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#else
// Outside sanitizer builds these only evaluate their arguments, so Poison and Unpoison do nothing
// yet still use their parameters.
#define ASAN_POISON_MEMORY_REGION(address, size) ((void)(address), (void)(size))
#define ASAN_UNPOISON_MEMORY_REGION(address, size) ((void)(address), (void)(size))
#endif

namespace engine
{

// ---- frame memory ----------------------------------------------------------------------------------

namespace
{

// Sizes are rounded up to the grain; frames larger than the largest class, and frames beyond the number
// kept per class, go to and from the global heap. Under the address sanitizer a kept block is poisoned
// until it is handed out again, so that a frame used after its task ended is still caught.
constexpr std::size_t kFrameGrain = 64;
constexpr std::size_t kLargestPooledFrame = 4096;
// Bounds what the pool can hold: 64 blocks in each of 64 classes, about 8.5 million bytes at
// worst.
constexpr std::size_t kFramesKeptPerClass = 64;

// Serves the thread that made it (the main thread, where tasks run); any other thread's frames go to
// the heap, with the same rounding, so that every block fits its class whoever frees it.
class FramePool
{
public:
    void* Take(std::size_t size)
    {
        const std::size_t index = ClassOf(size);
        if (index < kClasses && _free[index] != nullptr && std::this_thread::get_id() == _owner)
        {
            Block* block = _free[index];
            Unpoison(block, index);
            _free[index] = block->next;
            --_kept[index];
            return block;
        }
        return ::operator new(index < kClasses ? (index + 1) * kFrameGrain : size);
    }

    // The size must fall in the same class as the one given to Take, since it alone decides which
    // list the block joins.
    void Give(void* frame, std::size_t size) noexcept
    {
        const std::size_t index = ClassOf(size);
        if (index >= kClasses || _kept[index] >= kFramesKeptPerClass || std::this_thread::get_id() != _owner)
        {
            ::operator delete(frame);
            return;
        }
        auto* block = static_cast<Block*>(frame);
        block->next = _free[index];
        Poison(block, index);
        _free[index] = block;
        ++_kept[index];
    }

    // Frees idle blocks only. Frames still in use are on no list, and may come back through Give
    // afterwards.
    void Release() noexcept
    {
        if (std::this_thread::get_id() != _owner)
            return;
        for (std::size_t index = 0; index < kClasses; ++index)
        {
            while (Block* block = _free[index])
            {
                Unpoison(block, index);
                _free[index] = block->next;
                ::operator delete(block);
            }
            _kept[index] = 0;
        }
    }

private:
    // The link lives in the first bytes of the idle block itself, so the lists need no memory of
    // their own.
    struct Block
    {
        Block* next;
    };
    static constexpr std::size_t kClasses = kLargestPooledFrame / kFrameGrain;
    // Sizes 1 to 64 give class 0 and 65 gives class 1; 4096 gives 63, the last class, and 4097
    // gives 64, which means the heap. Zero is handled apart because size - 1 would wrap round.
    static std::size_t ClassOf(std::size_t size) { return size == 0 ? 0 : (size - 1) / kFrameGrain; }

    // All of a kept block but its link, which the leak checker follows from block to block.
    static void Poison(Block* block, std::size_t index)
    {
        ASAN_POISON_MEMORY_REGION(block + 1, (index + 1) * kFrameGrain - sizeof(Block));
    }
    static void Unpoison(Block* block, std::size_t index)
    {
        ASAN_UNPOISON_MEMORY_REGION(block + 1, (index + 1) * kFrameGrain - sizeof(Block));
    }

    // Set when Pool() is first called, so the thread that makes that call becomes the owner.
    std::thread::id _owner = std::this_thread::get_id();
    std::array<Block*, kClasses> _free{};
    std::array<std::size_t, kClasses> _kept{};
};

FramePool& Pool()
{
    // Never destroyed: frames may still end in static destructors at exit.
    static FramePool* pool = new FramePool;
    return *pool;
}

void ReleaseFramePool()
{
    Pool().Release();
}

} // namespace

// Lets StaticState::ResetAll, or a reset of the engine layer, empty the pool.
VOR_REGISTER_STATICS("engine::TaskFrames", StaticState::Layer::Engine, &ReleaseFramePool)

void* detail::AllocateFrame(std::size_t size)
{
    return Pool().Take(size);
}

void detail::FreeFrame(void* frame, std::size_t size) noexcept
{
    Pool().Give(frame, size);
}

TaskRoot::~TaskRoot()
{
    // Stop and Drive empty rootFrame before they destroy the frame, so this acts only on a root
    // that neither of them has ended.
    if (rootFrame)
        rootFrame.destroy();
}

// ---- waits ---------------------------------------------------------------------------------------

void NextFrame::SuspendFrame(TaskRoot& root)
{
    root.wait = TaskRoot::Wait::NextFrame;
    // RunPass wants a later frame than this one: a task that suspends in frame 10 resumes at the
    // earliest when the pass is given frame 11, never twice in one pass.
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
    // The deadline is fixed on the chosen clock: 1.5 seconds asked for at time 12.0 gives 13.5. A
    // zero or negative wait still lasts until a later frame, because RunPass checks the frame as
    // well.
    root.until = (realtime ? runtime.RealtimeSinceStart() : runtime.TimeSinceStart()) + seconds;
    root.frame = runtime.FrameCount();
}

// ---- handle --------------------------------------------------------------------------------------

bool TaskHandle::IsRunning() const
{
    // The handle does not keep the root alive, so a task that is already gone reads as not
    // running. A paused task still counts as running.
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
    // Only sets a flag. A deadline is not moved, so a timed wait that runs out during the pause
    // ends in the first pass after Resume.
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
        // The handle is taken out before the frame is destroyed: destructors of the task's locals
        // run here and may call Stop again, which must not find the frame a second time.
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
        // Kept apart from owner, which turns false once the component is gone; this flag tells a
        // task that lost its owner from one that never had any.
        root->hasOwner = true;
    }
    _roots.push_back(root);
    // The task runs up to its first wait before Start returns, so the handle may already refer to
    // a finished task.
    Drive(root);
    return TaskHandle(root);
}

void TaskScheduler::Drive(const std::shared_ptr<TaskRoot>& root)
{
    // The running test keeps code inside a task from resuming that same task, since resuming a
    // coroutine that is not suspended is undefined.
    if (root->running || root->finished || root->stopped)
        return;
    root->running = true;
    // When a parent awaits a child, the child is on top of the stack and runs next; once it
    // finishes and pops itself, the parent resumes in this same call, with no frame in between.
    while (!root->stack.empty())
    {
        if (root->stopped || root->paused)
            break;
        // Checked before each resume, because the frame that just ran may have destroyed the
        // owner.
        if (root->hasOwner && !root->owner)
        {
            root->stopped = true;
            break;
        }
        auto frame = root->stack.back();
        // Cleared first so that the value read after resume() comes from this run: None then means
        // that the frame finished.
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
                // An exception_ptr can only be read by rethrowing it. The error is logged and ends
                // here, so one failed task does not interrupt the pass that drives the others.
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
    // Also completes a Stop that arrived while the task was running. It has to follow the logging
    // above, because rootPromise points into the frame destroyed here.
    if ((root->finished || root->stopped) && root->rootFrame)
    {
        root->stack.clear();
        auto frame = std::exchange(root->rootFrame, {});
        frame.destroy();
    }
}

std::vector<std::shared_ptr<TaskRoot>> TaskScheduler::TakeSnapshot()
{
    // Reuses the buffer of the last pass. The copied shared pointers keep each root alive and the
    // walk intact while resumed tasks start others or change _roots.
    std::vector<std::shared_ptr<TaskRoot>> snapshot = std::move(_spareSnapshot);
    snapshot.assign(_roots.begin(), _roots.end());
    return snapshot;
}

void TaskScheduler::GiveBackSnapshot(std::vector<std::shared_ptr<TaskRoot>> snapshot)
{
    // Emptied before it is stored, so that the spare buffer keeps its capacity but does not hold
    // ended roots alive.
    snapshot.clear();
    _spareSnapshot = std::move(snapshot);
}

void TaskScheduler::RunPass(long long frame, double time, double realTime)
{
    auto snapshot = TakeSnapshot();
    for (const auto& root : snapshot)
    {
        // Read at each root's turn, so a task that an earlier one stopped or paused in this pass
        // is skipped.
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
            // The small tolerance absorbs rounding in the summed frame times: with a deadline of
            // 1.0, a time of 0.9999999999 already counts.
            ready = frame > root->frame && time + 1e-9 >= root->until;
            break;
        case TaskRoot::Wait::RealSeconds:
            ready = frame > root->frame && realTime + 1e-9 >= root->until;
            break;
        case TaskRoot::Wait::Until:
            try
            {
                // Polled in every pass, with no check for a later frame. If it throws a standard
                // exception, the task is stopped and ready stays false.
                ready = root->predicate && root->predicate();
            }
            catch (const std::exception& e)
            {
                Log::Error(std::string("Task wait condition failed: ") + e.what());
                Stop(*root);
            }
            break;
        case TaskRoot::Wait::Ready:
            ready = root->ready(root->readyState.get());
            break;
        // Tasks waiting for the end of the frame land here and are left to RunEndOfFrame.
        default:
            break;
        }
        if (ready)
        {
            // Cleared before Drive, because the resumed code may store its next condition in these
            // same fields and clearing them afterwards would wipe it.
            root->predicate = nullptr;
            root->readyState.reset();
            Drive(root);
        }
    }
    Compact();
    GiveBackSnapshot(std::move(snapshot));
}

void TaskScheduler::RunEndOfFrame()
{
    // Most frames have no task waiting for their end: then there is nothing to walk.
    if (std::none_of(_roots.begin(), _roots.end(),
                     [](const std::shared_ptr<TaskRoot>& root) { return root->wait == TaskRoot::Wait::EndOfFrame; }))
    {
        // Still needed here, since tasks stopped or finished outside a pass leave their roots in
        // the list.
        Compact();
        return;
    }
    // Each root is visited once, so a task that waits for the end of the frame again as it resumes
    // stays suspended until the next call.
    auto snapshot = TakeSnapshot();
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
    GiveBackSnapshot(std::move(snapshot));
}

void TaskScheduler::StopOwnedBy(const Component* owner)
{
    // Stops tasks whose owner has already gone as well as those of the given one. Their roots stay
    // listed until the next Compact.
    for (const auto& root : _roots)
        if (root->hasOwner && (root->owner.Get() == owner || !root->owner))
            Stop(*root);
}

void TaskScheduler::StopAll()
{
    // Walks a copy, because destroying frames runs destructors that may start tasks and so change
    // _roots.
    const auto snapshot = _roots;
    for (const auto& root : snapshot)
        Stop(*root);
    Compact();
}

int TaskScheduler::RunningCount() const
{
    // Paused tasks are counted too.
    return static_cast<int>(
        std::count_if(_roots.begin(), _roots.end(), [](const auto& r) { return !r->finished && !r->stopped; }));
}

void TaskScheduler::Compact()
{
    // A stopped root that is still running is kept: Drive has yet to destroy its frame, and a
    // later Compact removes it.
    std::erase_if(_roots, [](const std::shared_ptr<TaskRoot>& r) {
        return (r->finished || r->stopped) && !r->running;
    });
}

} // namespace engine
