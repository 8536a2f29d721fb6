#pragma once

#include <list>
#include <memory>

#include "platform/http.h"

namespace platform {

/// Requests through libcurl, with certificates checked. Those still out when it is destroyed are never answered.
class CurlHttp : public IHttp {
 public:
  CurlHttp();
  ~CurlHttp() override;

  void Send(HttpRequest request, std::function<void(HttpResponse)> done) override;
  void Poll() override;

 private:
  class Multi;
  class Transfer;

  std::unique_ptr<Multi> _multi;
  std::list<Transfer> _transfers;
};

}  // namespace platform
