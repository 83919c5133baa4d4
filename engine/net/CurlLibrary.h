#pragma once

// libcurl as the HTTP client reaches it: loaded when first needed, not by the program loader.
// Loading libcurl maps and relocates some thirty libraries (TLS, Kerberos, LDAP, SSH, IDN ...), which
// takes milliseconds; a program can begin that on a helper thread at its start (Preload) while its
// main thread builds its scenes, so that its first request does not wait for it. curl itself is only
// ever called on the main thread, after the load has finished: the helper thread calls nothing but
// the loader and curl_global_init, and Load joins it before any other curl function runs.
//
// Only the HTTP client includes this header: curl stays out of the engine's public headers.

#include <curl/curl.h>

#include <string>

namespace engine
{

struct CurlLibrary
{
    CURLcode (*globalInit)(long flags) = nullptr;
    CURL* (*easyInit)() = nullptr;
    CURLcode (*easySetopt)(CURL* easy, CURLoption option, ...) = nullptr;
    CURLcode (*easyGetinfo)(CURL* easy, CURLINFO info, ...) = nullptr;
    void (*easyCleanup)(CURL* easy) = nullptr;
    const char* (*easyStrerror)(CURLcode code) = nullptr;
    void (*free)(void* pointer) = nullptr;
    CURLM* (*multiInit)() = nullptr;
    CURLMcode (*multiAddHandle)(CURLM* multi, CURL* easy) = nullptr;
    CURLMcode (*multiRemoveHandle)(CURLM* multi, CURL* easy) = nullptr;
    CURLMcode (*multiPerform)(CURLM* multi, int* running) = nullptr;
    CURLMcode (*multiPoll)(CURLM* multi, curl_waitfd* extra, unsigned count, int milliseconds,
                           int* events) = nullptr;
    CURLMsg* (*multiInfoRead)(CURLM* multi, int* left) = nullptr;
    CURLMcode (*multiCleanup)(CURLM* multi) = nullptr;
    curl_slist* (*slistAppend)(curl_slist* list, const char* text) = nullptr;
    void (*slistFreeAll)(curl_slist* list) = nullptr;
    CURLU* (*url)() = nullptr;
    void (*urlCleanup)(CURLU* url) = nullptr;
    CURLUcode (*urlSet)(CURLU* url, CURLUPart part, const char* text, unsigned flags) = nullptr;
    CURLUcode (*urlGet)(const CURLU* url, CURLUPart part, char** text, unsigned flags) = nullptr;

    // The shared object's name (its soname: the one the development package links against).
    static constexpr const char* kFileName = "libcurl.so.4";

    // Begins loading libcurl on a helper thread; does nothing once a load has begun or finished.
    static void Preload();

    // The loaded library, with curl_global_init done: waits for a preload under way, or loads it here.
    // Null when libcurl cannot be loaded (missing, or without one of the functions above); `error`
    // then says why. The outcome is kept: every later call answers the same.
    static const CurlLibrary* Load(std::string* error = nullptr);

    // The loaded library, for code that runs only once Load has succeeded (a transfer exists).
    static const CurlLibrary& Loaded();

    // What Load does, with a file of the caller's choosing: opens it, fills `library` and runs
    // curl_global_init. False with `error` when the file does not load or lacks a function.
    static bool Open(const char* fileName, CurlLibrary& library, std::string& error);
};

} // namespace engine
