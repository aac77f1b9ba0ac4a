#pragma once
#include <curl/curl.h>

namespace engine {

// What every transfer of ours sets: http(s) only, also after a redirect, a few redirects at most,
// no signals (transfers may run off the main thread).
inline void SetHttpOnlyOptions(CURL* easy, const char* url, long maxRedirects) {
  curl_easy_setopt(easy, CURLOPT_URL, url);
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, maxRedirects);
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
}

}  // namespace engine
