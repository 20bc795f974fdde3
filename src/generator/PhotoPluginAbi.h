/* What the generator and the photo plugin (src/photos) say to each other across dlopen: plain C,
   so that the plugin, which links the imaging libraries, can be built and replaced on its own.
   A plugin whose talvena_photo_abi() answers another number is not used. */
#pragma once

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

#define TALVENA_PHOTO_ABI 1

/* The outcomes of talvena_photo_process. */
#define TALVENA_PHOTO_UNCHANGED 0 /* nothing to change: the picture is published as it is */
#define TALVENA_PHOTO_CHANGED 1   /* result holds the file to publish in its place */
#define TALVENA_PHOTO_FAILED 2    /* not a picture the libraries can handle */

struct talvena_photo_request {
    const unsigned char* data; /* the whole picture file */
    size_t size;
    int web_copy;       /* a picture above the limits becomes a web copy */
    int remove_private; /* the location and the maker's notes are removed */
    int max_side;       /* the longest side of a web copy, in pixels */
    size_t max_bytes;   /* a picture heavier than this becomes a web copy */
    int jpeg_quality;   /* the quality of a JPEG web copy, 1 to 100 */
};

struct talvena_photo_result {
    unsigned char* data; /* CHANGED: the new file, freed with talvena_photo_release */
    size_t size;
};

typedef int (*talvena_photo_abi_fn)(void);
typedef int (*talvena_photo_process_fn)(const struct talvena_photo_request* request,
                                        struct talvena_photo_result* result);
typedef void (*talvena_photo_release_fn)(struct talvena_photo_result* result);

#ifdef __cplusplus
}
#endif
