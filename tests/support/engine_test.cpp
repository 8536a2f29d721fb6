/*
 * Builds the surroundings that engine tests run in: a host with preferences in memory, no network
 * and a virtual clock, and an engine on top of it. The EngineTest constructor fills the host
 * before Restart builds the engine from it. Frames moves the clock and the engine on together, and
 * PassUntil advances time through it. Meanwhile a log tap gathers error lines, which are judged
 * when the test is destroyed.
 */
#include "support/engine_test.h"

#include <cstdlib>
#include <fstream>
#include <map>
#include <variant>

namespace fs = std::filesystem;
namespace Log = platform::Log;

namespace {

class MemoryPreferences : public platform::IPreferences {
 public:
  bool HasKey(std::string_view key) const override { return _values.contains(key); }
  std::string GetString(std::string_view key, std::string_view fallback) const override {
    return Get(key, std::string(fallback));
  }
  int GetInt(std::string_view key, int fallback) const override { return Get(key, fallback); }
  void SetString(std::string_view key, std::string_view value) override {
    _values[std::string(key)] = std::string(value);
  }
  void SetInt(std::string_view key, int value) override { _values[std::string(key)] = value; }
  void DeleteKey(std::string_view key) override { _values.erase(std::string(key)); }
  void DeleteAll() override { _values.clear(); }
  bool Commit() override { return true; }

 private:
  // A key stored as the other type gives the fallback, just as a missing key does: after
  // SetInt("a", 1), GetString("a", "x") returns "x".
  template <class T>
  T Get(std::string_view key, T fallback) const {
    const auto found = _values.find(key);
    const T* value = found == _values.end() ? nullptr : std::get_if<T>(&found->second);
    return value ? *value : fallback;
  }

  // The transparent comparison lets lookups take a string_view without building a string.
  std::map<std::string, std::variant<int, std::string>, std::less<>> _values;
};

class NoNetwork : public platform::IHttp {
 public:
  void Send(platform::HttpRequest, std::function<void(platform::HttpResponse)> done) override {
    _waiting.push_back(std::move(done));
  }
  void Poll() override {
    // The list is emptied before the first callback runs, so one that sends again is answered at
    // the next Poll and does not disturb this loop.
    for (const auto& done : std::exchange(_waiting, {})) done({.error = "no network"});
  }

 private:
  std::vector<std::function<void(platform::HttpResponse)>> _waiting;
};

}  // namespace

TempFolder::TempFolder() {
  std::string pattern = (fs::temp_directory_path() / "pointman-XXXXXX").string();
  // Replaces the X's in place, so the pattern must be a writable string and afterwards holds the
  // real path.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
  _path = pattern;
}

TempFolder::~TempFolder() {
  // With an error code the removal reports failure without throwing, which a destructor must not
  // do.
  std::error_code ignored;
  fs::remove_all(_path, ignored);
}

fs::path TempFolder::Write(const fs::path& relative, std::string_view bytes) const {
  const fs::path file = _path / relative;
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << bytes;
  return file;
}

fs::path ProgramFolder() { return fs::read_symlink("/proc/self/exe").parent_path(); }

fs::path TestFile(const fs::path& relative) { return ProgramFolder() / "test-files" / relative; }

LogCheckedTest::LogCheckedTest()
    : _tap([this](Log::Level level, std::string_view line) {
        logged.emplace_back(line);
        if (level == Log::Level::Error) _errors.emplace_back(line);
      }) {
  Log::SetConsoleLevel(Log::Level::Error);
}

// Runs after the derived fixture's members are gone, so errors logged while the engine shuts down
// count too.
LogCheckedTest::~LogCheckedTest() { EXPECT_THAT(_errors, testing::IsEmpty()) << "error lines were logged"; }

EngineTest::EngineTest() {
  host.clock = clock;
  host.preferences = std::make_shared<MemoryPreferences>();
  host.http = std::make_shared<NoNetwork>();
  Restart();
}

EngineTest::~EngineTest() = default;

void EngineTest::Restart(std::uint64_t seed) {
  // The old engine is destroyed before its successor is built, so the two never share the host.
  _engine.reset();
  _engine.emplace(host,
                  engine::EngineOptions{{_content.Path(), TestFile("content"), ProgramFolder() / "content"}, seed});
}

engine::Ref<engine::Object> EngineTest::Spawn(std::string_view description) {
  const engine::Data data = engine::Data::Parse(description, "test");
  const std::string name = data.Has("name") ? data["name"].Text() : "Object";
  const engine::Ref<engine::Object> object = engine::Template(name, data).Instantiate();
  object->name = name;
  return object;
}

void EngineTest::Frames(int count) {
  for (int i = 0; i < count; ++i) {
    clock->Advance(kFrame);
    _engine->Frame(kFrame);
  }
}

bool EngineTest::PassUntil(const std::function<bool()>& condition, double seconds) {
  // The condition is tested before each frame and once more after the last: 2 seconds allow 60
  // frames and 61 tests, and 0 seconds a single test.
  for (int left = engine::RoundToInt(seconds / kFrame); !condition(); --left) {
    if (left == 0) return false;
    Frames();
  }
  return true;
}
