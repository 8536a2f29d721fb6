#pragma once

namespace engine {

/// Hands back to the system what the process has freed but still keeps, after much was let go at once.
void ReturnFreedMemory();

}  // namespace engine
