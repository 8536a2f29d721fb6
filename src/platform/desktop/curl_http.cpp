/*
 * Runs HTTP requests through libcurl's multi interface without blocking the caller. Send wraps
 * each request in a Transfer that joins the shared multi handle; Poll moves them all on, notes
 * which have ended and answers those. A request that cannot start is answered from Poll as well,
 * so the callback never runs inside Send. The multi handle is made on the first Send and is
 * destroyed after the transfers, which detach from it as they go.
 */
#include "platform/desktop/curl_http.h"

#include <curl/curl.h>

#include <algorithm>
#include <optional>

#include "platform/url.h"

namespace platform {
namespace {

constexpr long kMaxRedirects = 5;

/// A line break in a header would start another header; a zero byte would cut the text short.
bool IsOneLine(std::string_view text) { return text.find_first_of(std::string_view("\r\n\0", 3)) == text.npos; }

bool IsWellFormed(const HttpRequest& request) {
  const auto oneLine = [](const auto& header) { return IsOneLine(header.first) && IsOneLine(header.second); };
  return (request.url.starts_with("http://") || request.url.starts_with("https://")) && IsOneLine(request.url) &&
         std::ranges::all_of(request.headers, oneLine);
}

}  // namespace

class CurlHttp::Multi {
 public:
  Multi() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    handle = curl_multi_init();
  }
  ~Multi() {
    curl_multi_cleanup(handle);
    curl_global_cleanup();
  }

  CURLM* handle;
};

class CurlHttp::Transfer {
 public:
  Transfer(CURLM* multi, HttpRequest request, std::function<void(HttpResponse)> done)
      : _multi(multi), _request(std::move(request)), _done(std::move(done)) {
    if (!_easy || !IsWellFormed(_request)) {
      // Only recorded here: HasEnded is then true, and the next Poll delivers the error like that
      // of a request that failed on the way.
      _result = CURLE_URL_MALFORMAT;
      return;
    }
    Configure();
    if (curl_multi_add_handle(_multi, _easy) != CURLM_OK) _result = CURLE_FAILED_INIT;
  }

  // The handle leaves the multi before it is cleaned up, and the header list is freed last because
  // libcurl uses the list without copying it.
  ~Transfer() {
    curl_multi_remove_handle(_multi, _easy);
    curl_easy_cleanup(_easy);
    curl_slist_free_all(_headers);
  }

  // libcurl holds the address of this object and of its request body, so it must not move. The
  // list's nodes stay in place, even when spliced.
  Transfer(const Transfer&) = delete;
  Transfer& operator=(const Transfer&) = delete;

  void Hear(const CURLMsg& message) {
    if (message.msg == CURLMSG_DONE && message.easy_handle == _easy) _result = message.data.result;
  }

  bool HasEnded() const { return _result.has_value(); }

  void Answer() {
    // Only the library's fixed texts are passed on: its detailed ones may quote the address.
    if (_result == CURLE_WRITE_ERROR) return _done({.error = "The answer is too long"});
    if (_result != CURLE_OK) return _done({.error = curl_easy_strerror(*_result)});
    // A status such as 404 is no transfer error: it arrives here with its body, and `error` stays
    // empty.
    long status = 0;
    curl_easy_getinfo(_easy, CURLINFO_RESPONSE_CODE, &status);
    _done({.status = static_cast<int>(status), .body = std::move(_body)});
  }

