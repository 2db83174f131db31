#pragma once
// The GLSL sources of the desktop renderer (OpenGL 3.3 core).

#include <string>

namespace sl::gl_shaders {

// Lit, textured, instanced meshes: per instance a model matrix (attributes
// 3 to 6), a colour (7, linear) and the material's floats (8: _Progress,
// _Glossiness, _TileSize, of which a positive one maps the texture in the
// world). Skinned, each vertex's four joints (9) and weights (10) blend the
// uniform array uJoints (64 joint matrices, the model's space). For the
// shadow map (`depth`), only where the vertex lands from the light and what
// the dissolve needs.
std::string MeshVertex(bool skinned, bool depth);
// The lit surface in linear light: textures sampled from sRGB, hemispheric
// ambient, the sun with `shadow_taps` filtered looks into the shadow map (0:
// no shadows), highlights by gloss (and water's ripples and sky reflection
// above a gloss of 0.9), the dissolve's burning rim, fog, then the tone
// curve and the sRGB encoding the screen shows.
std::string MeshFragment(int shadow_taps);
// The shadow map's: depth only, holes where a model is dissolved.
std::string DepthFragment();
// The sky behind everything: a triangle over the whole view at the far
// plane, each pixel's colour from the direction it looks in.
std::string SkyVertex();
std::string SkyFragment();

// Screen-space quads of the canvas: position in pixels, texture coordinates,
// colour; a texture of one channel (text) is read as alpha. The canvas draws
// in sRGB as its pictures are, straight to the screen: nothing decodes or
// encodes it.
extern const char* const kCanvasVertex;
extern const char* const kCanvasFragment;

}  // namespace sl::gl_shaders
