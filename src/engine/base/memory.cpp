#include "engine/base/memory.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace engine {

void ReturnFreedMemory() {
#ifdef __GLIBC__
  // The allocator keeps what was freed in the midst of its heaps, and once a large block has come and gone it keeps
  // blocks of nearly that size too, so that the process would stay as large as it ever was.
  malloc_trim(0);
#endif
}

}  // namespace engine
