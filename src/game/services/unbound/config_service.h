/*
 * Serves configuration values from a map of typed variants. SetDefaults fills the map, Load
 * announces it, and the getters look their key up through one template that checks the type as
 * well. Before SetDefaults the map is empty and a getter throws.
 */
#pragma once

#include <map>
#include <string>
#include <variant>

#include "game/core/prelude.h"

namespace game {

enum class ConfigEvent { DataReady };

/// A configuration of values by key. A getter throws std::out_of_range when its key is missing or holds another type.
class IConfigService {
 public:
  using Values = std::map<std::string, std::variant<std::string, int, bool, float>, std::less<>>;

  virtual ~IConfigService() = default;

  virtual std::string GetStringValue(std::string_view key) const = 0;
  virtual int GetIntValue(std::string_view key) const = 0;
  virtual bool GetBoolValue(std::string_view key) const = 0;
  virtual float GetFloatValue(std::string_view key) const = 0;
  /// DataReady follows.
  virtual void Load() = 0;
  virtual void SetDefaults(Values defaults) = 0;
};

/// Knows nothing but its defaults.
class DummyConfigService : public Service, public IConfigService {
 public:
  std::string GetStringValue(std::string_view key) const override { return Get<std::string>(key, "text"); }
  int GetIntValue(std::string_view key) const override { return Get<int>(key, "whole number"); }
  bool GetBoolValue(std::string_view key) const override { return Get<bool>(key, "flag"); }
  float GetFloatValue(std::string_view key) const override { return Get<float>(key, "number"); }
  // The defaults are already in memory, so there is nothing to wait for and the event goes out
  // during the call.
  void Load() override { Dispatch(ConfigEvent::DataReady); }
  // Replaces the whole map: keys of an earlier call that are missing from this one are gone.
  void SetDefaults(Values defaults) override { _values = std::move(defaults); }

 private:
  template <class T>
  T Get(std::string_view key, std::string_view kind) const {
    const auto found = _values.find(key);
    // The held type must match exactly, with no conversion: a default of 3 is an int, and
    // GetFloatValue throws on it.
    if (found != _values.end() && std::holds_alternative<T>(found->second)) return std::get<T>(found->second);
    throw std::out_of_range(fmt::format("The configuration has no {} under \"{}\".", kind, key));
  }

  Values _values;
};

}  // namespace game
