/*
 * Answers GET, POST and PATCH requests on a free loopback port. Each of them reaches State::Serve,
 * which records it, asks the handler and fills in the response. One mutex guards the handler, the
 * recorded requests and the ending flag. The constructor returns once the server is running.
 */
#include "support/loopback_server.h"

#include <httplib.h>

#include <condition_variable>
#include <mutex>
#include <thread>

struct LoopbackServer::State {
  void Serve(const httplib::Request& in, httplib::Response& out) {
    std::unique_lock lock(mutex);
    requests.push_back({in.method, in.target, {in.headers.begin(), in.headers.end()}, in.body});
    // The mutex is held during this call, so a handler must not call SetHandler or Requests.
    const Answer answer = handler(requests.back());
    // Waiting releases the mutex, so other requests are still served meanwhile.
    if (answer.hang) ended.wait(lock, [this] { return ending; });
    out.status = answer.status;
    out.body = answer.body;
    if (!answer.location.empty()) out.set_header("Location", answer.location);
  }

  httplib::Server server;
  std::thread listener;
  std::string host;

  std::mutex mutex;
  std::condition_variable ended;
  bool ending = false;
  Handler handler;
  std::vector<Request> requests;
};

LoopbackServer::LoopbackServer(Handler handler) : _state(std::make_unique<State>()) {
  SetHandler(std::move(handler));
  httplib::Server& server = _state->server;
  const httplib::Server::Handler serve = std::bind_front(&State::Serve, _state.get());
  server.Get(".*", serve).Post(".*", serve).Patch(".*", serve);
  // A connection kept alive would hold up the server's end.
  server.set_keep_alive_max_count(1);
  _state->host = "http://127.0.0.1:" + std::to_string(server.bind_to_any_port("127.0.0.1"));
  _state->listener = std::thread([&server] { server.listen_after_bind(); });
  while (!server.is_running()) std::this_thread::yield();
}

LoopbackServer::~LoopbackServer() {
  {
    const std::lock_guard lock(_state->mutex);
    // Must come before the join: a hanging answer would otherwise keep its thread, and so the
    // server, from finishing.
    _state->ending = true;
  }
  _state->ended.notify_all();
  _state->server.stop();
  _state->listener.join();
}

const std::string& LoopbackServer::Host() const { return _state->host; }

void LoopbackServer::SetHandler(Handler handler) {
  const std::lock_guard lock(_state->mutex);
  _state->handler = std::move(handler);
}

std::vector<LoopbackServer::Request> LoopbackServer::Requests() const {
  const std::lock_guard lock(_state->mutex);
  return _state->requests;
}
