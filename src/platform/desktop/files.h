#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// Small files, read and written whole. Every failure is a std::system_error that names the file.

namespace platform {

/// Nothing when there is no such file.
std::optional<std::string> ReadFile(const std::filesystem::path& file);

/// Afterwards the file holds the old bytes or the new ones, never a mix, and only its owner can read it. Makes the
/// folder if need be.
void ReplaceFile(const std::filesystem::path& file, std::string_view bytes);

/// Deletes, anywhere below the folder, what ReplaceFile leaves when the process dies before its rename. Only while no
/// other process uses the folder.
void RemoveDrafts(const std::filesystem::path& folder);

/// A rename lasts only once the folder that holds it has reached the disk. False when that failed.
bool SyncFolder(const std::filesystem::path& folder);

/// Renames a damaged file to a name that nothing has yet, and gives that name.
std::filesystem::path MoveAside(const std::filesystem::path& file);

/// Closes with this object.
class FileDescriptor {
 public:
  explicit FileDescriptor(int descriptor) : _descriptor(descriptor) {}
  ~FileDescriptor();
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;

  explicit operator bool() const { return _descriptor >= 0; }
  int Get() const { return _descriptor; }

 private:
  int _descriptor;
};

}  // namespace platform
