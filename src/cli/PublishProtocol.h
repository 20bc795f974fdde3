// How talvena-cli and its upload helper talk: the helper is started as
//   talvena-publish --da-talvena-cli PASSWORD_FD READY_FD publish-options...
// It writes kReadyMark on READY_FD once the options are right (or exits with status 2), and
// then reads on PASSWORD_FD kPasswordMark and the password, to the end of the pipe; a pipe
// closed without the mark means that there is no password to be had.
#pragma once

#include <cstddef>

namespace talvena::cli {

inline constexpr const char* kHelperName = "talvena-publish";
inline constexpr const char* kHelperFlag = "--da-talvena-cli";
inline constexpr char kReadyMark = '1';
inline constexpr char kPasswordMark = 'P';
// Longer than any password a server takes; the pipe holds it all before it is read.
inline constexpr std::size_t kMaxPassword = 4096;

} // namespace talvena::cli
