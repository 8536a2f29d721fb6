/*
 * Keeps secrets in files or in the desktop's keyring, with the files as the fallback.
 * KeyringSecrets sends each keyring call through Ask, which waits a limited time on another thread
 * and gives up on the keyring at the first error or silence. A filed secret takes precedence over
 * the keyring's, so a successful keyring write must remove the file.
 */
#include "platform/desktop/secret_stores.h"

#include <libsecret/secret.h>

#include <future>
#include <thread>

#include "platform/desktop/files.h"
#include "platform/log.h"
#include "platform/url.h"

namespace platform {
namespace {

// The folder is part of each lookup, so data folders with the same keys do not share secrets.
const SecretSchema kSchema = {
    .name = "org.pointman.game",
    .flags = SECRET_SCHEMA_NONE,
    .attributes = {{"folder", SECRET_SCHEMA_ATTRIBUTE_STRING}, {"key", SECRET_SCHEMA_ATTRIBUTE_STRING}},
};

}  // namespace

std::filesystem::path FileSecrets::FileOf(std::string_view key) const {
  return _folder / (PercentEncode(key) + ".secret");
}

std::optional<std::string> FileSecrets::Get(std::string_view key) {
  try {
    return ReadFile(FileOf(key));
  } catch (const std::system_error& error) {
    Log::Error("A secret could not be read: {}", error.what());
    return std::nullopt;
  }
}

bool FileSecrets::Set(std::string_view key, std::string_view value) {
  try {
    // Equal bytes are not written again. A missing file gives nothing, which differs from every
    // value, so even an empty secret gets its file.
    if (ReadFile(FileOf(key)) != value) ReplaceFile(FileOf(key), value);
    return true;
  } catch (const std::system_error& error) {
    Log::Error("A secret could not be stored: {}", error.what());
    return false;
  }
}

void FileSecrets::Delete(std::string_view key) {
  std::error_code error;
  // Removing a file that is not there is no error.
  std::filesystem::remove(FileOf(key), error);
  if (error) Log::Error("{} could not be deleted: {}", FileOf(key).string(), error.message());
}

// Copies the texts, because the library's own are freed when the call returns. With neither field
// set, the call worked but found no secret.
struct KeyringSecrets::Reply {
  explicit Reply(const GError* failure, const char* found = nullptr) {
    if (failure) error = failure->message;
    if (found) value = found;
  }

  std::optional<std::string> error;
  std::optional<std::string> value;
};

// A silent bus blocks the library's calls for ever, so each runs on a thread that can be left behind.
std::optional<KeyringSecrets::Reply> KeyringSecrets::Ask(std::function<Reply()> call) {
  // Neither Failed nor Silent ever turns back to Usable, so the wait is paid at most once for a
  // silent keyring.
  if (_keyring != Keyring::Usable) return std::nullopt;
  // A packaged task's future does not wait when destroyed, whereas one from std::async would block
  // here until the call ended.
  std::packaged_task<Reply()> task(std::move(call));
  std::future<Reply> pending = task.get_future();
  std::thread(std::move(task)).detach();

  std::string problem = "it does not answer";
  const bool answered = pending.wait_for(_patience) == std::future_status::ready;
  if (answered) {
    Reply reply = pending.get();
    if (!reply.error) return reply;
    problem = *reply.error;
  }
  Log::Info("The keyring is not available ({}); secrets are kept in {}.", problem, Folder().string());
  // An error and a timeout are kept apart because IsSilent reports only the second.
  _keyring = answered ? Keyring::Failed : Keyring::Silent;
  return std::nullopt;
}

std::optional<std::string> KeyringSecrets::Get(std::string_view key) {
  // A file is only there when the keyring missed the last write, so it is the newer of the two.
  if (auto filed = FileSecrets::Get(key)) return filed;
  // The captures are copies: the thread may still be running after this method has returned and
  // the caller's key is gone.
  const auto reply = Ask([folder = Folder(), key = std::string(key)] {
    g_autoptr(GError) error = nullptr;
    const std::unique_ptr<gchar, decltype(&secret_password_free)> found(
        secret_password_lookup_sync(&kSchema, nullptr, &error, "folder", folder.c_str(), "key", key.c_str(), nullptr),
        secret_password_free);
    return Reply(error, found.get());
  });
  return reply ? reply->value : std::nullopt;
}

bool KeyringSecrets::Set(std::string_view key, std::string_view value) {
  const auto reply = Ask([folder = Folder(), key = std::string(key), value = std::string(value)] {
    g_autoptr(GError) error = nullptr;
    secret_password_store_sync(&kSchema, SECRET_COLLECTION_DEFAULT, ("Pointman: " + key).c_str(), value.c_str(),
                               nullptr, &error, "folder", folder.c_str(), "key", key.c_str(), nullptr);
    return Reply(error);
  });
  // Without the keyring the value goes to a file, which Get looks at first.
  if (!reply) return FileSecrets::Set(key, value);
  // The file goes only after the keyring has the value. Left in place, it would hide the new value
  // from Get.
  FileSecrets::Delete(key);
  return true;
}

void KeyringSecrets::Delete(std::string_view key) {
  // Both places are cleared, as an old keyring entry may lie behind a newer file.
  FileSecrets::Delete(key);
  Ask([folder = Folder(), key = std::string(key)] {
    g_autoptr(GError) error = nullptr;
    secret_password_clear_sync(&kSchema, nullptr, &error, "folder", folder.c_str(), "key", key.c_str(), nullptr);
    return Reply(error);
  });
}

}  // namespace platform
