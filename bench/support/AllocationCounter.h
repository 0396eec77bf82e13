// Counts the heap allocations made through operator new in the benchmark program, so that a benchmark can report how
// many a frame makes.
#pragma once

#include <cstdint>

namespace BenchAllocations
{
	/** Allocations made through any global operator new since the program started. */
	uint64_t GetCount();
}
