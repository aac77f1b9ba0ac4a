// The browser's http(s) transfers: the page's fetch streams the body into a queue on the page's
// side, and Poll takes what has arrived once a frame. The errors read as the desktop's.
#ifdef __EMSCRIPTEN__

#include "engine/content/WebRequest.h"

// The page's side (web/library.js): the body streams into a queue there, Poll takes it here.
extern "C" {
int nb_fetch_start(const char* url, const char* body, int bodyLen, const char* contentType,
                   double maxBytes);
int nb_fetch_take(int id, uint8_t* into, int room);
void nb_fetch_state(int id, double* state);
void nb_fetch_error(int id, char* into, int room);
void nb_fetch_end(int id);
}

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

void WebRequest::DeleteTransfer::operator()(Transfer* t) const {
  delete t;
}

void WebRequest::StartHttp() {
  transfer_.reset(new Transfer());
  transfer_->id = nb_fetch_start(url_.c_str(), nullptr, 0, nullptr, static_cast<double>(maxBytes_));
}

void WebRequest::StartPost(const std::string& contentType) {
  transfer_.reset(new Transfer());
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
    transfer_.reset();
    done_ = true;
  }
}

}  // namespace engine
#endif
