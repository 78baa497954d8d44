/*
 * Holds the GLSL text of two programs, one for the world and one for flat shapes and glyphs on the
 * screen. The scene's attribute locations must match those MeshBuffers sets up: 0 to 2 per vertex,
 * 3 to 7 per instance. Its uniform names must match the ones ScenePass looks up, since a misspelt
 * name raises no error.
 */
#include "engine/render/gl/shader_sources.hpp"

namespace engine::shaders {

// GLSL ES 3.00 bodies (the version line is put in front by ShaderProgram).

const char* const SCENE_VERTEX = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec4 aTint;
uniform mat4 uViewProjection;
uniform float uUvScale;
out vec3 vNormal;
out vec3 vWorld;
out vec2 vUv;
out vec4 vTint;
void main() {
  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = mat3(model) * aNormal;
  vUv = aUv * uUvScale;
  vTint = aTint;
  gl_Position = uViewProjection * world;
}
)";

// The ambient light follows the normal: sky facing up, ground facing down, an even mix sideways.
// uLit = 0 leaves the plain colour. uLightDirection must have unit length, as it is not normalized
// here.
const char* const SCENE_FRAGMENT = R"(
in vec3 vNormal;
in vec3 vWorld;
in vec2 vUv;
in vec4 vTint;
uniform sampler2D uTexture;
uniform vec4 uColor;
uniform float uOpacity;
uniform float uLit;
uniform vec3 uLightDirection;   // towards the light
uniform vec3 uLightColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uCameraPosition;
out vec4 oColor;
void main() {
  vec4 albedo = texture(uTexture, vUv) * uColor * vTint;
  vec3 n = normalize(vNormal);
  float diffuse = max(dot(n, uLightDirection), 0.0);
  vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
  vec3 toEye = normalize(uCameraPosition - vWorld);
  float shine = pow(max(dot(n, normalize(toEye + uLightDirection)), 0.0), 40.0) * 0.12;
  vec3 lit = albedo.rgb * (ambient + uLightColor * diffuse) + uLightColor * shine;
  oColor = vec4(mix(albedo.rgb, lit, uLit), albedo.a * uOpacity);
}
)";

// Maps pixels to clip space: on a screen 800 wide, x = 400 lands at 0 and x = 800 at 1.
const char* const UI_VERTEX = R"(
layout(location = 0) in vec2 aPosition;  // screen pixels, origin bottom-left
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;     // from the rectangle's centre, canvas units
layout(location = 4) in vec4 aShape;     // half width, half height, corner radius, edge width
layout(location = 5) in float aMode;     // 0: picture, 1: glyph coverage
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec2 vLocal;
out vec4 vShape;
out float vMode;
void main() {
  vUv = aUv;
  vColor = aColor;
  vLocal = aLocal;
  vShape = aShape;
  vMode = aMode;
  gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// With half size 50 by 20 and radius 5, the point (50, 0) gives q = (5, -15) and d = 0, so half
// the alpha. An edge width of 2 fades from full at d = -1 to none at d = 1; the width must not be
// zero.
const char* const UI_FRAGMENT = R"(
in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;
in vec4 vShape;
in float vMode;
uniform sampler2D uTexture;
out vec4 oColor;
void main() {
  vec4 t = texture(uTexture, vUv);
  vec4 c = vMode > 0.5 ? vec4(vColor.rgb, vColor.a * t.r) : t * vColor;
  // Signed distance to the rounded rectangle: negative inside.
  vec2 q = abs(vLocal) - (vShape.xy - vec2(vShape.z));
  float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vShape.z;
  c.a *= clamp(0.5 - d / vShape.w, 0.0, 1.0);
  oColor = c;
}
)";

}  // namespace engine::shaders
