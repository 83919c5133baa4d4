/*
 * Builds the download helpers on top of Send, which each client supplies. The URL overloads first
 * make a GET request with download settings, then take the same path as a caller's own request.
 * For files, the callback is wrapped so that a successful body is written to disk before the
 * caller hears of it.
 */
#include "engine/net/IHttpClient.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace engine
{

namespace
{

// Writes through a temporary file beside the target and renames it into place, so a reader never sees
// half a file and a failed write leaves any earlier file untouched. Returns an error text.
std::string WriteFileAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    namespace fs = std::filesystem;
    // Numbers the temporary files, so two writes to one target in the same process do not share
    // one: "a.png" gets "a.png.part1", then "a.png.part2".
    static std::atomic<unsigned long long> counter{0};
    std::error_code ec;
    fs::path target(path);
    // A path such as "saves/" has no file name and is turned away before any folder is created.
    if (target.empty() || !target.has_filename())
    {
        return "no file name in \"" + path + "\"";
    }
    if (target.has_parent_path())
    {
        fs::create_directories(target.parent_path(), ec);
        if (ec)
        {
            return "cannot create folder \"" + target.parent_path().string() + "\": " + ec.message();
        }
    }
    fs::path temporary = target;
    temporary += ".part" + std::to_string(++counter);
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out)
        {
            return "cannot write \"" + temporary.string() + "\"";
        }
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Closing flushes what is still buffered, so a late failure such as a full disk shows in
        // the check below, before the rename.
        out.close();
        if (!out)
        {
            fs::remove(temporary, ec);
            return "cannot write \"" + temporary.string() + "\"";
        }
    }
    fs::rename(temporary, target, ec);
    if (ec)
    {
        // A separate code keeps the rename's error in ec for the message below.
        std::error_code ignored;
        fs::remove(temporary, ignored);
        return "cannot replace \"" + path + "\": " + ec.message();
    }
    return {};
}

} // namespace

HttpRequest IHttpClient::DownloadRequest(std::string url)
{
    HttpRequest request(HttpRequest::Method::Get, std::move(url));
    // Only the URL overloads get these values; a caller's own request keeps its settings, by
    // default no redirects and 20 seconds.
    request.followRedirects = true;
    request.timeoutSeconds = 60;
    return request;
}

HttpRequestHandle IHttpClient::DownloadBytes(std::string url, Callback callback)
{
    return Send(DownloadRequest(std::move(url)), std::move(callback));
}

HttpRequestHandle IHttpClient::DownloadBytes(HttpRequest request, Callback callback)
{
    return Send(std::move(request), std::move(callback));
}

HttpRequestHandle IHttpClient::DownloadFile(std::string url, std::string path, Callback callback)
{
    return DownloadFile(DownloadRequest(std::move(url)), std::move(path), std::move(callback));
}

HttpRequestHandle IHttpClient::DownloadFile(HttpRequest request, std::string path, Callback callback)
{
    auto onResponse = [path = std::move(path), callback = std::move(callback)](HttpResponse response) {
        // A failed response skips the write, so a server's error page never replaces the target
        // file.
        if (response.Succeeded())
        {
            std::string error = WriteFileAtomically(path, response.body);
            if (error.empty())
            {
                response.filePath = path;
            }
            else
            {
                // A failed write turns the success into an error, while the status, headers and
                // body stay readable.
                response.outcome = HttpResponse::Outcome::DataProcessingError;
                response.error = std::move(error);
            }
        }
        if (callback)
        {
            callback(std::move(response));
        }
    };
    return Send(std::move(request), std::move(onResponse));
}

} // namespace engine
