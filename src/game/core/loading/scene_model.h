#pragma once

#include <deque>
#include <map>

#include "game/core/prelude.h"

namespace game {

/// A slot for one scene beside the first. The lobby and the levels share Background.
enum class SceneLayer { Background, Middle, Foreground };

inline constexpr auto kLobbyScene = "lobby";

/// Loads and unloads scenes, one load at a time and in request order. A scene comes with a bundle of its own,
/// bundles/<name>; without one it is loaded from its file alone, after a warning.
class ISceneModel {
 public:
  using OnCompleted = std::function<void(SceneLayer)>;
  using OnAllCompleted = std::function<void(const std::vector<SceneLayer>&)>;

  virtual ~ISceneModel() = default;

  /// Unloads what the layer holds, then loads content/scenes/<name>. A scene that is there already is reloaded,
  /// whatever `reload` says. Always true.
  virtual bool LoadScene(std::string name, SceneLayer layer, OnCompleted onCompleted, bool reload) = 0;
  bool LoadScene(std::string name, SceneLayer layer, OnCompleted onCompleted) {
    return LoadScene(std::move(name), layer, std::move(onCompleted), false);
  }
  bool LoadScene(std::string name, SceneLayer layer, bool reload) {
    return LoadScene(std::move(name), layer, {}, reload);
  }
  bool LoadScene(std::string name, SceneLayer layer) { return LoadScene(std::move(name), layer, {}, false); }
  /// Clears the layer and loads its scene again. Does nothing, and never answers, for an empty layer.
  virtual void Reload(SceneLayer layer, OnCompleted onCompleted = {}) = 0;
  /// Forgets the layer's scene at once and unloads it in a later frame. An empty layer answers within the call.
  virtual void Clear(SceneLayer layer, OnCompleted onCompleted = {}) = 0;
  /// Answers after the last layer; never for an empty list.
  virtual void ClearLayers(std::vector<SceneLayer> layers, OnAllCompleted onCompleted = {}) = 0;
};

class SceneModel : public Service, public ISceneModel {
 public:
  using ISceneModel::LoadScene;
  bool LoadScene(std::string name, SceneLayer layer, OnCompleted onCompleted, bool reload) override;
  void Reload(SceneLayer layer, OnCompleted onCompleted) override;
  void Clear(SceneLayer layer, OnCompleted onCompleted) override;
  void ClearLayers(std::vector<SceneLayer> layers, OnAllCompleted onCompleted) override;

  /// "level7" gives "Level7"; a text shorter than two letters is upper-cased whole.
  static std::string FirstLetterToUpper(const std::string& str);

 private:
  /// A request and, from the start of its load until its layer is cleared, the scene in its layer.
  struct LoadData {
    /// As the caller wrote it, and the name of its file.
    std::string Name;
    /// As messages call the scene.
    std::string SceneName;
    /// The scene's own bundle.
    std::string Path;
    SceneLayer Layer = SceneLayer::Background;
    /// Null before it is read, and for a scene whose bundle is missing.
    std::shared_ptr<engine::Bundle> Bundle;
    OnCompleted onCompleted;

    void Dispose() {
      Bundle.reset();
      onCompleted = {};
    }
  };
  using Record = std::shared_ptr<LoadData>;

  /// Whether the record still stands in its layer; false once a clear has begun to take it out.
  bool IsHeld(const Record& record) const;
  /// Whether the scene of that bundle stands in a layer.
  bool HoldsPath(std::string_view path) const;
  void LoadBundleInner(Record record);
  /// Ends a load, and starts the oldest waiting request.
  void CheckQueue();
  void Add(const Record& record);
  Routine Load(Record record);
  Routine ClearInner(SceneLayer layer, OnCompleted onCompleted);

  std::map<SceneLayer, Record> _layerDataMap;
  std::map<std::string, Record, std::less<>> _pathDataMap;
  bool _isBusy = false;
  std::deque<Record> _queue;
};

}  // namespace game
