#pragma once
// The C++20 coroutine library. The browser build's standard library (libc++ 13) still has it
// only as <experimental/coroutine>; there the same names are made visible in std, where the
// rest of the code and the compiler's coroutine lowering look for them.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {  // NOLINT(cert-dcl58-cpp): the names are the standard's own, from its older home
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
