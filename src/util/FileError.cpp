/*
 * Turns a program error number, or a host errno, into the FileError that messages quote, pairing
 * each known number with its fixed Italian description.
 */
#include "util/FileError.h"

#include <cerrno>

namespace talvena {

FileError FileError::FromCode(int number) {
    switch (number) {
    // 0 gives the empty FileError, which tests false.
    case 0:
        return {};
    case ErrInvalidCall:
        return {number, "Chiamata di routine o argomento non validi"};
    case ErrOverflow:
        return {number, "Overflow"};
    case ErrSubscript:
        return {number, "Indice non compreso nell'intervallo"};
    case ErrBadFileName:
        return {number, "Nome o numero di file non valido"};
    case ErrFileNotFound:
        return {number, "Impossibile trovare il file"};
    case ErrDeviceIO:
        return {number, "Errore di I/O della periferica"};
    case ErrDiskFull:
        return {number, "Disco pieno"};
    case ErrInputPastEnd:
        return {number, "Input oltre la fine del file"};
    case ErrDeviceUnavailable:
        return {number, "Periferica non disponibile"};
    case ErrPermissionDenied:
        return {number, "Autorizzazione negata"};
    case ErrPathFileAccess:
        return {number, "Errore di accesso al percorso/file"};
    case ErrPathNotFound:
        return {number, "Impossibile trovare il percorso"};
    case ErrBadFileFormat:
        return {number, "Formato di file non valido"};
    case ErrInvalidPicture:
        return {number, "Immagine non valida"};
    case ErrBadConfiguration:
        return {number, "File di configurazione non corretto"};
    case ErrTreeIndexOutOfBounds:
        return {number, "Indice fuori dai limiti"};
    case ErrTreeElementNotFound:
        return {number, "Elemento non trovato"};
    case ErrTreeKeyNotUnique:
        return {number, "La chiave non è univoca nell'insieme"};
    // An unlisted number keeps its own value with a generic description, so FromCode(1234) reports
    // Errore 1234.
    default:
        return {number, "Errore definito dall'applicazione o dall'oggetto"};
    }
}

// Several errno values collapse onto one number; EACCES, EPERM and EROFS all report
// ErrPermissionDenied (70).
FileError FileError::FromErrno(int err) {
    switch (err) {
    case 0:
        return {};
    case ENOENT:
        return FromCode(ErrFileNotFound);
    case ENOTDIR:
        return FromCode(ErrPathNotFound);
    case EACCES:
    case EPERM:
    case EROFS:
        return FromCode(ErrPermissionDenied);
    case ENOSPC:
#if defined(EDQUOT) // Windows has no disk quotas in errno
    case EDQUOT:
#endif
    case EFBIG:
        return FromCode(ErrDiskFull);
    // EEXIST, among others, becomes ErrPathFileAccess (75).
    case EEXIST:
    case EISDIR:
    case ENOTEMPTY:
    case EBUSY:
        return FromCode(ErrPathFileAccess);
    case ENAMETOOLONG:
    case EINVAL:
    case EILSEQ:
        return FromCode(ErrBadFileName);
    case ENODEV:
    case ENXIO:
        return FromCode(ErrDeviceUnavailable);
    default:
        // Any unlisted errno, EIO for one, reads as a device I/O error (57).
        return FromCode(ErrDeviceIO);
    }
}

} // namespace talvena
