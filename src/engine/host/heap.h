#pragma once
// How the process's heap gives memory back.

namespace eng {

/// Has every large block (decoded pictures, captures) taken from and given back to the
/// system directly, so that what a screen let go shrinks the resident memory at once.
/// GNU libc otherwise raises its threshold for that after the first such block is freed
/// and keeps later pictures in the heap, where the holes between them stay resident: a
/// long play then holds twice the memory it uses. Elsewhere this does nothing.
void returnLargeBlocksToTheSystem();

}  // namespace eng
