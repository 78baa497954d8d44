#pragma once

namespace Quilnar {

/// Something set up once, on first use rather than at construction
/// (`PersistentSingleton` calls `Init` once per instance).
class ICanInit {
 public:
  virtual ~ICanInit() = default;
  virtual void Init() = 0;

 protected:
  ICanInit() = default;
  ICanInit(const ICanInit&) = default;
  ICanInit& operator=(const ICanInit&) = default;
};

}  // namespace Quilnar
