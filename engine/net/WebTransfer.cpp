// The desktop transport: libcurl's multi interface on one worker thread.
#include "engine/net/WebJob.h"

#include "engine/io/Log.h"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>

namespace engine {

// libcurl holds raw pointers to `errorBuffer` and the job while the transfer runs, so neither may
// move; the vectors therefore keep each Transfer behind a unique_ptr, and `job` is taken out only
// when the transfer ends.
struct WebClient::Transfer {
    std::unique_ptr<Job> job;
    CURL* easy = nullptr;
    char errorBuffer[CURL_ERROR_SIZE] = {};
};

namespace {

std::once_flag curlInit;

}  // namespace

std::size_t WebClient::AppendBody(char* data, std::size_t size, std::size_t count, void* user) {
    // Returning less than given ends the transfer.
    const std::size_t more = size * count;
    return static_cast<Job*>(user)->AppendBody(reinterpret_cast<const std::byte*>(data), more) ? more : 0;
}

WebClient::WebClient(WebClientOptions options, MainThreadQueue& mainThread)
    : options(options), mainThread(mainThread), offline(options.offline) {
    // One global set-up serves the whole process, however many clients are made.
    std::call_once(curlInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    multi = curl_multi_init();
    // Started last, because Loop uses `multi` at once.
    worker = std::thread([this] { Loop(); });
}

WebClient::~WebClient() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    // Ends a poll that could otherwise last a second. The handle is cleaned up only after the
    // join, when Loop can no longer use it.
    curl_multi_wakeup(static_cast<CURLM*>(multi));
    worker.join();
    curl_multi_cleanup(static_cast<CURLM*>(multi));
}

void WebClient::Enqueue(std::unique_ptr<Job> job) {
    {
        std::lock_guard lock(mutex);
        submitted.push_back(std::move(job));
    }
    // One of the multi calls libcurl allows from another thread; without it a new job could wait
    // out the 1000 ms poll.
    curl_multi_wakeup(static_cast<CURLM*>(multi));
}

void WebClient::Loop() {
    auto* m = static_cast<CURLM*>(multi);
    std::vector<std::unique_ptr<Transfer>> running;
    const auto stopTransfer = [&](std::size_t i) {
        curl_multi_remove_handle(m, running[i]->easy);
        curl_easy_cleanup(running[i]->easy);
        // The job is still here only at shutdown; on an abort or a normal end the caller has taken
        // it and removes the file itself.
        if (running[i]->job) running[i]->job->RemoveBodyFile();
        running.erase(running.begin() + static_cast<std::ptrdiff_t>(i));
    };
    for (;;) {
        std::vector<std::unique_ptr<Job>> fresh;
        {
            std::lock_guard lock(mutex);
            if (stopping) break;
            fresh.swap(submitted);
        }
        for (auto& job : fresh) Start(std::move(job), running);

        // Backwards, so that erasing entry i leaves the indexes still to visit unchanged. A
        // transfer just added and already aborted stops here, before curl_multi_perform sends
        // anything for it.
        for (std::size_t i = running.size(); i-- > 0;) {
            if (!running[i]->job->request->abortRequested) continue;
            std::unique_ptr<Job> job = std::move(running[i]->job);
            stopTransfer(i);
            job->RemoveBodyFile();
            job->Fail(WebResult::ConnectionError, "Request aborted");
            Deliver(*job);
        }

        int stillRunning = 0;
        curl_multi_perform(m, &stillRunning);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(m, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            auto found = std::find_if(running.begin(), running.end(), [&](const auto& t) { return t->easy == message->easy_handle; });
            if (found == running.end()) continue;
            Transfer& transfer = **found;
            Job& job = *transfer.job;
            curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &job.status);
            // Closed before the checks, so a flush that fails is seen in bodyWriteError and Finish
            // opens a complete file.
            job.CloseBodyFile();
            // A transfer stopped by AppendBody ends in libcurl as a write error, so our own
            // reasons are tested before its result; otherwise both would read as a generic
            // failure.
            if (job.bodyTooLong || message->data.result == CURLE_FILESIZE_EXCEEDED) {
                job.body.clear();
                job.Fail(WebResult::DataProcessingError, job.TooLongMessage());
            } else if (!job.bodyWriteError.empty()) {
                job.Fail(WebResult::ConnectionError, fmt::format("Cannot keep the download in {}: {}", job.downloadFolder.string(), job.bodyWriteError));
            } else if (message->data.result != CURLE_OK) {
                job.Fail(WebResult::ConnectionError,
                         transfer.errorBuffer[0] ? transfer.errorBuffer : curl_easy_strerror(message->data.result));
            } else if (job.status < 200 || job.status > 299) {
                job.Fail(WebResult::ProtocolError, fmt::format("HTTP error {}", job.status));
            }
            // `message` and `transfer` are no longer valid once stopTransfer has run, so the job
            // is taken out first and both are read before this point.
            std::unique_ptr<Job> finished = std::move(transfer.job);
            stopTransfer(static_cast<std::size_t>(found - running.begin()));
            // Finish may still turn the success into a failure. The file is removed only
            // afterwards, because Finish opens it and may hand it to the cache.
            if (finished->result == WebResult::Success) Finish(*finished);
            finished->RemoveBodyFile();
            Deliver(*finished);
        }
        // Short waits while transfers run, so an abort is noticed promptly.
        curl_multi_poll(m, nullptr, 0, running.empty() ? 1000 : 50, nullptr);
    }
    for (std::size_t i = running.size(); i-- > 0;) stopTransfer(i);
}

void WebClient::Start(std::unique_ptr<Job> job, std::vector<std::unique_ptr<Transfer>>& running) {
    if (StartWithoutNetwork(*job)) return;
    if (job->kind == WebRequestKind::Bundle && !job->OpenBodyFile()) {
        Deliver(*job);
        return;
    }
    auto transfer = std::make_unique<Transfer>();
    CURL* easy = curl_easy_init();
    transfer->easy = easy;
    curl_easy_setopt(easy, CURLOPT_URL, job->url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects are held to the same schemes, so a server cannot lead a request to a local file.
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "Nivetta/0.1");
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(job->timeoutSeconds * 1000));
    // Connecting is never given longer than the whole transfer: a 3 s request with the default 10
    // s connect limit gets 3000 ms.
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS,
                     static_cast<long>(std::min(job->timeoutSeconds, options.connectTimeoutSeconds) * 1000));
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorBuffer);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, AppendBody);
    // Moving the unique_ptr below leaves the Job at the same address, so this pointer stays valid.
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, job.get());
    // An announced Content-Length over the limit ends the request before any of the body arrives.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(MaxBodyBytes(job->kind)));
    transfer->job = std::move(job);
    curl_multi_add_handle(static_cast<CURLM*>(multi), easy);
    running.push_back(std::move(transfer));
}

}  // namespace engine
