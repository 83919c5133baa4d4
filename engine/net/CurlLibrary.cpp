#include "engine/net/CurlLibrary.h"

#include <dlfcn.h>
#include <openssl/rand.h>
#include <sched.h>

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <system_error>
#include <thread>

namespace engine
{

namespace
{

struct LoadState
{
    std::mutex mutex;
    std::thread helper;
    // Set by the helper once it is done (read by the thread that waits for it).
    std::atomic<bool> helperDone = false;
    bool finished = false;
    CurlLibrary library;
    bool usable = false;
    std::string error;

    // A process that ends before its first request (a refused option) still waits for the helper:
    // a thread left running at exit would end the process abnormally.
    ~LoadState()
    {
        if (helper.joinable())
            helper.join();
    }
};

LoadState& State()
{
    static LoadState state;
    return state;
}

// Set once the library is usable; read on the main thread only.
const CurlLibrary* loadedLibrary = nullptr;

template <class Function>
bool Resolve(void* handle, const char* fileName, const char* name, Function*& slot, std::string& error)
{
    slot = reinterpret_cast<Function*>(::dlsym(handle, name));
    if (slot == nullptr)
        error = std::string(fileName) + " has no " + name;
    return slot != nullptr;
}

// A new thread starts on its parent's processor and the scheduler leaves it there for longer than a
// load takes, so that both would share one processor: the helper moves to the others it may use.
void LeaveProcessor(int processor)
{
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (processor < 0 || ::sched_getaffinity(0, sizeof allowed, &allowed) != 0 || CPU_COUNT(&allowed) < 2 ||
        !CPU_ISSET(processor, &allowed))
        return;
    CPU_CLR(processor, &allowed);
    ::sched_setaffinity(0, sizeof allowed, &allowed);
}

// Runs on the helper thread or on the caller's, never on both: the state's fields are written here
// and read only after the thread was joined (or on the same thread).
void LoadInto(LoadState& state)
{
    state.usable = CurlLibrary::Open(CurlLibrary::kFileName, state.library, state.error);
}

} // namespace

bool CurlLibrary::Open(const char* fileName, CurlLibrary& c, std::string& error)
{
    // Kept open for the process's life; its symbols stay out of the global scope.
    void* handle = ::dlopen(fileName, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr)
    {
        const char* reason = ::dlerror();
        error = std::string("cannot load ") + fileName + (reason ? std::string(": ") + reason : "");
        return false;
    }
    auto resolve = [&](const char* name, auto*& slot)
    { return Resolve(handle, fileName, name, slot, error); };
    const bool all =
        resolve("curl_global_init", c.globalInit) && resolve("curl_easy_init", c.easyInit) &&
        resolve("curl_easy_setopt", c.easySetopt) && resolve("curl_easy_getinfo", c.easyGetinfo) &&
        resolve("curl_easy_cleanup", c.easyCleanup) && resolve("curl_easy_strerror", c.easyStrerror) &&
        resolve("curl_free", c.free) && resolve("curl_multi_init", c.multiInit) &&
        resolve("curl_multi_add_handle", c.multiAddHandle) &&
        resolve("curl_multi_remove_handle", c.multiRemoveHandle) &&
        resolve("curl_multi_perform", c.multiPerform) && resolve("curl_multi_poll", c.multiPoll) &&
        resolve("curl_multi_info_read", c.multiInfoRead) && resolve("curl_multi_cleanup", c.multiCleanup) &&
        resolve("curl_slist_append", c.slistAppend) && resolve("curl_slist_free_all", c.slistFreeAll) &&
        resolve("curl_url", c.url) && resolve("curl_url_cleanup", c.urlCleanup) &&
        resolve("curl_url_set", c.urlSet) && resolve("curl_url_get", c.urlGet);
    if (!all)
    {
        ::dlclose(handle);
        return false;
    }
    if (const CURLcode code = c.globalInit(CURL_GLOBAL_DEFAULT); code != CURLE_OK)
    {
        error = "curl_global_init failed (" + std::to_string(static_cast<int>(code)) + ")";
        return false;
    }
    return true;
}

void CurlLibrary::Preload()
{
    LoadState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    if (state.finished || state.helper.joinable())
        return;
    try
    {
        state.helper = std::thread(
            [&state, processor = ::sched_getcpu()]
            {
                LeaveProcessor(processor);
                LoadInto(state);
                state.helperDone = true;
            });
    }
    catch (const std::system_error&)
    {
        // No thread to spare: the first request loads the library itself.
    }
}

const CurlLibrary* CurlLibrary::Load(std::string* error)
{
    LoadState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    if (!state.finished)
    {
        if (state.helper.joinable())
        {
            // The first TLS handshake seeds the random generator (libcrypto, loaded with the program):
            // done here while the helper is still busy, the handshake finds it seeded.
            if (!state.helperDone)
                ::RAND_status();
            state.helper.join();
        }
        else
            LoadInto(state);
        state.finished = true;
    }
    if (!state.usable)
    {
        if (error != nullptr)
            *error = state.error;
        return nullptr;
    }
    loadedLibrary = &state.library;
    return loadedLibrary;
}

const CurlLibrary& CurlLibrary::Loaded()
{
    // A caller holding a curl object made it with the library loaded.
    if (loadedLibrary == nullptr && Load() == nullptr)
        std::abort();
    return *loadedLibrary;
}

} // namespace engine
