/*
 * Holds the stages for lit meshes, where a plain and a skinned vertex shader feed one fragment
 * shader, and for flat canvas quads. Both mesh vertex shaders must declare the outputs the
 * fragment shader reads, with the same names and types, or linking fails. Attribute locations are
 * fixed in the text, so the vertex and instance layouts have to agree with them. Uniforms are
 * found by name, and GL ignores writes to a name it does not find, so a rename made only here goes
 * unnoticed.
 */
#include "platform/desktop/gl_shaders.h"

namespace sl::gl_shaders {

// Normals go through the inverse transpose of the model's 3x3 part so that they stay perpendicular
// under uneven scale: a scale of (2, 1, 1) takes (1, 1, 0) to (0.5, 1, 0). The fragment shader
// normalises the result.
const char* const kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iProps;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec3 vLocal;
out vec2 vUv;
out vec4 vColor;
out vec4 vProps;
void main() {
  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = transpose(inverse(mat3(model))) * aNormal;
  vLocal = aPosition;
  vUv = aUv;
  vColor = iColor;
  vProps = iProps;
  gl_Position = uViewProjection * world;
}
)";

// The joints move the vertex first, then the model matrix places it. Weights 0.75 and 0.25 on
// joints 2 and 5 give 0.75 * uJoints[2] + 0.25 * uJoints[5]. Nothing here normalises the weights,
// so they must sum to 1, and even a slot of weight 0 needs a joint index from 0 to 63.
const char* const kSkinnedMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iProps;
layout(location = 9) in vec4 aJoints;
layout(location = 10) in vec4 aWeights;
uniform mat4 uViewProjection;
uniform mat4 uJoints[64];
out vec3 vWorld;
out vec3 vNormal;
out vec3 vLocal;
out vec2 vUv;
out vec4 vColor;
out vec4 vProps;
void main() {
  mat4 skin = aWeights.x * uJoints[int(aJoints.x)] + aWeights.y * uJoints[int(aJoints.y)] +
              aWeights.z * uJoints[int(aJoints.z)] + aWeights.w * uJoints[int(aJoints.w)];
  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
  vec4 world = model * (skin * vec4(aPosition, 1.0));
  vWorld = world.xyz;
  vNormal = transpose(inverse(mat3(model) * mat3(skin))) * aNormal;
  // The dissolve's noise keeps to the body as it moves.
  vLocal = aPosition;
  vUv = aUv;
  vColor = iColor;
  vProps = iProps;
  gl_Position = uViewProjection * world;
}
)";

// At progress 0.5, noise of 0.6 is discarded, noise of 0.5 glows fully and noise below 0.44 not at
// all. Gloss scales the highlight and raises its exponent from 8 to 128, so 0 gives none. Fog from
// 10 to 30 covers a quarter at distance 15; the 0.001 floor avoids dividing by zero when both ends
// are equal. Fog changes the colour but not the alpha.
const char* const kMeshFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec3 vLocal;
in vec2 vUv;
in vec4 vColor;
in vec4 vProps;
uniform sampler2D uTexture;
uniform vec3 uEye;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
uniform int uFog;
out vec4 outColor;

float Hash(vec3 p) {
  p = fract(p * 0.3183099 + 0.1);
  p *= 17.0;
  return fract(p.x * p.y * p.z * (p.x + p.y + p.z));
}
// Smooth value noise, 0..1, fixed to the object.
float Noise(vec3 x) {
  vec3 i = floor(x);
  vec3 f = fract(x);
  f = f * f * (3.0 - 2.0 * f);
  return mix(mix(mix(Hash(i), Hash(i + vec3(1, 0, 0)), f.x),
                 mix(Hash(i + vec3(0, 1, 0)), Hash(i + vec3(1, 1, 0)), f.x), f.y),
             mix(mix(Hash(i + vec3(0, 0, 1)), Hash(i + vec3(1, 0, 1)), f.x),
                 mix(Hash(i + vec3(0, 1, 1)), Hash(i + vec3(1, 1, 1)), f.x), f.y), f.z);
}

void main() {
  float progress = vProps.x;
  vec3 glow = vec3(0.0);
  if (progress < 1.0) {
    // Dissolve: the surface burns away where its noise is above the progress.
    float n = Noise(vLocal * 7.0) * 0.7 + Noise(vLocal * 19.0) * 0.3;
    if (n > progress) discard;
    glow = vec3(1.0, 0.45, 0.1) * smoothstep(progress - 0.06, progress, n) * 2.0;
  }
  vec3 normal = normalize(vNormal);
  // _TileSize: the texture laid in the world, across the normal's main axis,
  // a repeat every vProps.z metres.
  vec2 uv = vUv;
  float tile = vProps.z;
  if (tile > 0.0) {
    vec3 a = abs(normal);
    if (a.x >= a.y && a.x >= a.z) uv = vWorld.zy / tile;
    else if (a.y >= a.z) uv = vWorld.xz / tile;
    else uv = vWorld.xy / tile;
  }
  vec4 base = texture(uTexture, uv) * vColor;
  if (!gl_FrontFacing) normal = -normal;
  vec3 toLight = -uLightDirection;
  float diffuse = max(dot(normal, toLight), 0.0);
  vec3 toEye = normalize(uEye - vWorld);
  float gloss = vProps.y;
  float highlight = pow(max(dot(normal, normalize(toLight + toEye)), 0.0), 8.0 + 120.0 * gloss) * gloss;
  vec3 color = base.rgb * (uAmbient + uLightColor * diffuse) + uLightColor * highlight + glow;
  if (uFog != 0) {
    float f = clamp((length(uEye - vWorld) - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
    color = mix(color, uFogColor, f);
  }
  outColor = vec4(color, base.a);
}
)";

// Maps pixels to clip space: x = 200 on a screen 800 wide gives 200 / 800 * 2 - 1 = -0.5. Y is not
// flipped, so pixel 0 is the bottom row.
const char* const kCanvasVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// In alpha-only mode the red channel scales the vertex alpha and the colour comes from the vertex
// alone: red 0.5 with alpha 0.8 gives 0.4.
const char* const kCanvasFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform int uAlphaOnly;
out vec4 outColor;
void main() {
  vec4 t = texture(uTexture, vUv);
  outColor = uAlphaOnly != 0 ? vec4(vColor.rgb, vColor.a * t.r) : t * vColor;
}
)";

}  // namespace sl::gl_shaders
