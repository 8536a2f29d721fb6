#pragma once

#include <deque>
#include <map>
#include <optional>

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

  /// Unloads what the layer holds, then loads content/scenes/<name>. A scene that is there already starts afresh,
  /// whatever `reload` says. Always true.
  virtual bool LoadScene(std::string name, SceneLayer layer, OnCompleted onCompleted, bool reload) = 0;
  bool LoadScene(std::string name, SceneLayer layer, OnCompleted onCompleted) {
    return LoadScene(std::move(name), layer, std::move(onCompleted), false);
  }
  bool LoadScene(std::string name, SceneLayer layer, bool reload) {
    return LoadScene(std::move(name), layer, {}, reload);
  }
  bool LoadScene(std::string name, SceneLayer layer) { return LoadScene(std::move(name), layer, {}, false); }
  /// Does nothing, and never answers, for a layer that is empty when its turn comes.
  virtual void Reload(SceneLayer layer, OnCompleted onCompleted = {}) = 0;
  /// A layer that holds nothing, and that no waiting request concerns, answers within the call.
  virtual void Clear(SceneLayer layer, OnCompleted onCompleted = {}) = 0;
  /// Answers after the last layer; never for an empty list.
  virtual void ClearLayers(std::vector<SceneLayer> layers, OnAllCompleted onCompleted = {}) = 0;
  /// False from the moment that its scene begins to unload.
  virtual bool IsOccupied(SceneLayer layer) const = 0;
};

class SceneModel : public Service, public ISceneModel {
 public:
  using ISceneModel::LoadScene;
  bool LoadScene(std::string name, SceneLayer layer, OnCompleted onCompleted, bool reload) override;
  void Reload(SceneLayer layer, OnCompleted onCompleted) override;
  void Clear(SceneLayer layer, OnCompleted onCompleted) override;
  void ClearLayers(std::vector<SceneLayer> layers, OnAllCompleted onCompleted) override;
  bool IsOccupied(SceneLayer layer) const override { return _layerDataMap.contains(layer); }

  /// "level7" gives "Level7"; a text shorter than two letters is upper-cased whole.
  static std::string FirstLetterToUpper(const std::string& str);

 private:
  struct Request {
    enum class Kind { Load, Reload, Clear };

    Kind kind;
    SceneLayer layer;
    OnCompleted onCompleted;
    std::string name;
  };

  /// A scene in its layer, from the start of its load until its layer is cleared.
  struct LoadData {
    /// As the caller wrote it, and the name of its file.
    std::string Name;
    /// As messages call the scene.
    std::string SceneName;
    /// Where its own bundle would be.
    std::string Path;
    SceneLayer Layer = SceneLayer::Background;
    /// Null for a scene that brings none of its own.
    std::shared_ptr<engine::Bundle> Bundle;
  };

  void Enqueue(Request request);
  bool IsAwaited(SceneLayer layer) const;
  Routine Serve();
  Routine Fulfil(Request request);
  /// Reads the scene's bundle, if it has one, and loads the scene.
  Routine LoadBundleInner(std::string name, SceneLayer layer);
  void Add(LoadData data);
  /// Unloads the layer's scene and its bundle.
  Routine ClearInner(SceneLayer layer);

  std::map<SceneLayer, LoadData> _layerDataMap;
  std::deque<Request> _queue;
  bool _isBusy = false;
  /// The layer of the request being served.
  std::optional<SceneLayer> _servedLayer;
};

}  // namespace game
