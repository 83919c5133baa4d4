#pragma once

#include "engine/core/Handle.h"

#include <coroutine>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace engine
{

class Component;
class TaskScheduler;
namespace detail
{
struct PromiseBase;
}

// The chain of frames a root task is awaiting, innermost last. Chains are short (a task and the
// subtask or two it awaits), so the first few entries live in place and a task starts without
// allocating one.
class FrameStack
{
public:
    bool empty() const { return _size == 0; }
    std::size_t size() const { return _size; }
    std::coroutine_handle<> back() const { return _size <= kInPlace ? _inPlace[_size - 1] : _more.back(); }
    void push_back(std::coroutine_handle<> frame)
    {
        if (_size < kInPlace)
            _inPlace[_size] = frame;
        else
            _more.push_back(frame);
        ++_size;
    }
    void pop_back()
    {
        if (_size > kInPlace)
            _more.pop_back();
        --_size;
    }
    void clear()
    {
        _more.clear();
        _size = 0;
    }

private:
    static constexpr std::size_t kInPlace = 4;
    std::coroutine_handle<> _inPlace[kInPlace];
    // Entries beyond the first kInPlace, in order.
    std::vector<std::coroutine_handle<>> _more;
    std::size_t _size = 0;
};

// The scheduler's state for one running root task and the chain of subtasks it is awaiting.
//
// Every resume happens from the scheduler's driver loop (TaskScheduler::Drive): awaiting a subtask
// pushes it onto `stack` and returns to the loop, which resumes the subtask; a finishing subtask pops
// itself and the loop resumes its caller. No coroutine resumes another directly, so a long chain of
// subtasks that finish at once never deepens the machine stack (g++ 12 does not make the symmetric
// transfer form a tail call at low optimisation levels).
class TaskRoot
{
public:
    enum class Wait
    {
        None,      // running, or the innermost coroutine just finished
        Child,     // a subtask was pushed and should run now
        NextFrame, // resume in the task pass of a later frame
        Seconds,   // resume once scaled time reaches `until`
        RealSeconds,
        Until, // resume once `predicate` holds (checked in each task pass)
        Ready, // resume once `ready(readyState)` holds: a future's value has come
        EndOfFrame
    };

    std::coroutine_handle<> rootFrame;
    detail::PromiseBase* rootPromise = nullptr;
    FrameStack stack;
    Wait wait = Wait::None;
    double until = 0;
    long long frame = 0; // frame in which the wait began
    std::function<bool()> predicate;
    // The awaited future's state, held so that it outlives every copy of the future.
    std::shared_ptr<const void> readyState;
    bool (*ready)(const void* state) = nullptr;

    Handle<Component> owner;
    bool hasOwner = false;
    bool running = false;
    bool stopped = false;
    bool paused = false;
    bool finished = false;
    std::exception_ptr error;

    ~TaskRoot();
};

namespace detail
{

// Coroutine frames come from free lists kept per size: tasks start and end by the thousand (one per
// request, per tween wait, per scene load) and their frames come in a few sizes.
void* AllocateFrame(std::size_t size);
void FreeFrame(void* frame, std::size_t size) noexcept;

struct PromiseBase
{
    TaskRoot* root = nullptr;
    std::exception_ptr error;

    static void* operator new(std::size_t size) { return AllocateFrame(size); }
    static void operator delete(void* frame, std::size_t size) noexcept { FreeFrame(frame, size); }

    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter
    {
        bool await_ready() noexcept { return false; }
        template <class P>
        void await_suspend(std::coroutine_handle<P> h) noexcept
        {
            // Pop this frame; the driver loop resumes the caller (or ends the root task).
            TaskRoot* root = h.promise().root;
            if (root && !root->stack.empty())
                root->stack.pop_back();
            if (root)
                root->wait = TaskRoot::Wait::None;
        }
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void unhandled_exception() { error = std::current_exception(); }
};

template <class T>
struct Promise;

} // namespace detail

// A resumable task (C++20 coroutine). Lazily started: it runs when started on a component
// (Component::StartTask), on the runtime (TaskScheduler::Start), or when awaited by another task.
//
// g++ 12 hazards: never write a lambda, or a temporary with a destructor bound to a reference
// parameter, inside a co_await expression (name it first); no capturing coroutine lambdas; no
// reference parameters that outlive the caller's frame.
template <class T = void>
class [[nodiscard]] Task
{
public:
    using promise_type = detail::Promise<T>;
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(Handle h) : _handle(h) {}
    Task(Task&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Task& operator=(Task&& other) noexcept
    {
        if (this != &other)
        {
            Reset();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { Reset(); }

    bool Valid() const { return static_cast<bool>(_handle); }
    Handle Release() { return std::exchange(_handle, {}); }

    struct Awaiter
    {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        template <class P>
        void await_suspend(std::coroutine_handle<P> caller) noexcept
        {
            TaskRoot* root = caller.promise().root;
            child.promise().root = root;
            root->stack.push_back(child);
            root->wait = TaskRoot::Wait::Child;
        }
        T await_resume()
        {
            if (!child)
                throw std::logic_error("awaited an empty task");
            if (child.promise().error)
                std::rethrow_exception(child.promise().error);
            if constexpr (!std::is_void_v<T>)
                return std::move(*child.promise().value);
        }
    };
    Awaiter operator co_await() && { return Awaiter{_handle}; }
    Awaiter operator co_await() & { return Awaiter{_handle}; }

private:
    void Reset()
    {
        if (_handle)
            _handle.destroy();
        _handle = {};
    }
    Handle _handle;
};

namespace detail
{

template <class T>
struct Promise : PromiseBase
{
    std::optional<T> value;
    Task<T> get_return_object() { return Task<T>(std::coroutine_handle<Promise>::from_promise(*this)); }
    template <class U>
    void return_value(U&& v)
    {
        value.emplace(std::forward<U>(v));
    }
};

template <>
struct Promise<void> : PromiseBase
{
    Task<void> get_return_object() { return Task<void>(std::coroutine_handle<Promise>::from_promise(*this)); }
    void return_void() {}
};

template <class P>
TaskRoot& RootOf(std::coroutine_handle<P> h)
{
    return *h.promise().root;
}

} // namespace detail

// A weak handle to a root task: stop it, pause it and resume it where it stands.
class TaskHandle
{
public:
    TaskHandle() = default;
    explicit TaskHandle(std::weak_ptr<TaskRoot> root) : _root(std::move(root)) {}

    // True while the task has neither finished nor been stopped.
    bool IsRunning() const;
    bool IsPaused() const;
    void Stop();
    void Pause();
    void Resume();
    bool operator==(const TaskHandle& other) const { return _root.lock() == other._root.lock(); }

private:
    std::weak_ptr<TaskRoot> _root;
};

// --- waits -------------------------------------------------------------------------------------

// Resumes in the task pass of the next frame.
struct NextFrame
{
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) const
    {
        SuspendFrame(detail::RootOf(h));
    }
    void await_resume() const noexcept {}
    static void SuspendFrame(TaskRoot& root);
};

// Resumes after the end-of-frame flush of the current frame.
struct EndOfFrame
{
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) const
    {
        Suspend(detail::RootOf(h));
    }
    void await_resume() const noexcept {}
    static void Suspend(TaskRoot& root);
};

// Resumes once `seconds` of scaled game time have passed (never in the same frame).
struct WaitSeconds
{
    double seconds;
    explicit WaitSeconds(double s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) const
    {
        Suspend(detail::RootOf(h), seconds, false);
    }
    void await_resume() const noexcept {}
    static void Suspend(TaskRoot& root, double seconds, bool realtime);
};

// Resumes once `seconds` of unscaled time have passed.
struct WaitSecondsRealtime
{
    double seconds;
    explicit WaitSecondsRealtime(double s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) const
    {
        WaitSeconds::Suspend(detail::RootOf(h), seconds, true);
    }
    void await_resume() const noexcept {}
};

// Resumes in the first task pass in which the condition holds (checked at once, too).
struct WaitUntil
{
    std::function<bool()> condition;
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    bool await_ready() const { return condition(); }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h)
    {
        TaskRoot& root = detail::RootOf(h);
        root.wait = TaskRoot::Wait::Until;
        root.predicate = std::move(condition);
    }
    void await_resume() const noexcept {}
};

struct WaitWhile : WaitUntil
{
    explicit WaitWhile(std::function<bool()> c) : WaitUntil([c = std::move(c)] { return !c(); }) {}
};

// A value that a callback delivers later and a task awaits: the bridge from callback-style services
// (HTTP, SDK callbacks) to tasks. Copies share one state.
template <class T>
class Future
{
public:
    Future() : _state(std::make_shared<State>()) {}

    bool IsReady() const { return _state->value.has_value(); }
    void Set(T value) const
    {
        if (!_state->value)
            _state->value.emplace(std::move(value));
    }
    // A callable that sets the value; holds the state, so it may outlive the awaiting task.
    std::function<void(T)> Setter() const
    {
        // Takes the value by reference: the std::function's own parameter is the one copy made.
        return [state = _state](T&& value) {
            if (!state->value)
                state->value.emplace(std::move(value));
        };
    }
    T& Value() const { return *_state->value; }

    bool await_ready() const noexcept { return IsReady(); }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) const
    {
        TaskRoot& root = detail::RootOf(h);
        root.wait = TaskRoot::Wait::Ready;
        root.readyState = _state;
        root.ready = [](const void* state) { return static_cast<const State*>(state)->value.has_value(); };
    }
    T await_resume() const { return std::move(*_state->value); }

private:
    struct State
    {
        std::optional<T> value;
    };
    std::shared_ptr<State> _state;
};

// Runs root tasks: starts them, resumes them when their waits are over, stops them with their owner.
class TaskScheduler
{
public:
    TaskScheduler() = default;
    ~TaskScheduler();
    TaskScheduler(const TaskScheduler&) = delete;
    TaskScheduler& operator=(const TaskScheduler&) = delete;

    // Starts a task with an optional owner; it runs at once up to its first wait.
    TaskHandle Start(Task<void> task, Component* owner = nullptr);
    // Resumes every task whose wait is over (one task pass of a frame).
    void RunPass(long long frame, double time, double realTime);
    void RunEndOfFrame();
    void StopOwnedBy(const Component* owner);
    void StopAll();
    int RunningCount() const;

    static void Stop(TaskRoot& root);

private:
    void Drive(const std::shared_ptr<TaskRoot>& root);
    void Compact();
    // The roots as a pass starts, in a list kept from pass to pass (a pass from inside a pass makes
    // its own): a root stopped and dropped during the pass stays alive until the pass ends.
    std::vector<std::shared_ptr<TaskRoot>> TakeSnapshot();
    void GiveBackSnapshot(std::vector<std::shared_ptr<TaskRoot>> snapshot);

    std::vector<std::shared_ptr<TaskRoot>> _roots;
    std::vector<std::shared_ptr<TaskRoot>> _spareSnapshot;
};

} // namespace engine
