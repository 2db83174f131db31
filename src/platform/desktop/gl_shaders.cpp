#include "platform/desktop/gl_shaders.h"

namespace sl::gl_shaders {

namespace {

const char* const kVersion = "#version 330 core\n";

// Smooth value noise fixed to an object's own space: the dissolve's, in the
// lit pass and the shadow map's alike, so a hole lets the sun through.
const char* const kNoise = R"(
float Hash(vec3 p) {
  p = fract(p * 0.3183099 + 0.1);
  p *= 17.0;
  return fract(p.x * p.y * p.z * (p.x + p.y + p.z));
}
float Noise(vec3 x) {
  vec3 i = floor(x);
  vec3 f = fract(x);
  f = f * f * (3.0 - 2.0 * f);
  return mix(mix(mix(Hash(i), Hash(i + vec3(1, 0, 0)), f.x),
                 mix(Hash(i + vec3(0, 1, 0)), Hash(i + vec3(1, 1, 0)), f.x), f.y),
             mix(mix(Hash(i + vec3(0, 0, 1)), Hash(i + vec3(1, 0, 1)), f.x),
                 mix(Hash(i + vec3(0, 1, 1)), Hash(i + vec3(1, 1, 1)), f.x), f.y), f.z);
}
// The dissolve's field, 0..1: a surface point burns away once the progress
// falls below it. Three octaves make the edge ragged at every scale.
float DissolveField(vec3 local) {
  return Noise(local * 6.0) * 0.6 + Noise(local * 17.0) * 0.28 + Noise(local * 43.0) * 0.12;
}
)";

// What the lit surfaces and the sky share: the sun, the fog, the tone curve
// and the encoding for the screen.
const char* const kLook = R"(
uniform vec3 uEye;
uniform vec3 uLightDirection;  // the way the sunlight travels
uniform vec3 uLightColor;      // linear, times its intensity
uniform vec3 uFogColor;        // linear
uniform vec2 uFogRange;
uniform int uFog;
uniform float uSunGlow;
uniform float uExposure;
uniform float uTime;
uniform vec3 uSkyZenith;   // linear
uniform vec3 uSkyHorizon;  // linear

// The fog's colour looking along `dir`: brighter towards the sun, as haze is.
vec3 FogColour(vec3 dir) {
  float s = max(dot(dir, -uLightDirection), 0.0);
  return uFogColor + uLightColor * (uSunGlow * 0.3 * pow(s, 6.0));
}
// The tone curve: levels up to the knee as they are (a colour lit by 1 shows
// as written), above it rolled off smoothly towards 1, so the sun on a pale
// wall keeps its shape instead of clipping flat.
vec3 Tone(vec3 x) {
  const float knee = 0.8;
  x *= uExposure;
  vec3 over = max(x - knee, 0.0);
  return min(x, vec3(knee)) + (1.0 - knee) * (1.0 - exp(-over / (1.0 - knee)));
}
// Linear light to the sRGB the screen shows.
vec3 Encode(vec3 c) {
  c = clamp(c, 0.0, 1.0);
  vec3 high = 1.055 * pow(c, vec3(1.0 / 2.4)) - 0.055;
  return mix(c * 12.92, high, step(0.0031308, c));
}
)";

const char* const kMeshVertexBody = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iProps;
#ifdef SKINNED
layout(location = 9) in vec4 aJoints;
layout(location = 10) in vec4 aWeights;
uniform mat4 uJoints[64];
#endif
uniform mat4 uViewProjection;
out vec3 vLocal;
out vec4 vProps;
#ifndef DEPTH
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;

// The inverse transpose of m up to a positive factor (the fragment
// normalises): its cofactors, far cheaper per vertex than an inverse.
mat3 NormalMatrix(mat3 m) {
  vec3 a = cross(m[1], m[2]);
  vec3 b = cross(m[2], m[0]);
  vec3 c = cross(m[0], m[1]);
  return mat3(a, b, c) * sign(dot(m[0], a));
}
#endif

void main() {
  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
#ifdef SKINNED
  model = model * (aWeights.x * uJoints[int(aJoints.x)] + aWeights.y * uJoints[int(aJoints.y)] +
                   aWeights.z * uJoints[int(aJoints.z)] + aWeights.w * uJoints[int(aJoints.w)]);
#endif
  vec4 world = model * vec4(aPosition, 1.0);
  // The dissolve's noise keeps to the body as it moves.
  vLocal = aPosition;
  vProps = iProps;
#ifndef DEPTH
  vWorld = world.xyz;
  vNormal = NormalMatrix(mat3(model)) * aNormal;
  vUv = aUv;
  vColor = iColor;
#endif
  gl_Position = uViewProjection * world;
}
)";

