#pragma once
// The one place that names the coroutine library, so a toolchain that only ships
// <experimental/coroutine> is served by changing this header alone.
#if __has_include(<coroutine>)
#include <coroutine>
namespace mrco = std;
#else
#include <experimental/coroutine>
namespace mrco = std::experimental;
#endif
