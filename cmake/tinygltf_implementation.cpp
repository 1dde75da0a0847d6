// tinygltf and the stb image reader and writer it uses, compiled once for builds where no
// system library provides them (the Windows cross build). The tool's PNG writer there uses
// the same stb writer.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define TINYGLTF_IMPLEMENTATION
// tiny_gltf.h includes both stb headers itself, with the implementations asked for above.
#include <tiny_gltf.h>
