/*
 * Answers web requests from inside the process and keeps players and their documents in a JSON
 * file. Answer splits the URL, replies to the fixed probes itself and passes the rest to
 * AnswerFor. That gets a Players freshly read from the file for each request, so nothing is
 * remembered between requests except what was saved. Changes are made in memory first, and a
 * refusal that returns before Save leaves the file as it was.
 */
#include "platform/desktop/stand_ins/cloud_stand_in.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/desktop/files.h"
#include "platform/log.h"
#include "platform/outside_json.h"

namespace platform {
namespace {

using Json = nlohmann::json;

constexpr std::string_view kDocumentsPath = "/databases/(default)/documents/players/";
// The uid follows the prefix in the token itself, so no list of issued tokens is needed: Refresh
// cuts the uid out again, and AnswerFor builds the token it expects.
constexpr const char* kIdTokenPrefix = "stand-in-id-";
constexpr const char* kRefreshTokenPrefix = "stand-in-refresh-";
// Text, because both token answers carry the lifetime as a JSON string.
constexpr const char* kTokenLifeSeconds = "3600";

HttpResponse Success(const Json& body) { return {.status = 200, .body = body.dump()}; }

HttpResponse Refusal(int status, std::string_view reason) {
  return {.status = status, .body = Json{{"error", {{"code", status}, {"message", reason}}}}.dump()};
}

/// Null for a text that is no JSON, or nests too deep.
Json Parsed(std::string_view text) {
  try {
    return ParseOutsideJson(text);
  } catch (const std::exception&) {
    return nullptr;
  }
}

/// Every value of `name` in a query or a form.
std::vector<std::string> ValuesOf(const std::string& name, std::string_view form) {
  std::vector<std::string> values;
  while (!form.empty()) {
    const std::string_view field = form.substr(0, form.find('&'));
    if (field.starts_with(name + "=")) values.emplace_back(field.substr(name.size() + 1));
    // Drops the field and its "&". The last field has none, so the length is capped at what is
    // left.
    form.remove_prefix(std::min(field.size() + 1, form.size()));
  }
  return values;
}

/// The file: a map from each uid to its document's fields, which are null until the first write.
class Players {
 public:
  explicit Players(std::filesystem::path file) : _file(std::move(file)) {
    // A missing file counts as an empty map. One that does not parse gives null, which is no
    // object and is therefore moved aside below.
    _all = Parsed(ReadFile(_file).value_or("{}"));
    if (_all.is_object()) return;
    Log::Warning("The cloud stand-in's file is damaged and is kept as {}.", MoveAside(_file).string());
    _all = Json::object();
  }

  HttpResponse SignUp() {
    // With two players in the file the next is local-player-3. The null stored for it makes Read
    // answer 404 until the first write.
    const std::string uid = fmt::format("local-player-{}", _all.size() + 1);
    _all.emplace(uid, nullptr);
    Save();
    return Success({{"localId", uid},
                    {"idToken", kIdTokenPrefix + uid},
                    {"refreshToken", kRefreshTokenPrefix + uid},
                    {"expiresIn", kTokenLifeSeconds}});
  }

  HttpResponse Refresh(std::string_view form) const {
    const auto tokens = ValuesOf("refresh_token", form);
    // Not 400, at which the game would throw away an identity that a real service gave it.
    if (tokens.size() != 1 || !tokens[0].starts_with(kRefreshTokenPrefix)) return Refusal(403, "FOREIGN_TOKEN");
    const std::string uid = tokens[0].substr(std::string_view(kRefreshTokenPrefix).size());
    if (!_all.contains(uid)) return Refusal(400, "USER_NOT_FOUND");
    return Success({{"user_id", uid},
                    {"id_token", kIdTokenPrefix + uid},
                    {"refresh_token", tokens[0]},
                    {"expires_in", kTokenLifeSeconds}});
  }

  HttpResponse Read(const std::string& uid) const {
    // An unknown uid and one without a document look the same here: both give null.
    const Json fields = _all.value(uid, Json());
    return fields.is_null() ? Refusal(404, "NOT_FOUND") : Success({{"fields", fields}});
  }

