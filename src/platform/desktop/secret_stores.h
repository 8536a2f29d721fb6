#pragma once

#include <chrono>
#include <filesystem>
#include <functional>

#include "platform/secrets.h"

namespace platform {

/// Each secret is a file, named after its key, that only its owner can read.
class FileSecrets : public ISecrets {
 public:
  explicit FileSecrets(std::filesystem::path folder) : _folder(std::move(folder)) {}

  std::optional<std::string> Get(std::string_view key) override;
  bool Set(std::string_view key, std::string_view value) override;
  void Delete(std::string_view key) override;

 protected:
  const std::filesystem::path& Folder() const { return _folder; }

 private:
  std::filesystem::path FileOf(std::string_view key) const;

  std::filesystem::path _folder;
};

/// Secrets in the desktop's keyring, apart for each folder. Once the keyring has failed, or has kept the game waiting
/// longer than `patience`, files serve for the rest of the run.
class KeyringSecrets : public FileSecrets {
 public:
  KeyringSecrets(std::filesystem::path folder, std::chrono::milliseconds patience)
      : FileSecrets(std::move(folder)), _patience(patience) {}

  std::optional<std::string> Get(std::string_view key) override;
  bool Set(std::string_view key, std::string_view value) override;
  void Delete(std::string_view key) override;
  bool IsSilent() const override { return _keyring == Keyring::Silent; }

 private:
  enum class Keyring { Usable, Failed, Silent };
  struct Reply;

  /// Nothing when the keyring is of no use.
  std::optional<Reply> Ask(std::function<Reply()> call);

  std::chrono::milliseconds _patience;
  Keyring _keyring = Keyring::Usable;
};

}  // namespace platform
