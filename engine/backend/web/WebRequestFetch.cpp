// The browser's http(s) transfers: the page's fetch streams the body into a queue on the page's
// side, and Poll takes what has arrived once a frame. The errors read as the desktop's.
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <unistd.h>

#include "engine/content/WebRequest.h"

// Starts a transfer on the page's side; its id. The page keeps the received pieces, the status,
// the expected size and the outcome until Poll takes them.
EM_JS(int, nb_fetch_start,
      (const char* url, const char* body, int bodyLen, const char* contentType, double maxBytes), {
        const t = {chunks : [], received : 0, total : 0, status : 0, done : false, error : ""};
        const fetches = Module.nbFetches || (Module.nbFetches = {next : 1, live : {}});
        const id = fetches.next++;
        fetches.live[id] = t;
        t.abort = new AbortController();
        const init = {signal : t.abort.signal, credentials : "omit", redirect : "follow"};
        if (body) {
          init.method = "POST";
          init.body = HEAPU8.slice(body, body + bodyLen);
          init.headers = {"Content-Type" : UTF8ToString(contentType)};
        }
        const end = (error) = > {
          if (t.done) return;
          t.error = error;
          t.done = true;
          if (error) t.abort.abort();
        };
        fetch(UTF8ToString(url), init)
            .then(async(r) = >
                             {
                               t.status = r.status;
                               if (r.status >= 400) return end("HTTP " + r.status);
                               // A compressed body's length says nothing about the bytes the page
                               // will see.
                               const coding = r.headers.get("Content-Encoding");
                               const length = Number(r.headers.get("Content-Length") || 0);
                               if (!coding || coding == "identity") t.total = length;
                               if (t.total > maxBytes) return end("too large");
                               const reader = r.body.getReader();
                               for (;;) {
                                 const part = await reader.read();
                                 if (t.done) return;
                                 if (part.done) break;
                                 t.received += part.value.length;
                                 if (t.received > maxBytes) return end("too large");
                                 t.chunks.push(part.value);
                               }
                               end(t.total && t.received != t.total ? "truncated" : "");
                             })
            .catch(() = > end(t.abort.signal.aborted ? "aborted" : "Couldn't connect to server"));
        return id;
      });

// Copies what arrived into `into` (at most `room` bytes); the number of bytes copied.
EM_JS(int, nb_fetch_take, (int id, uint8_t* into, int room), {
  const t = Module.nbFetches.live[id];
  let at = 0;
  while (t && t.chunks.length && at < room) {
    const c = t.chunks[0];
    const n = Math.min(c.length, room - at);
    HEAPU8.set(c.subarray(0, n), into + at);
    at += n;
    if (n == c.length)
      t.chunks.shift();
    else
      t.chunks[0] = c.subarray(n);
  }
  return at;
});

// Bytes waiting to be taken, counted so far, expected (0 unknown), the status, whether it ended.
EM_JS(void, nb_fetch_state, (int id, double* state), {
  const t = Module.nbFetches.live[id];
  let waiting = 0;
  for (let i = 0; i < t.chunks.length; i++) waiting += t.chunks[i].length;
  HEAPF64.set([ waiting, t.received, t.total, t.status, t.done && !t.chunks.length ? 1 : 0 ],
              state >> 3);
});

// The outcome's error text into `into` ("" when it went well).
EM_JS(void, nb_fetch_error, (int id, char* into, int room),
      { stringToUTF8(Module.nbFetches.live[id].error, into, room); });

EM_JS(void, nb_fetch_end, (int id), {
  const t = Module.nbFetches.live[id];
  if (t && !t.done) t.abort.abort();
  delete Module.nbFetches.live[id];
});

namespace engine {

struct WebRequest::Transfer {
  int id = 0;
  ~Transfer() {
    if (id) nb_fetch_end(id);
  }
};

bool WebRequest::IsReady() {
  return true;
}

WebRequest::WebRequest() = default;

WebRequest::~WebRequest() {
  if (fd_ >= 0) ::close(fd_);
}

void WebRequest::EndTransfer() {
  transfer_.reset();
}

void WebRequest::StartHttp() {
  transfer_ = std::make_unique<Transfer>();
  transfer_->id = nb_fetch_start(url_.c_str(), nullptr, 0, nullptr, static_cast<double>(maxBytes_));
}

void WebRequest::StartPost(const std::string& contentType) {
  transfer_ = std::make_unique<Transfer>();
  // An empty body is still a body: the page's side needs a non-null pointer to send it.
  static const char kNothing = 0;
  transfer_->id = nb_fetch_start(url_.c_str(), postBody_.empty() ? &kNothing : postBody_.data(),
                                 static_cast<int>(postBody_.size()), contentType.c_str(),
                                 static_cast<double>(maxBytes_));
}

void WebRequest::PollHttp() {
  double state[5] = {};
  nb_fetch_state(transfer_->id, state);
  size_t waiting = static_cast<size_t>(state[0]);
  received_ = static_cast<size_t>(state[1]);
  if (state[2] > 0 && expected_ == 0) {
    expected_ = static_cast<uint64_t>(state[2]);
    data_.reserve(expected_);
  }
  status_ = static_cast<long>(state[3]);
  if (waiting > 0) {
    size_t at = data_.size();
    data_.resize(at + waiting);
    data_.resize(at + static_cast<size_t>(nb_fetch_take(transfer_->id, data_.data() + at,
                                                        static_cast<int>(waiting))));
  }
  if (state[4] == 0) return;
  char error[128] = {};
  nb_fetch_error(transfer_->id, error, sizeof error);
  if (error[0]) {
    Fail(error);
  } else {
    EndTransfer();
    done_ = true;
  }
}

}  // namespace engine
#endif
