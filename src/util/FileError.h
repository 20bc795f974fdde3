// A failed file operation as the user is told of it: the error number and the Italian
// description that the messages quote ("Errore 53 (Impossibile trovare il file).").
#pragma once

#include <string>
#include <system_error>

namespace talvena {

struct FileError {
    int Number = 0;
    std::string Description;

    explicit operator bool() const { return Number != 0; }

    static FileError None() { return {}; }
    static FileError FromCode(int number); // a number below with its description
    static FileError FromErrno(int err);   // a host errno mapped to the numbers below
    static FileError FromStd(const std::error_code& ec) { return FromErrno(ec.value()); }
};

// The numbers the program reports, with the meaning they have always had for its users.
enum FileErrorNumber : int {
    ErrInvalidCall = 5, // also: a text that the code page cannot hold
    ErrOverflow = 6,    // also: a text too long for its 16-bit count
    ErrSubscript = 9,   // an item missing from a collection
    ErrBadFileName = 52,
    ErrFileNotFound = 53,
    ErrDeviceIO = 57,
    ErrDiskFull = 61,
    ErrInputPastEnd = 62,
    ErrDeviceUnavailable = 68,
    ErrPermissionDenied = 70,
    ErrPathFileAccess = 75,
    ErrPathNotFound = 76,
    ErrBadFileFormat = 321,      // a file whose content contradicts its own layout
    ErrInvalidPicture = 481,     // a file that holds no picture the program can show
    ErrBadConfiguration = 10000, // the style catalogue does not begin as it must
    // The failures of a tree of keyed nodes (the style catalogue).
    ErrTreeIndexOutOfBounds = 35600,
    ErrTreeElementNotFound = 35601,
    ErrTreeKeyNotUnique = 35602,
};

} // namespace talvena