const char* const kMeshFragmentBody = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec3 vLocal;
in vec2 vUv;
in vec4 vColor;
in vec4 vProps;
uniform sampler2D uTexture;
uniform vec3 uSkyAmbient;     // linear, from straight above
uniform vec3 uGroundAmbient;  // linear, from straight below
#if SHADOW_TAPS > 0
uniform sampler2DShadow uShadowMap;
uniform mat4 uShadowMatrix;  // world to the map's coordinates and depth, 0..1
// x: metres a looked-up point moves off its surface, y: the depth bias,
// z: the shadow's strength, w: one texel of the map (1 / its size).
uniform vec4 uShadow;
// xyz: the world camera's eye, w: the shadow distance (the map fades out
// towards it).
uniform vec4 uShadowReach;
#endif
out vec4 outColor;

// How much of the sun reaches the point, 0..1.
float Sunlit(vec3 normal) {
#if SHADOW_TAPS > 0
  float reach = length(vWorld - uShadowReach.xyz) / uShadowReach.w;
  if (reach >= 1.0) return 1.0;
  vec3 s = (uShadowMatrix * vec4(vWorld + normal * uShadow.x, 1.0)).xyz;
  if (any(lessThan(s, vec3(0.0))) || any(greaterThan(s, vec3(1.0)))) return 1.0;
  s.z -= uShadow.y;
  float t = uShadow.w;
  float lit = 0.0;
#if SHADOW_TAPS >= 9
  // A 3 x 3 grid a texel apart, each look filtered over 2 x 2 texels.
  for (int y = -1; y <= 1; ++y)
    for (int x = -1; x <= 1; ++x)
      lit += texture(uShadowMap, vec3(s.xy + vec2(x, y) * t, s.z));
  lit *= 1.0 / 9.0;
#else
  lit = (texture(uShadowMap, vec3(s.xy + vec2(-0.5, -0.5) * t, s.z)) +
         texture(uShadowMap, vec3(s.xy + vec2(0.5, -0.5) * t, s.z)) +
         texture(uShadowMap, vec3(s.xy + vec2(-0.5, 0.5) * t, s.z)) +
         texture(uShadowMap, vec3(s.xy + vec2(0.5, 0.5) * t, s.z))) * 0.25;
#endif
  lit = mix(lit, 1.0, smoothstep(0.8, 1.0, reach));
  return 1.0 - uShadow.z * (1.0 - lit);
#else
  return 1.0;
#endif
}

