#include "support/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace
{
	std::atomic<uint64_t> Allocations{0};

	void* Allocate(std::size_t Size)
	{
		Allocations.fetch_add(1, std::memory_order_relaxed);
		if (void* Memory = std::malloc(Size ? Size : 1))
		{
			return Memory;
		}
		throw std::bad_alloc();
	}

	void* AllocateAligned(std::size_t Size, std::align_val_t Alignment)
	{
		Allocations.fetch_add(1, std::memory_order_relaxed);
		const std::size_t Align = static_cast<std::size_t>(Alignment);
		// aligned_alloc wants a size that is a multiple of the alignment.
		const std::size_t Rounded = ((Size ? Size : 1) + Align - 1) / Align * Align;
		if (void* Memory = std::aligned_alloc(Align, Rounded))
		{
			return Memory;
		}
		throw std::bad_alloc();
	}
}

uint64_t BenchAllocations::GetCount()
{
	return Allocations.load(std::memory_order_relaxed);
}

void* operator new(std::size_t Size) { return Allocate(Size); }
void* operator new[](std::size_t Size) { return Allocate(Size); }
void* operator new(std::size_t Size, const std::nothrow_t&) noexcept
{
	try { return Allocate(Size); } catch (...) { return nullptr; }
}
void* operator new[](std::size_t Size, const std::nothrow_t&) noexcept
{
	try { return Allocate(Size); } catch (...) { return nullptr; }
}
void* operator new(std::size_t Size, std::align_val_t Alignment) { return AllocateAligned(Size, Alignment); }
void* operator new[](std::size_t Size, std::align_val_t Alignment) { return AllocateAligned(Size, Alignment); }
void operator delete(void* Memory) noexcept { std::free(Memory); }
void operator delete[](void* Memory) noexcept { std::free(Memory); }
void operator delete(void* Memory, std::size_t) noexcept { std::free(Memory); }
void operator delete[](void* Memory, std::size_t) noexcept { std::free(Memory); }
void operator delete(void* Memory, std::align_val_t) noexcept { std::free(Memory); }
void operator delete[](void* Memory, std::align_val_t) noexcept { std::free(Memory); }
void operator delete(void* Memory, std::size_t, std::align_val_t) noexcept { std::free(Memory); }
void operator delete[](void* Memory, std::size_t, std::align_val_t) noexcept { std::free(Memory); }
