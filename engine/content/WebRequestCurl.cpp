// The desktop's http(s) transfers: libcurl's multi interface, moved on by Poll without blocking.
#ifndef __EMSCRIPTEN__
#include <curl/curl.h>

#include <chrono>

#include "engine/content/HttpOptions.h"
#include "engine/content/WebRequest.h"

namespace engine {
namespace {

bool GlobalInit() {
  static const bool ok = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  return ok;
}

CURLM* Multi() {
  // One multi handle for the process, like curl's own set-up: transfers share its connections,
  // and a request its caller still holds may outlive the world that started it.
  static CURLM* multi = GlobalInit() ? curl_multi_init() : nullptr;
  return multi;
}

}  // namespace

struct WebRequest::Transfer {
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  ~Transfer() {
    if (easy) {
      if (CURLM* multi = Multi()) curl_multi_remove_handle(multi, easy);
      curl_easy_cleanup(easy);
    }
    if (headers) curl_slist_free_all(headers);
  }

  static size_t OnBody(char* ptr, size_t size, size_t count, void* self) {
    auto* r = static_cast<WebRequest*>(self);
    size_t n = size * count;
    if (r->data_.size() + n > r->maxBytes_) return 0;  // curl ends the transfer with an error
    if (r->data_.empty() && r->expected_ == 0) {
      curl_off_t length = -1;
      curl_easy_getinfo(r->transfer_->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
      if (length > 0) {
        r->expected_ = static_cast<uint64_t>(length);
        if (r->expected_ <= r->maxBytes_) r->data_.reserve(r->expected_);
      }
    }
    r->data_.insert(r->data_.end(), ptr, ptr + n);
    return n;
  }

  static void Finish(WebRequest& r, int code) {
    CURL* e = r.transfer_->easy;
    curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &r.status_);
    if (code == CURLE_WRITE_ERROR || code == CURLE_FILESIZE_EXCEEDED) {
      r.Fail("too large");
    } else if (code != CURLE_OK) {
      r.Fail(curl_easy_strerror(static_cast<CURLcode>(code)));
    } else if (r.status_ >= 400) {
      r.Fail("HTTP " + std::to_string(r.status_));
    } else if (r.expected_ != 0 && r.data_.size() != r.expected_) {
      r.Fail("truncated");
    } else {
      r.transfer_.reset();
      r.done_ = true;
    }
  }
};

bool WebRequest::IsReady() {
  return Multi() != nullptr;
}

void WebRequest::DeleteTransfer::operator()(Transfer* t) const {
  delete t;
}

void WebRequest::StartHttp() {
  transfer_.reset(new Transfer());
  CURL* e = transfer_->easy = curl_easy_init();
  if (!e) {
    Fail("network layer unavailable");
    return;
  }
  SetHttpOnlyOptions(e, url_.c_str(), 5);
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, this);
  curl_easy_setopt(e, CURLOPT_PRIVATE, this);
  curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBytes_));
  curl_easy_setopt(e, CURLOPT_USERAGENT, "numbloom");
  curl_multi_add_handle(Multi(), e);
}

void WebRequest::StartPost(const std::string& contentType) {
  StartHttp();
  if (done_) return;
  CURL* e = transfer_->easy;
  curl_multi_remove_handle(Multi(), e);
  transfer_->headers = curl_slist_append(nullptr, ("Content-Type: " + contentType).c_str());
  curl_easy_setopt(e, CURLOPT_HTTPHEADER, transfer_->headers);
  curl_easy_setopt(e, CURLOPT_POSTFIELDS, postBody_.data());
  curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(postBody_.size()));
  curl_multi_add_handle(Multi(), e);
}

void WebRequest::PollHttp() {
  CURLM* multi = Multi();
  // Keep reading while data flows, within a small slice of the frame: a fast loopback server
  // would otherwise be limited to one socket buffer per frame.
  auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(3);
  do {
    int running = 0;
    size_t before = data_.size();
    curl_multi_perform(multi, &running);
    int queued = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &queued)) {
      if (msg->msg != CURLMSG_DONE) continue;
      // The multi handle is shared: a message may belong to another live request.
      char* owner = nullptr;
      curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &owner);
      if (owner) Transfer::Finish(*reinterpret_cast<WebRequest*>(owner), msg->data.result);
    }
    if (done_ || data_.size() == before) break;
  } while (std::chrono::steady_clock::now() < until);
}

}  // namespace engine
#endif
