/*
 * Gives the reflected test types small bodies that mostly write a field, so a test can read back
 * which one ran: Bump adds 1, its override 100.
 */
#include "engine/reflection/ReflectionTestTypes.h"

UTestThing::UTestThing() { Speed = 2.5f; }
void UTestThing::SetCount(int32 _count) { Count = _count; }
void UTestThing::Bump() { BumpCalls += 1; }
bool UTestThing::IsBig() const { return Count > 10; }
void UTestThing::TakeRef(const FVector& Where_, const bool _flag, const UTestThing* _other) { LastWhere = Where_; bFlag = _flag; }
void UTestThing::Quiet() {}
void UTestSpecialThing::Bump() { BumpCalls += 100; }
void UTestSpecialThing::Extra() {}
void UTestThing::Resize(ETestSize _size) { Size = _size; }