void main() {
  float progress = vProps.x;
  vec3 glow = vec3(0.0);
  if (progress < 1.0) {
    // Dissolve: the surface burns away where its noise is above the
    // progress, behind a ragged rim that glows orange and white-hot at its
    // very edge.
    float n = DissolveField(vLocal);
    if (n > progress) discard;
    float rim = smoothstep(progress - 0.08, progress, n);
    float edge = smoothstep(progress - 0.025, progress, n);
    glow = mix(vec3(2.2, 0.5, 0.06), vec3(6.0, 4.2, 1.8), edge) * rim;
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
  if (!gl_FrontFacing) normal = -normal;
  float gloss = vProps.y;
  // Above a gloss of 0.9 a surface is water: its picture drifts and small
  // waves tilt its normal, so the sun's highlight breaks into glints.
  float water = smoothstep(0.9, 0.95, gloss);
  if (water > 0.0) {
    uv += uTime * vec2(0.031, 0.017) * water;
    vec2 p = vWorld.xz;
    vec2 w = vec2(sin(p.x * 1.9 + p.y * 0.7 + uTime * 1.6) +
                      0.6 * sin(p.x * 4.3 - p.y * 3.1 + uTime * 2.7),
                  sin(p.y * 2.3 - p.x * 0.9 + uTime * 1.3) +
                      0.6 * sin(p.y * 5.1 + p.x * 2.6 - uTime * 3.1));
    normal = normalize(normal + vec3(w.x, 0.0, w.y) * (0.045 * water));
  }
  vec4 base = texture(uTexture, uv) * vColor;
  vec3 toLight = -uLightDirection;
  float ndotl = max(dot(normal, toLight), 0.0);
  float sun = ndotl > 0.0 ? ndotl * Sunlit(normal) : 0.0;
  vec3 ambient = mix(uGroundAmbient, uSkyAmbient, normal.y * 0.5 + 0.5);
  vec3 color = base.rgb * (ambient + uLightColor * sun);
  vec3 toFrag = vWorld - uEye;
  float dist = length(toFrag);
  vec3 view = toFrag / max(dist, 1e-4);
  if (gloss > 0.0) {
    // Blinn-Phong, its width and height from the gloss, kept near the energy
    // a rougher surface spreads wider.
    float power = exp2(1.0 + 10.0 * gloss);
    vec3 h = normalize(toLight - view);
    float spec = pow(max(dot(normal, h), 0.0), power) * (power + 8.0) * (0.005 * gloss);
    color += uLightColor * (spec * sun);
    // The sky mirrored, more the more glancing the view (Schlick's
    // fresnel), on glossy surfaces only.
    float facing = max(dot(normal, -view), 0.0);
    float fresnel = (0.02 + 0.98 * pow(1.0 - facing, 5.0)) * (gloss * gloss) * (gloss * gloss);
    vec3 r = reflect(view, normal);
    vec3 sky = mix(uSkyHorizon, uSkyZenith, sqrt(clamp(r.y, 0.0, 1.0)));
    color = mix(color, sky, fresnel);
    base.a = mix(base.a, 1.0, fresnel);
  }
  color += glow;
  if (uFog != 0) {
    float f = clamp((dist - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
    color = mix(color, FogColour(view), f);
  }
  outColor = vec4(Encode(Tone(color)), base.a);
}
)";

const char* const kDepthFragmentBody = R"(
in vec3 vLocal;
in vec4 vProps;
void main() {
  if (vProps.x < 1.0 && DissolveField(vLocal) > vProps.x) discard;
}
)";

const char* const kSkyVertexBody = R"(
out vec2 vNdc;
void main() {
  // One triangle covering the view, at the far plane.
  vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
  vNdc = p;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* const kSkyFragmentBody = R"(
in vec2 vNdc;
uniform mat4 uInverseViewProjection;
uniform vec2 uSunDisc;  // the cosines of the disc's soft edge and of its radius
uniform float uCloudCover;
out vec4 outColor;

float Hash2(vec2 p) {
  p = fract(p * vec2(0.3183099, 0.3678794) + 0.1);
  p *= 17.0;
  return fract(p.x * p.y * (p.x + p.y));
}
float Noise2(vec2 x) {
  vec2 i = floor(x);
  vec2 f = fract(x);
  f = f * f * (3.0 - 2.0 * f);
  return mix(mix(Hash2(i), Hash2(i + vec2(1, 0)), f.x), mix(Hash2(i + vec2(0, 1)), Hash2(i + vec2(1, 1)), f.x), f.y);
}

void main() {
  vec4 far = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
  vec3 dir = normalize(far.xyz / far.w - uEye);
  float h = dir.y;
  vec3 sky = mix(uSkyHorizon, uSkyZenith, sqrt(max(h, 0.0)));
  vec3 toSun = -uLightDirection;
  float s = max(dot(dir, toSun), 0.0);
  sky += uLightColor * (uSunGlow * (0.06 * pow(s, 4.0) + 0.3 * pow(s, 48.0)));
  float clear = 1.0;
  if (uCloudCover > 0.0 && h > 0.0) {
    // Clouds on a plane overhead, drifting: seen ever flatter towards the
    // horizon, where they thin out into the haze.
    vec2 q = dir.xz / (h + 0.06) * 0.55 + uTime * vec2(0.006, 0.002);
    float n = Noise2(q) * 0.55 + Noise2(q * 2.3 + 7.1) * 0.3 + Noise2(q * 5.3 + 3.7) * 0.15;
    float c = smoothstep(1.0 - uCloudCover, 1.0 - uCloudCover + 0.3, n) * smoothstep(0.0, 0.25, h);
    vec3 cloud = uSkyHorizon * 0.55 + uLightColor * (0.3 + 0.25 * n) + uLightColor * (0.4 * pow(s, 8.0));
    sky = mix(sky, cloud, c * 0.92);
    clear = 1.0 - c;
  }
  sky += uLightColor * (16.0 * clear * smoothstep(uSunDisc.x, uSunDisc.y, dot(dir, toSun)));
  // Towards the horizon the sky meets the fog, as the far ground does.
  vec3 low = uFog != 0 ? FogColour(dir) : uSkyHorizon;
  sky = mix(sky, low, 1.0 - smoothstep(-0.02, uFog != 0 ? 0.16 : 0.04, h));
  outColor = vec4(Encode(Tone(sky)), 1.0);
}
)";

}  // namespace

std::string MeshVertex(bool skinned, bool depth) {
  std::string s = kVersion;
  if (skinned) s += "#define SKINNED\n";
  if (depth) s += "#define DEPTH\n";
  return s + kMeshVertexBody;
}

std::string MeshFragment(int shadow_taps) {
  return std::string(kVersion) + "#define SHADOW_TAPS " + std::to_string(shadow_taps) + "\n" +
         kNoise + kLook + kMeshFragmentBody;
}

std::string DepthFragment() {
  return std::string(kVersion) + kNoise + kDepthFragmentBody;
}

std::string SkyVertex() {
  return std::string(kVersion) + kSkyVertexBody;
}

std::string SkyFragment() {
  return std::string(kVersion) + kLook + kSkyFragmentBody;
}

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
