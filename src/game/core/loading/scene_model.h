#pragma once

#include <deque>
#include <map>

#include "game/core/prelude.h"

namespace game {

/// A slot for one scene beside the first. The lobby and the levels share Background.
enum class SceneLayer { Background, Middle, Foreground };

inline constexpr auto kLobbyScene = "lobby";

/// Loads and unloads scenes, one request at a time and in request order. Every accepted request is answered once,
/// also when its scene is missing.
class ISceneModel {
 public:
  using OnCompleted = std::function<void(SceneLayer)>;
  using OnAllCompleted = std::function<void(const std::vector<SceneLayer>&)>;

  virtual ~ISceneModel() = default;

  /// Unloads what the layer holds, then loads content/scenes/<name>. A scene that is there already starts afresh.
  virtual void LoadScene(std::string name, SceneLayer layer, OnCompleted onCompleted = {}) = 0;
  /// Does nothing, and never answers, for a layer that is empty when its turn comes.
  virtual void Reload(SceneLayer layer, OnCompleted onCompleted = {}) = 0;
  /// With nothing to wait for and an empty layer, it answers within the call.
  virtual void Clear(SceneLayer layer, OnCompleted onCompleted = {}) = 0;
  /// Answers after the last layer; never for an empty list.
  virtual void ClearLayers(std::vector<SceneLayer> layers, OnAllCompleted onCompleted = {}) = 0;
  /// False from the moment that its scene begins to unload.
  virtual bool IsOccupied(SceneLayer layer) const = 0;
};

class SceneModel : public Service, public ISceneModel {
 public:
  void LoadScene(std::string name, SceneLayer layer, OnCompleted onCompleted) override;
  void Reload(SceneLayer layer, OnCompleted onCompleted) override;
  void Clear(SceneLayer layer, OnCompleted onCompleted) override;
  void ClearLayers(std::vector<SceneLayer> layers, OnAllCompleted onCompleted) override;
  bool IsOccupied(SceneLayer layer) const override { return _scenes.contains(layer); }

 private:
  struct Request {
    enum class Kind { Load, Reload, Clear };

    Kind kind;
    SceneLayer layer;
    OnCompleted onCompleted;
    std::string name;
  };

  struct LoadData {
    std::string name;
    std::shared_ptr<Bundle> bundle;  ///< Null for a scene that brings none of its own.
  };

  void Enqueue(Request request);
  Routine Serve();
  Routine Fulfil(Request request);
  Routine Load(std::string name, SceneLayer layer);
  Routine Unload(SceneLayer layer);

  std::map<SceneLayer, LoadData> _scenes;
  std::deque<Request> _queue;
  bool _isBusy = false;
};

}  // namespace game
