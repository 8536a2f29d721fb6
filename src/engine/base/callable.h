#pragma once

#include <functional>
#include <tuple>
#include <type_traits>
#include <utility>

namespace engine::detail {

/// What a lambda or member function takes. Generic lambdas have no one answer and are not supported.
template <class F>
struct Signature : Signature<decltype(&F::operator())> {};

template <class R, class C, class... A>
struct Signature<R (C::*)(A...)> {
  using Class = C;
  using Arguments = std::tuple<std::remove_cvref_t<A>...>;
};

template <class R, class C, class... A>
struct Signature<R (C::*)(A...) const> : Signature<R (C::*)(A...)> {};

/// Turns a lambda or a member function of `self`, taking one argument or none, into a function of `Input`.
/// The argument is the input itself, or `input.As<Argument>()`.
template <class Input, class Self, class F>
std::function<void(const Input&)> Adapt(Self* self, F handler) {
  return [=](const Input& input) mutable {
    auto call = [&](auto&&... arguments) {
      if constexpr (std::is_member_function_pointer_v<F>) {
        (static_cast<typename Signature<F>::Class*>(self)->*handler)(arguments...);
      } else {
        handler(arguments...);
      }
    };
    using Arguments = typename Signature<F>::Arguments;
    if constexpr (std::tuple_size_v<Arguments> == 0) {
      call();
    } else if constexpr (std::is_same_v<Arguments, std::tuple<Input>>) {
      call(input);
    } else {
      call(input.template As<std::tuple_element_t<0, Arguments>>());
    }
  };
}

}  // namespace engine::detail
