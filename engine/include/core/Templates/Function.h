/*
 * Aliases std::function, so calling an empty TFunction throws std::bad_function_call.
 */
#pragma once

#include <functional>

template <typename FuncType>
using TFunction = std::function<FuncType>;
