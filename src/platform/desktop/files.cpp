/*
 * Reads small files whole and replaces them through a draft that is synced and then renamed over
 * the target. The process can die between those steps, so RemoveDrafts later recognises leftovers
 * by their names. Failures in reading and replacing go through Fail, which turns errno into an
 * exception.
 */
#include "platform/desktop/files.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <system_error>

#include "platform/log.h"

namespace platform {
namespace {

// The default argument is evaluated at each call, so a caller that does more system calls first
// must save errno and pass it.
[[noreturn]] void Fail(std::string_view action, const std::filesystem::path& file, int error = errno) {
  throw std::system_error(error, std::generic_category(), fmt::format("cannot {} {}", action, file.string()));
}

bool WriteAll(const FileDescriptor& file, std::string_view bytes) {
  while (!bytes.empty()) {
    // A write may take fewer bytes than offered: of 10 bytes with 4 written, the next round offers
    // the remaining 6.
    const ssize_t written = write(file.Get(), bytes.data(), bytes.size());
    if (written < 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

/// What ReplaceFile writes before it renames: the file's name, this, and six letters or digits.
constexpr std::string_view kDraftMark = ".draft-";
// mkostemp demands exactly six X characters at the end of its template.
constexpr std::size_t kDraftLetters = 6;

/// Earlier versions wrote the six letters straight after the name of a file, which is then still there.
bool IsDraft(const std::filesystem::path& file) {
  const std::string path = file.string();
  const std::string name = file.filename().string();
  if (name.size() <= kDraftLetters + 1) return false;
  const std::string_view letters = std::string_view(name).substr(name.size() - kDraftLetters);
  if (!std::ranges::all_of(letters, [](char c) { return std::isalnum(static_cast<unsigned char>(c)); })) return false;
  // The stem keeps the folder, because the older form has to be looked up on disk.
  // "save.json.draft-a1B2c3" matches by its mark, "save.json.a1B2c3" only while "save.json"
  // exists.
  const std::string_view stem = std::string_view(path).substr(0, path.size() - kDraftLetters);
  if (stem.ends_with(kDraftMark)) return true;
  return stem.ends_with('.') && std::filesystem::is_regular_file(stem.substr(0, stem.size() - 1));
}

}  // namespace

bool SyncFolder(const std::filesystem::path& folder) {
  const FileDescriptor handle(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  return handle && fsync(handle.Get()) == 0;
}

FileDescriptor::~FileDescriptor() {
  if (*this) close(_descriptor);
}

std::optional<std::string> ReadFile(const std::filesystem::path& file) {
  const FileDescriptor in(open(file.c_str(), O_RDONLY | O_CLOEXEC));
  // Only a missing file counts as nothing; a refused permission, for one, throws.
  if (!in && errno == ENOENT) return std::nullopt;
  if (!in) Fail("read", file);

  std::string bytes;
  std::array<char, 4096> block;
  // A count of 0 is the end of the file, so an empty file gives an empty string and not nothing.
  while (const ssize_t count = read(in.Get(), block.data(), block.size())) {
    if (count < 0) Fail("read", file);
    bytes.append(block.data(), static_cast<std::size_t>(count));
  }
  return bytes;
}

void ReplaceFile(const std::filesystem::path& file, std::string_view bytes) {
  const std::filesystem::path folder = file.parent_path().empty() ? "." : file.parent_path();
  std::filesystem::create_directories(folder);
  // The draft lies beside its target because a rename cannot cross file systems. mkostemp
  // overwrites the X characters in this string, which the rename and the unlink then use.
  std::string draft = fmt::format("{}{}{}", file.string(), kDraftMark, std::string(kDraftLetters, 'X'));
  const FileDescriptor out(mkostemp(draft.data(), O_CLOEXEC));
  if (!out) Fail("write", file);
  // The new bytes reach the disk before the name points at them, so that a power cut leaves the old file or the new.
  if (WriteAll(out, bytes) && fsync(out.Get()) == 0 && rename(draft.c_str(), file.c_str()) == 0) {
    // The rename has already happened here, so this failure means the new bytes are in place but
    // may not outlast a power cut.
    if (!SyncFolder(folder)) Fail("write", file);
    return;
  }

  // Saved first, as unlink can overwrite errno.
  const int error = errno;
  unlink(draft.c_str());
  Fail("write", file, error);
}

void RemoveDrafts(const std::filesystem::path& folder) {
  std::error_code error;
  for (auto entry = std::filesystem::recursive_directory_iterator(folder, error);
       !error && entry != std::filesystem::recursive_directory_iterator(); entry.increment(error)) {
    if (!entry->is_regular_file() || !IsDraft(entry->path())) continue;
    // A separate code, so that one failed deletion does not end the walk.
    std::error_code ignored;
    if (std::filesystem::remove(entry->path(), ignored))
      Log::Info("Removed a draft left behind: {}", entry->path().string());
  }
}

std::filesystem::path MoveAside(const std::filesystem::path& file) {
  std::filesystem::path aside = file.string() + ".damaged";
  // For "save" the names tried are "save.damaged", "save.damaged2", "save.damaged3" and so on.
  for (int n = 2; std::filesystem::exists(aside); ++n) aside = fmt::format("{}.damaged{}", file.string(), n);
  std::filesystem::rename(file, aside);
  SyncFolder(aside.parent_path().empty() ? "." : aside.parent_path());
  return aside;
}

}  // namespace platform
