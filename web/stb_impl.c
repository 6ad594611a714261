/* The image reader and writer the engine uses, compiled into the browser
   build (the desktop links Debian's libstb instead). */
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>
