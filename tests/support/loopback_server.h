#pragma once

#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

/// A real HTTP server on 127.0.0.1 that remembers what it was asked. Its handler runs on the server's threads, one
/// call at a time.
class LoopbackServer {
 public:
  struct Request {
    std::string method;
    std::string target;  ///< The path and the query, as they were sent.
    std::map<std::string, std::string> headers;
    std::string body;

    friend void PrintTo(const Request& request, std::ostream* out) { *out << request.method << ' ' << request.target; }
  };

  struct Answer {
    int status = 200;
    std::string body;
    std::string location;
    /// Says nothing until the server ends.
    bool hang = false;
  };

  using Handler = std::function<Answer(const Request&)>;

  explicit LoopbackServer(Handler handler);
  ~LoopbackServer();

  /// "http://127.0.0.1:<port>"
  const std::string& Host() const;
  void SetHandler(Handler handler);
  /// Oldest first.
  std::vector<Request> Requests() const;

 private:
  struct State;
  std::unique_ptr<State> _state;
};