  // Changes just the fields named in the mask. One that the body lacks is deleted, and one that
  // the body has but the mask does not is ignored. With the mask a, b and the body {a: 1, c: 2}, a
  // becomes 1, b goes and c stays as it was.
  HttpResponse Write(const std::string& uid, const std::vector<std::string>& mask, std::string_view body) {
    const Json document = Parsed(body);
    if (!document.contains("fields") || !document["fields"].is_object()) return Refusal(400, "INVALID_ARGUMENT");

    const Json& given = document["fields"];
    Json& fields = _all[uid];
    if (!fields.is_object()) fields = Json::object();
    // A copy, since the loop may erase or replace the field itself.
    const Json avatarId = fields.value("avatarId", Json());
    for (const std::string& name : mask) {
      fields.erase(name);
      if (given.contains(name)) fields[name] = given[name];
    }
    // Checked after the change, so that deleting the avatar id is refused as well as replacing it.
    // Sending the same id again passes. The changed map is simply dropped, as Save has not run.
    if (!avatarId.is_null() && fields.value("avatarId", Json()) != avatarId) return Refusal(403, "PERMISSION_DENIED");
    Save();
    return Read(uid);
  }

 private:
  void Save() const { ReplaceFile(_file, _all.dump(2)); }

  std::filesystem::path _file;
  Json _all;
};

// Takes Players by value: the copy lives for one request, and what it does not save is lost.
HttpResponse AnswerFor(Players players, const HttpRequest& request, std::string_view path, std::string_view query) {
  if (request.method == HttpMethod::Post && path == "/v1/accounts:signUp") return players.SignUp();
  if (request.method == HttpMethod::Post && path == "/v1/token") return players.Refresh(request.body);

  // Searched for rather than compared, because the project's part of the path comes before it and
  // may be anything.
  const std::size_t collection = path.find(kDocumentsPath);
  if (collection == path.npos || request.method == HttpMethod::Post) return Refusal(404, "NOT_FOUND");
  const std::string uid(path.substr(collection + kDocumentsPath.size()));
  const std::pair<std::string, std::string> owner("Authorization", fmt::format("Bearer {}{}", kIdTokenPrefix, uid));
  // The header must match exactly, in its name too. As the expected token is built from the uid in
  // the path, a player's token opens no other document.
  if (std::ranges::count(request.headers, owner) == 0) return Refusal(403, "PERMISSION_DENIED");

  if (request.method == HttpMethod::Get) return players.Read(uid);
  return players.Write(uid, ValuesOf("updateMask.fieldPaths", query), request.body);
}

}  // namespace

HttpResponse CloudStandIn::Answer(const HttpRequest& request) const {
  // Relies on Serves having been true: the host is cut off by its length without another look.
  const std::string_view target = std::string_view(request.url).substr(kHost.size());
  const std::string_view path = target.substr(0, target.find('?'));
  // For "/v1/token?key=k" the path has 9 characters and the query starts at 10. Without a "?" the
  // start is capped at the end, which gives an empty query.
  const std::string_view query = target.substr(std::min(path.size() + 1, target.size()));

  if (path == "/generate_204") return {.status = 204};
  if (path == "/cdn-cgi/trace") return {.status = 200, .body = "h=stand-in.invalid\nip=127.0.0.1\n"};
  if (path == "/") return {.status = 200, .body = "127.0.0.1\n"};
  if (path == "/time/seconds-since-unix-epoch.php") {
    return {.status = 200, .body = std::to_string(_clock.UnixSeconds())};
  }
  try {
    // Reading, moving or replacing the file may fail. The game then gets a 500, as from a server
    // in trouble, and the process goes on.
    return AnswerFor(Players(_file), request, path, query);
  } catch (const std::system_error& error) {
    Log::Warning("The cloud stand-in has no use of its file: {}", error.what());
    return Refusal(500, "INTERNAL");
  }
}

}  // namespace platform
