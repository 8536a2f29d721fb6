/*
 * Opens an SDL window with an OpenGL ES 3.0 context, feeds its events to the input system and
 * shows finished frames. Each pump first follows changes of the cursor lock, then translates the
 * queued events, and last passes a changed drawable size to Screen. SDL reports places in window
 * units from the top left, and they are turned into Screen pixels counted from the bottom. Native
 * holds the SDL handles and what must be remembered between pumps.
 */
#include "engine/render/window.h"

#include <GLES3/gl3.h>
#include <SDL.h>

#include <optional>
#include <string_view>

#include "engine/engine.h"
#include "engine/input/input.h"

#ifdef __has_feature
#if __has_feature(address_sanitizer)
// Keeps the graphics driver loaded. Once it is unloaded, what its globals pointed to would be reported as leaked.
extern "C" int dlclose(void*) { return 0; }
#endif
#endif

namespace engine {
namespace {

constexpr glm::ivec2 kSmallestSize{640, 360};

std::optional<Key> KeyOf(const SDL_Keysym& symbol) {
  // Letters go by their place on the keyboard, so that W, A, S and D lie together in every layout.
  if (symbol.scancode >= SDL_SCANCODE_A && symbol.scancode <= SDL_SCANCODE_Z) {
    // Needs the letters of Key to be consecutive and in alphabetical order, as SDL's scancodes
    // are: D lies 3 after A in both.
    return static_cast<Key>(static_cast<int>(Key::A) + symbol.scancode - SDL_SCANCODE_A);
  }
  // These go by what the key means in the current layout. Left and right variants share one Key,
  // and Android's back button counts as Escape.
  constexpr std::pair<SDL_Keycode, Key> kKeys[] = {
      {SDLK_ESCAPE, Key::Back},    {SDLK_AC_BACK, Key::Back},  {SDLK_RETURN, Key::Enter},
      {SDLK_KP_ENTER, Key::Enter}, {SDLK_SPACE, Key::Space},   {SDLK_BACKSPACE, Key::Backspace},
      {SDLK_LEFT, Key::Left},      {SDLK_RIGHT, Key::Right},   {SDLK_UP, Key::Up},
      {SDLK_DOWN, Key::Down},      {SDLK_LSHIFT, Key::Shift},  {SDLK_RSHIFT, Key::Shift},
      {SDLK_LCTRL, Key::Control},  {SDLK_RCTRL, Key::Control}, {SDLK_LALT, Key::Alt},
      {SDLK_RALT, Key::Alt},       {SDLK_F8, Key::F8}};
  for (const auto& [code, key] : kKeys) {
    if (code == symbol.sym) return key;
  }
  return std::nullopt;
}

std::optional<MouseButton> ButtonOf(Uint8 button) {
  if (button == SDL_BUTTON_LEFT) return MouseButton::Left;
  if (button == SDL_BUTTON_RIGHT) return MouseButton::Right;
  if (button == SDL_BUTTON_MIDDLE) return MouseButton::Middle;
  return std::nullopt;
}

/// `windowSize` is in the units of mouse events, which on a dense display are not pixels.
void FeedInput(const SDL_Event& event, Vec2 windowSize) {
  // Flips the vertical axis: the fraction (0.25, 0.25) on a screen of 1280 by 720 becomes (320,
  // 540).
  const auto onScreen = [](Vec2 fraction) { return Vec2(fraction.x, 1 - fraction.y) * Vec2(Screen::Size()); };
  // The half aims at the middle of a unit: x = 0 in a window 640 wide, on a screen 1280 wide,
  // gives 0.5 / 640 * 1280 = 1.
  const auto moveMouse = [&](int x, int y) { InputFeed::MouseMove(onScreen((Vec2(x, y) + 0.5f) / windowSize)); };
  // SDL gives finger positions as fractions of the window already, so they need no window size.
  const auto finger = [&](auto feed) { feed(event.tfinger.fingerId, onScreen({event.tfinger.x, event.tfinger.y})); };
  switch (event.type) {
    case SDL_MOUSEMOTION:
      return moveMouse(event.motion.x, event.motion.y);
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Moves first, so that the press counts where the click happened and not where the last
      // motion ended.
      moveMouse(event.button.x, event.button.y);
      if (const auto button = ButtonOf(event.button.button))
        InputFeed::MousePress(*button, event.type == SDL_MOUSEBUTTONDOWN);
      return;
    case SDL_MOUSEWHEEL:
      return InputFeed::MouseWheel(event.wheel.preciseY);
    case SDL_FINGERDOWN:
      return finger(InputFeed::FingerDown);
    case SDL_FINGERMOTION:
      return finger(InputFeed::FingerMove);
    case SDL_FINGERUP:
      return finger(InputFeed::FingerUp);
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (const auto key = KeyOf(event.key.keysym)) InputFeed::KeyPress(*key, event.type == SDL_KEYDOWN);
      return;
    case SDL_TEXTINPUT:
      return InputFeed::Type(event.text.text);
  }
}

/// Gives a mouse event the position that the mouse would have if the window had no edges.
void LiftEdges(SDL_Event& event, glm::ivec2& freeMouse) {
  // Adds up the relative motion: from x = 1279 a step of 5 gives 1284, even in a window 1280 wide.
  // Button events carry no relative motion, so they take the sum reached so far.
  if (event.type == SDL_MOUSEMOTION) {
    event.motion.x = freeMouse.x += event.motion.xrel;
    event.motion.y = freeMouse.y += event.motion.yrel;
  } else if (event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP) {
    event.button.x = freeMouse.x;
    event.button.y = freeMouse.y;
  }
}

// SDL can start these drivers without a screen, so successful initialization alone does not prove
// that there is a display.
bool ShowsNothing(std::string_view driver) { return driver == "offscreen" || driver == "dummy" || driver == "evdev"; }

}  // namespace

struct Window::Native {
  // Also runs when the constructor of Window throws halfway, so each part is checked. The context
  // goes before its window, and the video subsystem last.
  ~Native() {
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    if (started) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  bool started = false;
  bool offscreen = false;
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  WindowState state;
  // The lock as the last pump saw it; a difference from Input's answer means that it has changed
  // since.
  bool cursorLocked = false;
  /// Where the mouse would be if the window had no edges.
  glm::ivec2 freeMouse{0};
};

void Window::ShowFailure(const std::string& title, const std::string& text) {
  // Some desktops' boxes do not wrap.
  constexpr std::size_t kLongestLine = 72;
  std::string wrapped;
  std::size_t lineStart = 0;
  // Each word is copied with the space behind it, and a break replaces that space, so `at` is the
  // same position in both strings.
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = std::min(text.find(' ', at), text.size());
    // With a line from 0 and a word from 70 to 75, 75 exceeds 72: the space at 69 becomes a line
    // break and the next line starts at 70. A word that starts its line is never moved, however
    // long, which also keeps back() from being called on an empty string.
    if (end - lineStart > kLongestLine && at > lineStart) {
      wrapped.back() = '\n';
      lineStart = wrapped.size();
    }
    // At the last word the count reaches one past the end; append cuts it short, and `at` then
    // ends the loop.
    wrapped.append(text, at, end - at + 1);
    at = end + 1;
  }
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), wrapped.c_str(), nullptr);
}

