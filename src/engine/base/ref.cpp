/*
 * Names the handle's type in the error; the type must not be null.
 */
#include "engine/base/ref.h"

#include <fmt/format.h>

namespace engine {

GoneError::GoneError(TypeId type) : std::logic_error(fmt::format("used a {} that is unset or gone", type->name)) {}

}  // namespace engine
