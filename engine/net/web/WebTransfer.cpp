// The browser transport: emscripten_fetch (XMLHttpRequest underneath) on the one thread. Its
// callbacks run from the page's event loop between frames; results are still delivered through
// the MainThreadQueue, at the frame's fixed point, as on the desktop.
#include "engine/net/WebJob.h"

#include <emscripten.h>
#include <emscripten/fetch.h>

#include <algorithm>
#include <cstring>

namespace engine {

struct WebClient::Transfer {
    WebClient* client = nullptr;
    std::unique_ptr<Job> job;
    emscripten_fetch_t* fetch = nullptr;
    bool closing = false;
};

namespace {

// emscripten_fetch_close frees the fetch but leaves its XMLHttpRequest running, whose later events
// would write into the freed memory: the request is stopped and unhooked first.
EM_JS(void, nivetta_fetch_stop, (unsigned id), {
    var xhr = Fetch.xhrs[id - 1];
    if (!xhr) return;
    xhr.onload = xhr.onerror = xhr.onprogress = xhr.onreadystatechange = xhr.ontimeout = null;
    xhr.abort();
});

void Close(emscripten_fetch_t* fetch) {
    nivetta_fetch_stop(fetch->id);
    emscripten_fetch_close(fetch);
}

void CloseSoon(emscripten_fetch_t* fetch) {
    emscripten_async_call([](void* f) { Close(static_cast<emscripten_fetch_t*>(f)); }, fetch, 0);
}

}  // namespace

WebClient::WebClient(WebClientOptions options, MainThreadQueue& mainThread)
    : options(options), mainThread(mainThread), offline(options.offline) {}

WebClient::~WebClient() {
    // Closing a running fetch calls its error handler: it finds no transfer and delivers nothing.
    for (auto& transfer : inFlight) {
        if (!transfer->fetch) continue;
        transfer->fetch->userData = nullptr;
        if (!transfer->closing) Close(transfer->fetch);
    }
    inFlight.clear();
}

void WebClient::Enqueue(std::unique_ptr<Job> job) {
    if (StartWithoutNetwork(*job)) return;
    auto transfer = std::make_unique<Transfer>();
    transfer->client = this;
    transfer->job = std::move(job);

    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = static_cast<unsigned long>(transfer->job->timeoutSeconds * 1000);
    attr.userData = transfer.get();
    // A callback finds its transfer in `fetch->userData`, null once the client is gone.
    static constexpr auto TransferOf = [](emscripten_fetch_t* fetch) { return static_cast<Transfer*>(fetch->userData); };
    // Both ends meet in Completed: the browser reports a 404 as an error too.
    attr.onsuccess = attr.onerror = [](emscripten_fetch_t* fetch) {
        if (Transfer* t = TransferOf(fetch)) t->client->Completed(*t);
    };
    attr.onprogress = [](emscripten_fetch_t* fetch) {
        if (!TransferOf(fetch)) return;
        Transfer& t = *TransferOf(fetch);
        const bool tooLong = fetch->totalBytes > MaxBodyBytes(t.job->kind) ||
                             fetch->dataOffset + fetch->numBytes > MaxBodyBytes(t.job->kind);
        if (tooLong) t.job->bodyTooLong = true;
        if ((tooLong || t.job->request->abortRequested) && !t.closing) {
            // Closed from outside the browser's handler, which still reads the fetch after us.
            t.closing = true;
            CloseSoon(fetch);
        }
    };
    Transfer* raw = transfer.get();
    inFlight.push_back(std::move(transfer));
    raw->fetch = emscripten_fetch(&attr, raw->job->url.c_str());
}

void WebClient::Completed(Transfer& transfer) {
    emscripten_fetch_t* fetch = transfer.fetch;
    Job& job = *transfer.job;
    // No answer: 0 (refused, unreachable, blocked, timed out) or 65535 (closed here).
    const bool answered = fetch->status >= 100 && fetch->status <= 599;
    job.status = answered ? fetch->status : 0;
    if (job.bodyTooLong) {
        job.Fail(WebResult::DataProcessingError, job.TooLongMessage());
    } else if (job.request->abortRequested) {
        job.Fail(WebResult::ConnectionError, "Request aborted");
    } else if (!answered) {
        // The browser tells a page nothing about why.
        job.Fail(WebResult::ConnectionError, fetch->statusText[0] ? fetch->statusText : "Cannot connect to destination host");
    } else if (fetch->status < 200 || fetch->status > 299) {
        job.Fail(WebResult::ProtocolError, fmt::format("HTTP error {}", fetch->status));
    } else {
        const auto* bytes = reinterpret_cast<const std::byte*>(fetch->data);
        job.body.assign(bytes, bytes + fetch->numBytes);
        Finish(job);
    }
    Deliver(job);
    // The fetch is let go after its handler returns; the transfer with it.
    fetch->userData = nullptr;
    if (!transfer.closing) CloseSoon(fetch);
    std::erase_if(inFlight, [&](const auto& t) { return t.get() == &transfer; });
}

}  // namespace engine
