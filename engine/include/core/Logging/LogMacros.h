// Logging: categories and UE_LOG, written to standard error.
#pragma once

#include "CoreTypes.h"
#include <cstdio>

namespace ELogVerbosity
{
	enum Type : uint8 { NoLogging, Fatal, Error, Warning, Display, Log, Verbose, VeryVerbose };
}

struct FLogCategoryBase
{
	const char* Name;
	ELogVerbosity::Type Verbosity;
};

#define DECLARE_LOG_CATEGORY_EXTERN(Name, Default, Compile) extern FLogCategoryBase Name;
#define DEFINE_LOG_CATEGORY(Name) FLogCategoryBase Name{#Name, ELogVerbosity::Log};
#define DEFINE_LOG_CATEGORY_STATIC(Name, Default, Compile) static FLogCategoryBase Name{#Name, ELogVerbosity::Default};

#define UE_LOG(Category, VerbosityLevel, Format, ...) \
	do { if (ELogVerbosity::VerbosityLevel <= (Category).Verbosity) { std::fprintf(stderr, "%s: " Format "\n", (Category).Name, ##__VA_ARGS__); } } while (0)
