// Fixed-size integer names, the character type and the assertion macros every engine header uses.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

using uint8 = std::uint8_t;
using uint16 = std::uint16_t;
using uint32 = std::uint32_t;
using uint64 = std::uint64_t;
using int8 = std::int8_t;
using int16 = std::int16_t;
using int32 = std::int32_t;
using int64 = std::int64_t;
using SIZE_T = std::size_t;
using UPTRINT = std::uintptr_t;
using PTRINT = std::intptr_t;

// Text is UTF-8 on this platform, so TCHAR is a plain char and TEXT() leaves a literal as it is.
using TCHAR = char;
using ANSICHAR = char;
using UTF8CHAR = char;
#define TEXT(x) x

#define FORCEINLINE inline __attribute__((always_inline))
#define FORCENOINLINE __attribute__((noinline))
#define UE_ARRAY_COUNT(a) (sizeof(a) / sizeof((a)[0]))
#define INDEX_NONE (-1)

namespace UE::Core::Private
{
	[[noreturn]] void AssertFailed(const char* Expr, const char* File, int Line, const char* Message);
}

#define check(expr) do { if (!(expr)) { ::UE::Core::Private::AssertFailed(#expr, __FILE__, __LINE__, ""); } } while (0)
#define checkf(expr, ...) do { if (!(expr)) { char UE_CheckBuf[1024]; std::snprintf(UE_CheckBuf, sizeof(UE_CheckBuf), __VA_ARGS__); ::UE::Core::Private::AssertFailed(#expr, __FILE__, __LINE__, UE_CheckBuf); } } while (0)
#define ensure(expr) (!!(expr))
#define checkNoEntry() ::UE::Core::Private::AssertFailed("unreachable", __FILE__, __LINE__, "")

// Module export macro of the game module; everything links into one executable here.
#define TOLVANE_API
#define ENGINE_API
#define COREUOBJECT_API
