#pragma once
// The GLSL sources of the desktop renderer (OpenGL 3.3 core).

namespace sl::gl_shaders {

// Lit, textured, instanced meshes: per instance a model matrix (attributes
// 3 to 6), a colour (7) and the material's floats (8: _Progress, _Glossiness,
// _TileSize, of which a positive one maps the texture in the world).
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
// The same for a skinned model: each vertex's four joints (9) and weights (10)
// blend the uniform array uJoints (64 joint matrices, the model's space);
// kMeshFragment shades it.
extern const char* const kSkinnedMeshVertex;

// Screen-space quads of the canvas: position in pixels, texture coordinates,
// colour; a texture of one channel (text) is read as alpha.
extern const char* const kCanvasVertex;
extern const char* const kCanvasFragment;

}  // namespace sl::gl_shaders
