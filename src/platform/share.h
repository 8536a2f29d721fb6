#pragma once

#include <filesystem>
#include <string>

namespace platform {

/// Any part may be empty.
struct SharedItem {
  std::string text;
  std::filesystem::path imageFile;
  std::string link;
  std::string subject;
};

class IShareSheet {
 public:
  virtual ~IShareSheet() = default;

  virtual void Share(const SharedItem& item) = 0;
};

}  // namespace platform