 private:
  void Configure() {
    curl_easy_setopt(_easy, CURLOPT_URL, _request.url.c_str());
    curl_easy_setopt(_easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // To libcurl 0 means no limit, so a timeout under a millisecond is raised to 1: 0.0004 s would
    // otherwise become 0. 2.5 s gives 2500.
    curl_easy_setopt(_easy, CURLOPT_TIMEOUT_MS, std::max(1L, static_cast<long>(_request.timeoutSeconds * 1000)));
    curl_easy_setopt(_easy, CURLOPT_NOSIGNAL, 1L);
    // Otherwise giving up on a slow name look-up waits for the resolver's thread.
    curl_easy_setopt(_easy, CURLOPT_QUICK_EXIT, 1L);
    curl_easy_setopt(_easy, CURLOPT_WRITEFUNCTION, &Transfer::Receive);
    curl_easy_setopt(_easy, CURLOPT_WRITEDATA, this);
    PreferCertificateFolder();
    // An empty proxy overrides one set in the environment, so that loopback addresses are reached
    // directly.
    if (IsLoopbackUrl(_request.url)) curl_easy_setopt(_easy, CURLOPT_PROXY, "");

    for (const auto& [name, value] : _request.headers) {
      _headers = curl_slist_append(_headers, (name + ": " + value).c_str());
    }
    curl_easy_setopt(_easy, CURLOPT_HTTPHEADER, _headers);

    if (_request.method == HttpMethod::Get) {
      // Only a GET follows redirects, at most five; other methods get the redirect itself as their
      // answer.
      curl_easy_setopt(_easy, CURLOPT_FOLLOWLOCATION, 1L);
      curl_easy_setopt(_easy, CURLOPT_MAXREDIRS, kMaxRedirects);
      return;
    }
    // The body is not copied, so _request has to live as long as the transfer. Its size is given
    // so that zero bytes in it do not end it. Setting the fields makes this a POST, and PATCH
    // changes only the method's name.
    curl_easy_setopt(_easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(_request.body.size()));
    curl_easy_setopt(_easy, CURLOPT_POSTFIELDS, _request.body.data());
    if (_request.method == HttpMethod::Patch) curl_easy_setopt(_easy, CURLOPT_CUSTOMREQUEST, "PATCH");
  }

  /// The system's bundle of authorities is parsed whole, which takes longer than a frame; its folder is read by need.
  void PreferCertificateFolder() {
    const char* folder = nullptr;
    curl_easy_getinfo(_easy, CURLINFO_CAPATH, &folder);
    if (folder) curl_easy_setopt(_easy, CURLOPT_CAINFO, nullptr);
  }

  static std::size_t Receive(char* bytes, std::size_t, std::size_t count, void* transfer) {
    auto& self = *static_cast<Transfer*>(transfer);
    // Returning less than was offered makes libcurl stop with CURLE_WRITE_ERROR, which Answer
    // reports as too long. With maxBytes 10 and 6 held, 4 more fit and 5 do not.
    if (self._body.size() + count > self._request.maxBytes) return 0;
    self._body.append(bytes, count);
    return count;
  }

  CURLM* _multi;
  CURL* _easy = curl_easy_init();
  curl_slist* _headers = nullptr;
  HttpRequest _request;
  std::function<void(HttpResponse)> _done;
  std::string _body;
  std::optional<CURLcode> _result;
};

CurlHttp::CurlHttp() = default;
CurlHttp::~CurlHttp() = default;

void CurlHttp::Send(HttpRequest request, std::function<void(HttpResponse)> done) {
  if (!_multi) _multi = std::make_unique<Multi>();
  _transfers.emplace_back(_multi->handle, std::move(request), std::move(done));
}

void CurlHttp::Poll() {
  if (_transfers.empty()) return;
  int count = 0;
  curl_multi_perform(_multi->handle, &count);
  while (const CURLMsg* message = curl_multi_info_read(_multi->handle, &count)) {
    for (Transfer& transfer : _transfers) transfer.Hear(*message);
  }

  // An answer may send the next request, so the ended ones leave the list first.
  std::list<Transfer> ended;
  for (auto next = _transfers.begin(); next != _transfers.end();) {
    // The iterator steps on first, because splicing moves this node to the other list.
    const auto transfer = next++;
    if (transfer->HasEnded()) ended.splice(ended.end(), _transfers, transfer);
  }
  for (Transfer& transfer : ended) transfer.Answer();
}

}  // namespace platform
