#include "TKVBaseActor.h"

// Back-to-front ordering of the draw slots from the camera. Still to be written: until then the chunk components
// keep the sort offsets that the splat pushes give them, as they do while the ordering is switched off.

void ATKVBaseActor::ReorderChunksForCamera() {}

void ATKVBaseActor::ApplyChunkOrder(const TArray<int32>& Order)
{
	ChunkOrder = Order;
}