Window::Window(const WindowOptions& options) : _native(std::make_unique<Native>()) {
  _native->offscreen = options.offscreen;
  if (options.offscreen) {
    // The override outranks a driver chosen in the environment. The other branch resets the hint,
    // so that an earlier offscreen window does not decide the driver of this one.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    // SDL then leaves interrupt and termination signals alone instead of turning them into quit
    // events.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  } else {
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  }
  // Fingers and the mouse are fed separately, so events that SDL makes up from one for the other
  // would count the same touch or click twice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // The click that brings the window to the front is delivered as a click too.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  _native->started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  if (!_native->started || (!options.offscreen && ShowsNothing(SDL_GetCurrentVideoDriver()))) {
    throw DisplayError("There is no display to open a window on.");
  }

  // SDL reads these attributes when it creates the window and the context, so they must be set
  // before.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  for (const auto channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE}) SDL_GL_SetAttribute(channel, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  _native->window =
      SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.size.x,
                       options.size.y, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (_native->window) _native->context = SDL_GL_CreateContext(_native->window);
  // A window that could not be created leaves the context null as well, so this one check covers
  // both failures.
  if (!_native->context) throw DisplayError(fmt::format("OpenGL ES 3.0 is not available ({}).", SDL_GetError()));
  if (!options.offscreen) SDL_SetWindowMinimumSize(_native->window, kSmallestSize.x, kSmallestSize.y);
  SDL_GL_SetSwapInterval(1);
}

// Defined here because the unique_ptr needs the complete Native to delete it.
Window::~Window() = default;

WindowState Window::PumpEvents() {
  glm::ivec2 windowSize;
  SDL_GetWindowSize(_native->window, &windowSize.x, &windowSize.y);
  WindowState& state = _native->state;
  // Asks anew in each pump, whereas `focused` keeps its value until the next focus event.
  state.closeRequested = false;
  // Stores the new lock state and compares the old one with it. The free position starts from the
  // real one, read before relative mode is switched.
  if (std::exchange(_native->cursorLocked, Input::IsCursorLocked()) != Input::IsCursorLocked()) {
    SDL_GetMouseState(&_native->freeMouse.x, &_native->freeMouse.y);
    SDL_SetRelativeMouseMode(_native->cursorLocked ? SDL_TRUE : SDL_FALSE);
  }
  for (SDL_Event event; SDL_PollEvent(&event);) {
    if (event.type == SDL_QUIT) state.closeRequested = true;
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) state.focused = true;
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
      state.focused = false;
      // Keys and buttons released while another window has the focus are not reported here and
      // would otherwise stay pressed.
      InputFeed::ReleaseAll();
    }
    if (_native->cursorLocked) LiftEdges(event, _native->freeMouse);
    // The lower bound of 1 keeps the mouse position from being divided by zero.
    FeedInput(event, glm::max(windowSize, 1));
  }
  state.minimized = (SDL_GetWindowFlags(_native->window) & SDL_WINDOW_MINIMIZED) != 0;
  // Offscreen, the drawable size is not passed on, so Screen keeps the size it has.
  if (!_native->offscreen && Size() != Screen::Size()) Screen::Resize(Size());
  return state;
}

void Window::Present() {
  if (_native->offscreen) {
    glFinish();
  } else {
    SDL_GL_SwapWindow(_native->window);
  }
}

// On a dense display this exceeds the size in window units that PumpEvents uses for the mouse. It
// is at least 1 each way, so it can be divided by.
glm::ivec2 Window::Size() const {
  glm::ivec2 size;
  SDL_GL_GetDrawableSize(_native->window, &size.x, &size.y);
  return glm::max(size, 1);
}

bool Window::IsOffscreen() const { return _native->offscreen; }

}  // namespace engine
