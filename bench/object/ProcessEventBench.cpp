// Raising a designer event against a plain virtual call: the event path must stay a small constant factor.
#include "CoreMinimal.h"
#include "Engine/BlueprintGeneratedClass.h"
#include "UObject/GeneratedCppIncludes.h"
#include "UObject/Package.h"

#include <benchmark/benchmark.h>

namespace
{
	// A designer-event raise as generated code performs it: parameter record, lookup by prebuilt name, ProcessEvent.
	struct FPokeParms { int32 _index; };

	UClass* MakeBenchEventClass()
	{
		static UClass* Class = [] {
			UClass* Native = UObject::StaticClass();
			UClass* Base = UE::Designer::CreateClass(TEXT("BP_BenchEventBase"), Native);
			UE::Reflection::AddFunction(Base, {TEXT("BenchPoke"), FUNC_Event | FUNC_BlueprintEvent | FUNC_Public, nullptr, (int32)sizeof(FPokeParms)},
				{new FIntProperty(FName(TEXT("_index")), 0, CPF_Parm, UE::Reflection::GetValueOps<int32>(), TEXT("int32"))});
			return Base;
		}();
		return Class;
	}

	struct FVirtualBase
	{
		virtual ~FVirtualBase() = default;
		virtual void Poke(int32 Index) = 0;
	};
	struct FVirtualImpl : FVirtualBase
	{
		int64 Sum = 0;
		void Poke(int32 Index) override { Sum += Index; }
	};

	const FName NAME_BenchPoke(TEXT("BenchPoke"));

	void Raise(UObject* Object, int32 Index)
	{
		FPokeParms Parms{Index};
		Object->ProcessEvent(Object->FindFunctionChecked(NAME_BenchPoke), &Parms);
	}
}

static void BM_ProcessEventDesigner(benchmark::State& State)
{
	static UClass* Implemented = [] {
		UClass* C = UE::Designer::CreateClass(TEXT("BP_BenchEventImpl"), MakeBenchEventClass());
		return C;
	}();
	static int64 Sum = 0;
	static bool bOnce = [] {
		return UE::Designer::ImplementEvent<int32>(Implemented, TEXT("BenchPoke"), [](UObject*, int32 Index) { Sum += Index; });
	}();
	UObject* Object = NewObject<UObject>(GetTransientPackage(), Implemented);
	int32 i = 0;
	for (auto _ : State)
	{
		Raise(Object, ++i);
	}
	benchmark::DoNotOptimize(Sum);
	benchmark::DoNotOptimize(bOnce);
}
BENCHMARK(BM_ProcessEventDesigner);

static void BM_ProcessEventUnimplemented(benchmark::State& State)
{
	UObject* Object = NewObject<UObject>(GetTransientPackage(), MakeBenchEventClass());
	int32 i = 0;
	for (auto _ : State)
	{
		Raise(Object, ++i);
	}
}
BENCHMARK(BM_ProcessEventUnimplemented);

static void BM_VirtualCall(benchmark::State& State)
{
	FVirtualImpl Impl;
	FVirtualBase* Base = &Impl;
	benchmark::DoNotOptimize(Base);
	int32 i = 0;
	for (auto _ : State)
	{
		Base->Poke(++i);
		benchmark::ClobberMemory();
	}
	benchmark::DoNotOptimize(Impl.Sum);
}
BENCHMARK(BM_VirtualCall);
