// Replays a recorded sequence of HTTPS requests with bare libcurl on one handle, from a fresh
// process: the baseline that the game's start-up is measured beside.
//
//   bare_curl_replay FILE
//
// FILE: "port ca-file" on the first line, then per request a line "METHOD URL HEADER-COUNT
// BODY-LENGTH", that many header lines, and the body's bytes followed by a newline. Every host
// goes to 127.0.0.1:port. Exits 0 when every request got an answer.
#include <curl/curl.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace
{

struct Request
{
    std::string method;
    std::string url;
    std::vector<std::string> headers;
    std::string body;
};

// Reporting the full size tells libcurl that the data was taken; a smaller number would abort the
// transfer. Without this callback the bodies would go to standard output.
size_t Discard(char*, size_t size, size_t count, void*)
{
    return size * count;
}

std::string HostOf(const std::string& url)
{
    const std::size_t start = url.find("://") + 3;
    return url.substr(start, url.find('/', start) - start);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: bare_curl_replay FILE\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    int port = 0;
    std::string caFile;
    std::string line;
    if (!std::getline(in, line) || !(std::istringstream(line) >> port >> caFile))
    {
        std::cerr << "bare_curl_replay: no port and CA file in " << argv[1] << "\n";
        return 2;
    }
    std::vector<Request> requests;
    // An empty line or the end of the file ends the list of requests.
    while (std::getline(in, line) && !line.empty())
    {
        Request request;
        std::size_t headerCount = 0;
        std::size_t bodyLength = 0;
        if (!(std::istringstream(line) >> request.method >> request.url >> headerCount >> bodyLength))
            return 2;
        for (std::size_t i = 0; i < headerCount && std::getline(in, line); ++i)
            request.headers.push_back(line);
        // The body is read by its length, since it may itself contain newlines; the getline after
        // it takes the newline that closes the record.
        request.body.resize(bodyLength);
        in.read(request.body.data(), static_cast<std::streamsize>(bodyLength));
        std::getline(in, line);
        requests.push_back(std::move(request));
    }

    curl_global_init(CURL_GLOBAL_DEFAULT);
    CURL* curl = curl_easy_init();
    curl_slist* connectTo = nullptr;
    std::set<std::string> hosts;
    for (const Request& request : requests)
        if (hosts.insert(HostOf(request.url)).second)
            connectTo = curl_slist_append(
                connectTo, (HostOf(request.url) + ":443:127.0.0.1:" + std::to_string(port)).c_str());
    curl_easy_setopt(curl, CURLOPT_CONNECT_TO, connectTo);
    curl_easy_setopt(curl, CURLOPT_CAINFO, caFile.c_str());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Discard);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 20L);
    int status = 0;
    for (const Request& request : requests)
    {
        // The handle keeps only a pointer to this list, so it must live until the transfer ends,
        // and the next request must set its own before performing.
        curl_slist* headers = nullptr;
        for (const std::string& header : request.headers)
            headers = curl_slist_append(headers, header.c_str());
        curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
        if (request.method == "GET")
        {
            // Options stay on the reused handle, so a GET after a POST must restore the method and
            // clear the custom verb.
            curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
            curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, nullptr);
        }
        else
        {
            // libcurl does not copy the body here; it stays valid because the request outlives the
            // transfer. The explicit size lets a body contain zero bytes.
            curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.c_str());
            curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(request.body.size()));
            curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, request.method.c_str());
        }
        // An HTTP error status still counts as an answer, since only transfer failures give
        // another result. The first failure ends the replay but still reaches the clean-up below.
        const CURLcode result = curl_easy_perform(curl);
        curl_slist_free_all(headers);
        if (result != CURLE_OK)
        {
            std::cerr << "bare_curl_replay: " << request.method << " " << request.url << ": "
                      << curl_easy_strerror(result) << "\n";
            status = 1;
            break;
        }
    }
    // The handle goes before the connect list it points to.
    curl_easy_cleanup(curl);
    curl_slist_free_all(connectTo);
    curl_global_cleanup();
    return status;
}
