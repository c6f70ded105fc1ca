#pragma once

#include <atomic>

/// The engine's atomic wrapper; here the standard one (Load/Store spellings are not offered, use load/store).
template <typename T>
using TAtomic = std::atomic<T>;
