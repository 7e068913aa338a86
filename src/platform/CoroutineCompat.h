#pragma once
// The coroutine library types under one name, from <coroutine> where the standard library
// has it and from <experimental/coroutine> where it has only that (libc++ before 14).

#if __has_include(<coroutine>)
#include <coroutine>
namespace korvel::coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
} // namespace korvel::coro
#elif __has_include(<experimental/coroutine>)
#include <experimental/coroutine>
namespace korvel::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
} // namespace korvel::coro
#else
#error "no coroutine library header"
#endif
