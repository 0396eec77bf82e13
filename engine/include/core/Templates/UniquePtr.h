/*
 * Maps sole ownership onto std::unique_ptr; MakeUnique forwards its arguments, keeping rvalues
 * movable.
 */
#pragma once

#include <memory>

template <typename T>
using TUniquePtr = std::unique_ptr<T>;

template <typename T, typename... ArgsType>
TUniquePtr<T> MakeUnique(ArgsType&&... Args) { return std::make_unique<T>(static_cast<ArgsType&&>(Args)...); }
