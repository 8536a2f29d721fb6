#include "platform/desktop/files.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <system_error>

namespace platform {
namespace {

[[noreturn]] void Fail(std::string_view action, const std::filesystem::path& file, int error = errno) {
  throw std::system_error(error, std::generic_category(), fmt::format("cannot {} {}", action, file.string()));
}

bool WriteAll(const FileDescriptor& file, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(file.Get(), bytes.data(), bytes.size());
    if (written < 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

}  // namespace

FileDescriptor::~FileDescriptor() {
  if (*this) close(_descriptor);
}

std::optional<std::string> ReadFile(const std::filesystem::path& file) {
  const FileDescriptor in(open(file.c_str(), O_RDONLY | O_CLOEXEC));
  if (!in && errno == ENOENT) return std::nullopt;
  if (!in) Fail("read", file);

  std::string bytes;
  std::array<char, 4096> block;
  while (const ssize_t count = read(in.Get(), block.data(), block.size())) {
    if (count < 0) Fail("read", file);
    bytes.append(block.data(), static_cast<std::size_t>(count));
  }
  return bytes;
}

void ReplaceFile(const std::filesystem::path& file, std::string_view bytes) {
  std::filesystem::create_directories(file.parent_path());
  std::string draft = file.string() + ".XXXXXX";
  const FileDescriptor out(mkostemp(draft.data(), O_CLOEXEC));
  if (!out) Fail("write", file);
  if (WriteAll(out, bytes) && rename(draft.c_str(), file.c_str()) == 0) return;

  const int error = errno;
  unlink(draft.c_str());
  Fail("write", file, error);
}

std::filesystem::path MoveAside(const std::filesystem::path& file) {
  std::filesystem::path aside = file.string() + ".damaged";
  for (int n = 2; std::filesystem::exists(aside); ++n) aside = fmt::format("{}.damaged{}", file.string(), n);
  std::filesystem::rename(file, aside);
  return aside;
}

}  // namespace platform
